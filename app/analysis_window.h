#pragma once
// The analysis window: a separate, non-modal window with the figures of the
// last completed run in a table (analysis/summary.h), the sentences for its
// special cases, and three small plots over time (analysis_plots.h): the
// energy's departure from the start energy, the deviation of both pendulums
// from the exact solution, and each pendulum's own energy and the spring's.
// It follows every press of the main window's button while it exists;
// Escape closes it.

#include <QString>
#include <QWidget>

#include "app/analysis_plots.h"
#include "run/run_pipeline.h"

class QLabel;
class QTableWidget;

namespace morvena {

class TForm1;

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

  QLabel* Status() const { return status_; }
  QTableWidget* Figures() const { return figures_; }
  QLabel* Remarks() const { return remarks_; }
  // The plots as last drawn; blank pictures while there is no run to show.
  const TDrawnPlot& EnergyDriftPlot() const { return energyDrift_; }
  const TDrawnPlot& DeviationPlot() const { return deviation_; }
  const TDrawnPlot& EnergySharesPlot() const { return energyShares_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ClearFigures();

  QLabel* status_ = nullptr;
  QTableWidget* figures_ = nullptr;
  QLabel* remarks_ = nullptr;
  void ShowPlots();

  TDrawnPlot energyDrift_;
  TDrawnPlot deviation_;
  TDrawnPlot energyShares_;
  QLabel* energyDriftView_ = nullptr;
  QLabel* deviationView_ = nullptr;
  QLabel* energySharesView_ = nullptr;
};

}  // namespace morvena
