#pragma once
// Help for the analysis: a separate, non-modal window with the glossary of
// its figures (analysis/summary.h: AnalysisGlossary), each term with its
// symbol, its unit and what it means, in a table that wraps the meanings to
// the window's width and scrolls up and down. Opened with "Help…" (H in the
// open menu) from the drawing surface's menu; Escape closes it.

#include <QWidget>

class QLabel;
class QTableWidget;

namespace morvena {

class TForm1;

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  QLabel* Heading() const { return heading_; }
  QTableWidget* Glossary() const { return glossary_; }

  QSize sizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* heading_ = nullptr;
  QTableWidget* glossary_ = nullptr;
};

// Puts "Help…" on the form's drawing-surface menu, in a group of its own;
// the window it opens belongs to the form.
void InstallHelpWindow(TForm1& form);

}  // namespace morvena
