#pragma once
// The analysis window: a separate, non-modal window with the figures of the
// last completed run in a table (analysis/summary.h), the sentences for its
// special cases, and four small plots over time (analysis_plot/), drawn on
// pixel canvases of its own and shown as they are: the
// energy's departure from the start energy, the deviation of both pendulums
// from the exact solution, each pendulum's own energy and the spring's, and
// each normal mode's own swing (with the exact ones under them while the
// main window shows the exact solution), or the sentence that stands in their
// place. What it says and draws is the session's (TWindowSession::Analysis);
// it follows every press of the main window's button while it exists.
// Escape closes it.
//
// Its content is laid out at the size it needs, the table's numbers whole
// and nothing over anything else, in a scroll area: the window opens at that
// size where the screen has room and scrolls where it has less, the plots
// below the figures where it is too narrow for both side by side. The plots
// are drawn in the screen's own pixels at any scale (analysis_plot_view.h).

#include <QString>
#include <QWidget>

#include "analysis_plot/analysis_plots.h"
#include "canvas/image_canvas.h"
#include "session/analysis_content.h"
#include "session/window_session.h"

class QBoxLayout;
class QLabel;
class QScrollArea;
class QTableWidget;

namespace morvena {

class TAnalysisPlotView;
class TForm1;

class TAnalysisWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows what the form's session says of the analysis, and follows the
  // form's presses.
  explicit TAnalysisWindow(TForm1& form, QWidget* parent = nullptr);
  ~TAnalysisWindow() override;

  TAnalysisWindow(const TAnalysisWindow&) = delete;
  TAnalysisWindow& operator=(const TAnalysisWindow&) = delete;

  // Shows the session's analysis as it is now, after a press.
  void Refresh();
  // Draws the plots again, after the main window's exact solution was
  // switched on or off: the modes' swings follow it.
  void RedrawPlots();

  QLabel* Status() const { return status_; }
  QTableWidget* Figures() const { return figures_; }
  QLabel* Remarks() const { return remarks_; }
  // What stands in place of the plots when a run has none over time.
  QLabel* NoPlotsNote() const { return noPlots_; }
  QScrollArea* Scroller() const { return scroller_; }

  // The size that shows the whole content, and the smallest it is worth
  // opening at (the rest scrolls).
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Where the plots put their parts as last drawn; empty while there is no
  // run to show.
  const TDrawnPlot& EnergyDriftPlot() const { return energyDrift_.layout; }
  const TDrawnPlot& DeviationPlot() const { return deviation_.layout; }
  const TDrawnPlot& EnergySharesPlot() const { return energyShares_.layout; }
  const TDrawnPlot& ModeSwingsPlot() const { return modeSwings_.layout; }
  // Their pictures: white while there is no run to show.
  const TImageCanvas& EnergyDriftPicture() const { return energyDrift_.canvas; }
  const TImageCanvas& DeviationPicture() const { return deviation_.canvas; }
  const TImageCanvas& EnergySharesPicture() const { return energyShares_.canvas; }
  const TImageCanvas& ModeSwingsPicture() const { return modeSwings_.canvas; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPlots(bool shown);
  void FitColumns();
  void ArrangeColumns();

  static constexpr TSurfaceSize kPlotSize = kAnalysisPlotSize;

  // A plot's picture, where its parts went, and the view that shows it.
  struct TPlotPicture {
    TImageCanvas canvas{kPlotSize.width, kPlotSize.height};
    TDrawnPlot layout;
    TAnalysisPlotView* view = nullptr;
    QLabel* caption = nullptr;
  };
  void MakePlotView(TPlotPicture& plot, const char* name, const QString& description);
  void DrawPlots(bool drawn);
  void DrawPlot(TPlotPicture& plot, TAnalysisPlot which, bool drawn);

  const TWindowSession& session_;  // the form's
  QScrollArea* scroller_ = nullptr;
  QWidget* content_ = nullptr;
  QBoxLayout* columns_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* figures_ = nullptr;
  QLabel* remarks_ = nullptr;
  QLabel* noPlots_ = nullptr;

  TPlotPicture energyDrift_;
  TPlotPicture deviation_;
  TPlotPicture energyShares_;
  TPlotPicture modeSwings_;
};

}  // namespace morvena
