#pragma once
// The analysis window: a separate, non-modal window with the figures of the
// last completed run in a table (analysis/summary.h), the sentences for its
// special cases, and four small plots over time (analysis_plot/), drawn on
// pixel canvases of its own and shown as they are: the
// energy's departure from the start energy, the deviation of both pendulums
// from the exact solution, each pendulum's own energy and the spring's, and
// each normal mode's own swing (with the exact ones under them while the
// main window shows the exact solution).
// It follows every press of the main window's button while it exists;
// Escape closes it.

#include <QString>
#include <QWidget>

#include <optional>

#include "analysis_plot/analysis_plots.h"
#include "canvas/image_canvas.h"
#include "run/run_pipeline.h"
#include "session/analysis_content.h"

class QLabel;
class QTableWidget;

namespace morvena {

class TForm1;
class TImageView;

class TAnalysisWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the form's last completed run, if any, and follows the form's runs.
  explicit TAnalysisWindow(TForm1& form, QWidget* parent = nullptr);
  ~TAnalysisWindow() override;

  TAnalysisWindow(const TAnalysisWindow&) = delete;
  TAnalysisWindow& operator=(const TAnalysisWindow&) = delete;

  // The figures of a completed run, and both plots.
  void ShowRun(const TRunResult& run);
  // After a run that faulted: says so, and keeps nothing of an earlier run.
  void ShowFailedRun(const QString& message);
  // Draws the modes' swings of the run shown again, after the main window's
  // exact solution was switched on or off.
  void RedrawModeSwings();

  QLabel* Status() const { return status_; }
  QTableWidget* Figures() const { return figures_; }
  QLabel* Remarks() const { return remarks_; }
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

 private:
  void ClearFigures();

  static constexpr TSurfaceSize kPlotSize = kAnalysisPlotSize;

  // A plot's picture, where its parts went, and the view that shows it.
  struct TPlotPicture {
    TImageCanvas canvas{kPlotSize.width, kPlotSize.height};
    TDrawnPlot layout;
    TImageView* view = nullptr;
  };
  void MakePlotView(TPlotPicture& plot, const char* name, const QString& description);

  const TForm1& form_;  // whose draw options say whether to show the exact swings
  std::optional<TRunResult> shown_;
  QLabel* status_ = nullptr;
  QTableWidget* figures_ = nullptr;
  QLabel* remarks_ = nullptr;

  TPlotPicture energyDrift_;
  TPlotPicture deviation_;
  TPlotPicture energyShares_;
  TPlotPicture modeSwings_;
};

}  // namespace morvena
