#pragma once
// The main window: the drawing surface on the left; on the right a heading,
// nine labelled input fields and the button "Rataj". A press of the button
// runs the model on the fields' texts and draws the result on the surface. A
// run that fails is reported in an error box, after which the window is as
// usable as before.
//
// Every control has a fixed place and size in the window's client area;
// resizing the window moves nothing, and a client area too small for the
// controls scrolls.

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "run/run_params_reader.h"
#include "run/run_pipeline.h"
#include "session/window_session.h"

class QLabel;
class QLineEdit;
class QMenu;
class QMoveEvent;
class QShowEvent;
class QPushButton;

namespace morvena {

class TImageCanvas;
class TImageView;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and its thirty controls, puts the focus in Edit1 with
  // its text selected, and ends with FormCreate.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Gives Image1 a white surface of Image1's current size to show and keeps it
  // as PlotCanvas. Called once, by the constructor.
  void FormCreate();

  // The run command: reads the nine fields, simulates, and draws the result
  // on PlotCanvas (RunPress); Image1 shows it once the event loop runs
  // again. Keeps the press (LastPress), then announces the outcome with
  // RunCompleted or RunFailed. Throws TFloatingPointFault where the run
  // fails, leaving on the surface what had been drawn until then.
  void Button1Click();

  // The nine fields in the order the input stage reads them: k, m1, m2, l,
  // x1, v1, x2, v2, t. That is the order of the run's quantities (Edit1 to
  // Edit9 were numbered in it), not the tab order (k, l, the button, x1 ...
  // t, m1, m2) and not the order on screen (k, l, m1, m2, x1 ... t).
  std::array<QLineEdit*, kFieldCount> Fields() const;

  // The texts of the nine fields, in the order of Fields().
  TFieldTexts FieldTexts() const;

  // Everything the window and its companion windows show after the presses:
  // the last press, the last completed one, the one the surface shows, the
  // description, the analysis, the motion and the save boxes
  // (session/window_session.h).
  TWindowSession& Session() { return *session_; }
  const TWindowSession& Session() const { return *session_; }
  const std::optional<TPress>& LastPress() const { return session_->Presses().LastPress(); }
  const std::optional<TPress>& LastCompletedPress() const { return session_->Presses().LastCompletedPress(); }
  std::optional<TRunResult> LastCompletedRun() const { return session_->Presses().LastCompletedRun(); }
  const std::optional<TPress>& ShownPress() const { return session_->Presses().ShownPress(); }

  // The drawing surface's context menu, opened by a right click on the
  // surface, the menu key or Shift+F10. Features beyond the plain run add
  // their actions to it; it starts empty, and an empty menu does not open.
  QMenu* PlotMenu() const { return plotMenu_; }

  // What every run draws beyond the plain picture; nothing by default, which
  // is the plain picture pixel for pixel.
  const TDrawOptions& DrawOptions() const { return session_->Presses().DrawOptions(); }

  // Switches the exact solution under the traces, and shows the surface
  // drawn again where the session draws it again (TWindowSession::
  // ShowExactSolution). Runs no model.
  void ShowExactSolution(bool shown);

  // The thirty controls, owned by the window and living as long as it does.
  // Their names are the form's own; the comments say what each one is.
  TImageView* Image1 = nullptr;  // the drawing surface, 400 x 400
  QLineEdit* Edit1 = nullptr;    // k, N/m
  QLabel* Label1 = nullptr;      // caption "k = "
  QLabel* Label2 = nullptr;      // unit "N / m"
  QLineEdit* Edit4 = nullptr;    // l, cm
  QLabel* Label7 = nullptr;      // caption "l = "
  QLabel* Label8 = nullptr;      // unit "cm" of l
  QLabel* Label9 = nullptr;      // the blue heading
  QPushButton* Button1 = nullptr;  // "Rataj": starts a run
  QLineEdit* Edit5 = nullptr;    // x1, cm
  QLabel* Label10 = nullptr;     // caption "x1 = "
  QLabel* Label11 = nullptr;     // unit "cm" of x1
  QLineEdit* Edit6 = nullptr;    // v1, cm/s
  QLabel* Label12 = nullptr;     // caption "v1 = "
  QLabel* Label13 = nullptr;     // unit "cm/s" of v1
  QLineEdit* Edit7 = nullptr;    // x2, cm
  QLabel* Label14 = nullptr;     // caption "x2 = "
  QLineEdit* Edit8 = nullptr;    // v2, cm/s
  QLabel* Label16 = nullptr;     // caption "v2 = "
  QLabel* Label15 = nullptr;     // unit "cm" of x2
  QLabel* Label17 = nullptr;     // unit "cm/s" of v2
  QLineEdit* Edit9 = nullptr;    // t, the time step, ms
  QLabel* Label18 = nullptr;     // caption "t = "
  QLabel* Label19 = nullptr;     // unit "ms"
  QLabel* Label3 = nullptr;      // caption "m1 = "
  QLabel* Label4 = nullptr;      // unit "g" of m1
  QLabel* Label5 = nullptr;      // caption "m2 = "
  QLabel* Label6 = nullptr;      // unit "g" of m2
  QLineEdit* Edit2 = nullptr;    // m1, g
  QLineEdit* Edit3 = nullptr;    // m2, g

  // The surface every run draws on; set by FormCreate and kept from then on.
  std::unique_ptr<TImageCanvas> PlotCanvas;

 signals:
  // After a press of the button whose run and picture completed.
  void RunCompleted(const morvena::TRunResult& run);
  // After a press of the button whose run faulted, with the message as the
  // error box shows it; emitted before the box opens.
  void RunFailed(const QString& message);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Turns a keyboard request for a context menu in a field or the button into
  // the drawing surface's menu.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildClientArea();
  void SetTabOrder();
  void BuildPlotMenu();
  void OpenPlotMenu(const QPoint& atInImage1);
  void FitOuterSizeToFrame();
  void FitOuterSizeInDevicePixels();

  // Names and describes the controls for screen readers and keeps the drawing
  // surface's description in step with the runs (form1_accessibility.cpp).
  // Changes nothing a user sees or any key.
  void NameForAssistiveTechnology();

  // Runs Button1Click for a press of the button and reports a failed run.
  void RunFromButton();
  void ReportFailedRun(std::string_view message);

  std::unique_ptr<TWindowSession> session_;  // over PlotCanvas, from FormCreate on
  QMenu* plotMenu_ = nullptr;
  bool outerSizeFitted_ = false;
};

}  // namespace morvena
