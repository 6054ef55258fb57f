#include "app/analysis_window.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

#include <cstddef>

#include "app/form1.h"
#include "app/image_view.h"
#include "plot/fresh_surface.h"
#include "session/analysis_content.h"

namespace morvena {
namespace {

QLabel* CaptionFor(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAccessibleName(text);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TAnalysisWindow::TAnalysisWindow(TForm1& form, QWidget* parent) : QWidget(parent, Qt::Window), form_(form) {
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

  MakePlotView(energyDrift_, "EnergyPlot", tr("Energy: departure from the start energy in per cent, over time"));
  MakePlotView(deviation_, "DeviationPlot",
               tr("Deviation from the exact solution in centimetres over time: first pendulum red, second green"));
  MakePlotView(
      energyShares_, "EnergySharesPlot",
      tr("Energy of each pendulum over time, kinetic plus gravitational: first red, second green, the spring blue"));
  MakePlotView(modeSwings_, "ModeSwingsPlot",
               tr("Each normal mode's own swing in centimetres over time: mode 1 purple, mode 2 orange"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(status_, 0, 0, 1, 2);
  layout->addWidget(figures_, 1, 0, 4, 1);
  int row = 1;
  for (TImageView* view : {energyDrift_.view, deviation_.view, energyShares_.view}) {
    layout->addWidget(CaptionFor(view->accessibleName(), this), row++, 1);
    layout->addWidget(view, row++, 1);
  }
  // The modes' swings below the table, so the window grows no taller.
  layout->addWidget(CaptionFor(modeSwings_.view->accessibleName(), this), 5, 0);
  layout->addWidget(modeSwings_.view, 6, 0);
  layout->addWidget(remarks_, row, 0, 1, 2);

  connect(&form, &TForm1::RunCompleted, this, &TAnalysisWindow::ShowRun);
  connect(&form, &TForm1::RunFailed, this, &TAnalysisWindow::ShowFailedRun);
  if (form.LastCompletedRun()) {
    ShowRun(*form.LastCompletedRun());
  } else {
    ClearFigures();
    status_->setText(QString::fromStdString(AnalysisStatusBeforeAnyRun()));
  }
}

TAnalysisWindow::~TAnalysisWindow() = default;

void TAnalysisWindow::MakePlotView(TPlotPicture& plot, const char* name, const QString& description) {
  plot.view = new TImageView(this);
  plot.view->setObjectName(QString::fromLatin1(name));
  plot.view->setAccessibleName(description);
  plot.view->setFixedSize(kPlotSize.width, kPlotSize.height);
  plot.view->ShowCanvas(plot.canvas);
}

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
  const TAnalysedRun analysed = AnalyseCompletedRun(run);
  const TAnalysisSummary& summary = analysed.summary;

  status_->setText(QString::fromStdString(AnalysisStatusOfRun()));
  figures_->setRowCount(static_cast<int>(summary.figures.size()));
  for (std::size_t i = 0; i < summary.figures.size(); ++i) {
    const auto row = static_cast<int>(i);
    figures_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(summary.figures[i].name)));
    figures_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(summary.figures[i].value)));
  }
  remarks_->setText(QString::fromStdString(AnalysisRemarksText(summary)));

  energyDrift_.layout = DrawAnalysisPlot(TAnalysisPlot::kEnergyDrift, energyDrift_.canvas, kPlotSize, analysed);
  deviation_.layout = DrawAnalysisPlot(TAnalysisPlot::kDeviation, deviation_.canvas, kPlotSize, analysed);
  energyShares_.layout = DrawAnalysisPlot(TAnalysisPlot::kEnergyShares, energyShares_.canvas, kPlotSize, analysed);
  modeSwings_.layout = DrawAnalysisPlot(TAnalysisPlot::kModeSwings, modeSwings_.canvas, kPlotSize, analysed,
                                        form_.DrawOptions().exactSolution);
  shown_ = run;
  for (const TPlotPicture* plot : {&energyDrift_, &deviation_, &energyShares_, &modeSwings_}) plot->view->update();
}

void TAnalysisWindow::ShowFailedRun(const QString& message) {
  ClearFigures();
  status_->setText(QString::fromStdString(AnalysisStatusOfFailedRun(message.toStdString())));
}

void TAnalysisWindow::RedrawModeSwings() {
  if (!shown_) return;
  modeSwings_.layout = DrawAnalysisPlot(TAnalysisPlot::kModeSwings, modeSwings_.canvas, kPlotSize,
                                        AnalyseCompletedRun(*shown_), form_.DrawOptions().exactSolution);
  modeSwings_.view->update();
}

void TAnalysisWindow::ClearFigures() {
  shown_.reset();
  figures_->setRowCount(0);
  remarks_->clear();
  for (TPlotPicture* plot : {&energyDrift_, &deviation_, &energyShares_, &modeSwings_}) {
    MakeFreshSurface(plot->canvas, kPlotSize);
    plot->layout = TDrawnPlot{};
    plot->view->update();
  }
}

}  // namespace morvena
