#include "app/analysis_window.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include <cstddef>

#include "analysis/run_analysis.h"
#include "analysis/summary.h"
#include "app/analysis_plots.h"
#include "app/form1.h"

namespace morvena {
namespace {

constexpr QSize kPlotSize{340, 190};

QLabel* CaptionFor(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAccessibleName(text);
  label->setWordWrap(true);
  return label;
}

QLabel* PlotView(const char* name, const QString& description, QWidget* parent) {
  auto* view = new QLabel(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setAccessibleName(description);
  view->setFixedSize(kPlotSize);
  return view;
}

TDrawnPlot BlankPlot() {
  TDrawnPlot blank;
  blank.image = QImage(kPlotSize, QImage::Format_RGB32);
  blank.image.fill(Qt::white);
  return blank;
}

}  // namespace

TAnalysisWindow::TAnalysisWindow(TForm1& form, QWidget* parent) : QWidget(parent, Qt::Window) {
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

  energyDriftView_ = PlotView("EnergyPlot", tr("Energy: departure from the start energy in per cent, over time"), this);
  deviationView_ = PlotView(
      "DeviationPlot", tr("Deviation from the exact solution in centimetres over time: first pendulum red, second green"),
      this);
  energySharesView_ = PlotView(
      "EnergySharesPlot",
      tr("Energy of each pendulum over time, kinetic plus gravitational: first red, second green, the spring blue"),
      this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(status_, 0, 0, 1, 2);
  layout->addWidget(figures_, 1, 0, 6, 1);
  int row = 1;
  for (QLabel* view : {energyDriftView_, deviationView_, energySharesView_}) {
    layout->addWidget(CaptionFor(view->accessibleName(), this), row++, 1);
    layout->addWidget(view, row++, 1);
  }
  layout->addWidget(remarks_, row, 0, 1, 2);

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

void TAnalysisWindow::keyPressEvent(QKeyEvent* event) {
  // Escape closes it wherever its focus is, as it closes a dialog: the table
  // passes the key on.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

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

  energyDrift_ = DrawEnergyDriftPlot(kPlotSize, font(), run, analysis);
  deviation_ = DrawDeviationPlot(kPlotSize, font(), run, analysis);
  energyShares_ = DrawEnergySharesPlot(kPlotSize, font(), run);
  ShowPlots();
}

void TAnalysisWindow::ShowFailedRun(const QString& message) {
  ClearFigures();
  status_->setText(tr("The last run did not complete (%1), so there is nothing to analyse.").arg(message));
}

void TAnalysisWindow::ClearFigures() {
  figures_->setRowCount(0);
  remarks_->clear();
  energyDrift_ = BlankPlot();
  deviation_ = BlankPlot();
  energyShares_ = BlankPlot();
  ShowPlots();
}

void TAnalysisWindow::ShowPlots() {
  energyDriftView_->setPixmap(QPixmap::fromImage(energyDrift_.image));
  deviationView_->setPixmap(QPixmap::fromImage(deviation_.image));
  energySharesView_->setPixmap(QPixmap::fromImage(energyShares_.image));
}

}  // namespace morvena
