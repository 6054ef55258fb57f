#include "app/analysis_window.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>

#include "analysis/run_analysis.h"
#include "analysis/summary.h"
#include "app/analysis_plots.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "canvas/image_canvas.h"

namespace morvena {
namespace {

constexpr int kPlotWidth = 320;
constexpr int kPlotHeight = 180;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

QLabel* CaptionFor(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAccessibleName(text);
  label->setWordWrap(true);
  return label;
}

void Whiten(TImageCanvas& canvas) {
  std::fill_n(canvas.Bits(), static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()),
              kOpaqueWhite);
}

}  // namespace

TAnalysisWindow::TAnalysisWindow(TForm1& form, QWidget* parent)
    : QWidget(parent, Qt::Window),
      energyCanvas_(std::make_unique<TImageCanvas>(kPlotWidth, kPlotHeight)),
      deviationCanvas_(std::make_unique<TImageCanvas>(kPlotWidth, kPlotHeight)) {
  setObjectName(QStringLiteral("AnalysisWindow"));
  setWindowTitle(tr("Analysis"));
  setAccessibleName(tr("Analysis of the last completed run"));

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("AnalysisStatus"));
  status_->setAccessibleName(tr("Run status"));
  status_->setWordWrap(true);

  figures_ = new QTableWidget(0, 2, this);
  figures_->setObjectName(QStringLiteral("AnalysisFigures"));
  figures_->setAccessibleName(tr("Figures of the run"));
  figures_->setHorizontalHeaderLabels({tr("Figure"), tr("Value")});
  figures_->verticalHeader()->setVisible(false);
  figures_->verticalHeader()->setDefaultSectionSize(figures_->fontMetrics().height() + 6);
  figures_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  figures_->horizontalHeader()->setStretchLastSection(true);
  figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  figures_->setSelectionBehavior(QAbstractItemView::SelectRows);
  figures_->setMinimumWidth(360);

  remarks_ = new QLabel(this);
  remarks_->setObjectName(QStringLiteral("AnalysisRemarks"));
  remarks_->setAccessibleName(tr("Remarks on the run"));
  remarks_->setWordWrap(true);

  energyView_ = new TImageView(this);
  energyView_->setObjectName(QStringLiteral("EnergyPlot"));
  energyView_->setAccessibleName(tr("Energy: departure from the start energy in per cent, samples 1 to 99"));
  energyView_->setFixedSize(kPlotWidth, kPlotHeight);
  energyView_->ShowCanvas(*energyCanvas_);
  deviationView_ = new TImageView(this);
  deviationView_->setObjectName(QStringLiteral("DeviationPlot"));
  deviationView_->setAccessibleName(
      tr("Deviation from the exact solution in centimetres: first pendulum red, second green"));
  deviationView_->setFixedSize(kPlotWidth, kPlotHeight);
  deviationView_->ShowCanvas(*deviationCanvas_);

  auto* layout = new QGridLayout(this);
  layout->addWidget(status_, 0, 0, 1, 2);
  layout->addWidget(figures_, 1, 0, 4, 1);
  layout->addWidget(CaptionFor(energyView_->accessibleName(), this), 1, 1);
  layout->addWidget(energyView_, 2, 1);
  layout->addWidget(CaptionFor(deviationView_->accessibleName(), this), 3, 1);
  layout->addWidget(deviationView_, 4, 1);
  layout->addWidget(remarks_, 5, 0, 1, 2);

  connect(&form, &TForm1::RunCompleted, this, &TAnalysisWindow::ShowRun);
  connect(&form, &TForm1::RunFailed, this, &TAnalysisWindow::ShowFailedRun);
  if (form.LastCompletedRun()) {
    ShowRun(*form.LastCompletedRun());
  } else {
    ClearFigures();
    status_->setText(tr("No run has completed yet: press Rataj in the main window."));
  }
}

TAnalysisWindow::~TAnalysisWindow() = default;

void TAnalysisWindow::ShowRun(const TRunResult& run) {
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  const TAnalysisSummary summary = SummaryOf(run.params, analysis);

  status_->setText(tr("The last completed run:"));
  figures_->setRowCount(static_cast<int>(summary.figures.size()));
  for (std::size_t i = 0; i < summary.figures.size(); ++i) {
    const auto row = static_cast<int>(i);
    figures_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(summary.figures[i].name)));
    figures_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(summary.figures[i].value)));
  }
  QStringList remarks;
  for (const std::string& remark : summary.remarks) remarks << QString::fromStdString(remark) + '.';
  remarks_->setText(remarks.join('\n'));

  Whiten(*energyCanvas_);
  Unit2 energyPlot([this] { return TSurfaceSize{energyCanvas_->Width(), energyCanvas_->Height()}; });
  DrawEnergyPlot(energyPlot, *energyCanvas_, analysis);
  Whiten(*deviationCanvas_);
  Unit2 deviationPlot([this] { return TSurfaceSize{deviationCanvas_->Width(), deviationCanvas_->Height()}; });
  DrawDeviationPlot(deviationPlot, *deviationCanvas_, run.simulation, analysis);
  energyView_->update();
  deviationView_->update();
}

void TAnalysisWindow::ShowFailedRun(const QString& message) {
  ClearFigures();
  status_->setText(tr("The last run did not complete (%1), so there is nothing to analyse.").arg(message));
}

void TAnalysisWindow::ClearFigures() {
  figures_->setRowCount(0);
  remarks_->clear();
  Whiten(*energyCanvas_);
  Whiten(*deviationCanvas_);
  energyView_->update();
  deviationView_->update();
}

}  // namespace morvena
