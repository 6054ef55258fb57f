#pragma once
// The analysis window: a separate, non-modal window with the figures of the
// last completed run in a table (analysis/summary.h), the sentences for its
// special cases, and two small plots drawn by the plotting unit on pixel
// canvases: the energy's departure from the start energy in per cent over
// samples 1 .. 99, and the deviation of both pendulums from the exact
// solution in centimetres over samples 0 .. 100. It follows every press of
// the main window's button while it exists.

#include <QString>
#include <QWidget>

#include <memory>

#include "run/run_pipeline.h"

class QLabel;
class QTableWidget;

namespace morvena {

class TForm1;
class TImageCanvas;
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

  QLabel* Status() const { return status_; }
  QTableWidget* Figures() const { return figures_; }
  QLabel* Remarks() const { return remarks_; }
  const TImageCanvas& EnergyCanvas() const { return *energyCanvas_; }
  const TImageCanvas& DeviationCanvas() const { return *deviationCanvas_; }

 private:
  void ClearFigures();

  QLabel* status_ = nullptr;
  QTableWidget* figures_ = nullptr;
  QLabel* remarks_ = nullptr;
  std::unique_ptr<TImageCanvas> energyCanvas_;
  std::unique_ptr<TImageCanvas> deviationCanvas_;
  TImageView* energyView_ = nullptr;
  TImageView* deviationView_ = nullptr;
};

}  // namespace morvena
