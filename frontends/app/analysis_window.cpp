#include "app/analysis_window.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <string>

#include "analysis_plot/analysis_plots.h"
#include "app/analysis_plot_view.h"
#include "app/form1.h"

namespace morvena {
namespace {

// The narrowest the table is, as wide as its two headings need and more.
constexpr int kMinimumTableWidth = 360;
// The smallest the window is worth opening at; the rest scrolls.
constexpr QSize kSmallestWindow{260, 200};

// The table, telling how wide its columns' texts are.
class TFiguresTable final : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  int ColumnWidthNeeded(int column) const {
    return std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
  }
};

QLabel* WrappedLabel(const char* name, const QString& accessibleName, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAccessibleName(accessibleName);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// A word-wrapped label as wide as its column and as tall as its text there,
// so no neighbour is laid over its lines.
void FitToColumn(QLabel* label, int width) {
  label->setFixedWidth(width);
  label->setMinimumHeight(label->text().isEmpty() ? 0 : label->heightForWidth(width));
}

}  // namespace

TAnalysisWindow::TAnalysisWindow(TForm1& form, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(form.Session()) {
  setObjectName(QStringLiteral("AnalysisWindow"));
  setWindowTitle(tr("Analysis"));
  setAccessibleName(tr("Analysis of the last completed run"));

  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("AnalysisContent"));

  status_ = WrappedLabel("AnalysisStatus", tr("Run status"), content_);

  figures_ = new TFiguresTable(0, 2, content_);
  figures_->setObjectName(QStringLiteral("AnalysisFigures"));
  figures_->setAccessibleName(tr("Figures of the run"));
  figures_->setHorizontalHeaderLabels({tr("Figure"), tr("Value")});
  figures_->verticalHeader()->setVisible(false);
  figures_->verticalHeader()->setDefaultSectionSize(figures_->fontMetrics().height() + 6);
  figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  figures_->horizontalHeader()->setStretchLastSection(true);
  // The table is as large as its rows and columns: the window's scroll area
  // is the one place that scrolls, and no number is cut short.
  figures_->setTextElideMode(Qt::ElideNone);
  figures_->setWordWrap(false);
  figures_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  figures_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  figures_->setSelectionBehavior(QAbstractItemView::SelectRows);

  remarks_ = WrappedLabel("AnalysisRemarks", tr("Remarks on the run"), content_);
  noPlots_ = WrappedLabel("AnalysisNoPlots", tr("Why there are no plots"), content_);
  noPlots_->setFixedWidth(kPlotSize.width);
  noPlots_->hide();

  MakePlotView(energyDrift_, "EnergyPlot", tr("Energy: departure from the start energy in per cent, over time"));
  MakePlotView(deviation_, "DeviationPlot",
               tr("Deviation from the exact solution in centimetres over time: first pendulum red, second green"));
  MakePlotView(
      energyShares_, "EnergySharesPlot",
      tr("Energy of each pendulum over time, kinetic plus gravitational: first red, second green, the spring blue"));
  MakePlotView(modeSwings_, "ModeSwingsPlot",
               tr("Each normal mode's own swing in centimetres over time: mode 1 purple, mode 2 orange"));

  // The figures on the left with what is said about them; the plots on the
  // right, each under its caption.
  auto* figuresColumn = new QVBoxLayout;
  figuresColumn->addWidget(status_);
  figuresColumn->addWidget(figures_);
  figuresColumn->addWidget(remarks_);
  // The modes' swings below the table, so the window grows no taller.
  figuresColumn->addWidget(modeSwings_.caption);
  figuresColumn->addWidget(modeSwings_.view);
  figuresColumn->addStretch(1);
  auto* plotsColumn = new QVBoxLayout;
  for (const TPlotPicture* plot : {&energyDrift_, &deviation_, &energyShares_}) {
    plotsColumn->addWidget(plot->caption);
    plotsColumn->addWidget(plot->view);
  }
  plotsColumn->addWidget(noPlots_);
  plotsColumn->addStretch(1);
  // Side by side where the window is wide enough; in a narrow one the plots
  // follow the figures, so it scrolls one way only.
  columns_ = new QBoxLayout(QBoxLayout::LeftToRight, content_);
  columns_->addLayout(figuresColumn);
  columns_->addLayout(plotsColumn);

  scroller_ = new QScrollArea(this);
  scroller_->setObjectName(QStringLiteral("AnalysisScroller"));
  scroller_->setAccessibleName(tr("Analysis of the last completed run"));
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  scroller_->setWidget(content_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller_);

  connect(&form, &TForm1::RunCompleted, this, &TAnalysisWindow::Refresh);
  connect(&form, &TForm1::RunFailed, this, &TAnalysisWindow::Refresh);
  Refresh();
}

TAnalysisWindow::~TAnalysisWindow() = default;

void TAnalysisWindow::MakePlotView(TPlotPicture& plot, const char* name, const QString& description) {
  plot.view = new TAnalysisPlotView(content_);
  plot.view->setObjectName(QString::fromLatin1(name));
  plot.view->setAccessibleName(description);
  plot.view->setFixedSize(kPlotSize.width, kPlotSize.height);
  plot.view->ShowCanvas(plot.canvas);
  plot.caption = WrappedLabel((std::string(name) + "Caption").c_str(), description, content_);
  plot.caption->setText(description);
  FitToColumn(plot.caption, kPlotSize.width);
}

QSize TAnalysisWindow::sizeHint() const {
  // All of the content, and the scroll bars' room should the screen be
  // short of it after all.
  return content_->minimumSizeHint().expandedTo(content_->sizeHint());
}

QSize TAnalysisWindow::minimumSizeHint() const {
  return kSmallestWindow;
}

void TAnalysisWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeColumns();
}

void TAnalysisWindow::ArrangeColumns() {
  const QMargins margins = columns_->contentsMargins();
  const int sideBySide = figures_->width() + columns_->spacing() + kPlotSize.width + margins.left() + margins.right();
  const auto direction = width() >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (columns_->direction() != direction) columns_->setDirection(direction);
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

void TAnalysisWindow::Refresh() {
  const TAnalysisContent content = session_.Analysis();
  status_->setText(QString::fromStdString(content.heading));
  figures_->setRowCount(static_cast<int>(content.figures.size()));
  for (std::size_t i = 0; i < content.figures.size(); ++i) {
    const auto row = static_cast<int>(i);
    figures_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(content.figures[i].name)));
    figures_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(content.figures[i].value)));
  }
  remarks_->setText(QString::fromStdString(content.remarks));
  noPlots_->setText(QString::fromStdString(content.noPlots));
  DrawPlots(content.plotsDrawn);
  ShowPlots(content.noPlots.empty());
  FitColumns();
}

void TAnalysisWindow::RedrawPlots() { DrawPlots(session_.Analysis().plotsDrawn); }

void TAnalysisWindow::DrawPlots(bool drawn) {
  DrawPlot(energyDrift_, TAnalysisPlot::kEnergyDrift, drawn);
  DrawPlot(deviation_, TAnalysisPlot::kDeviation, drawn);
  DrawPlot(energyShares_, TAnalysisPlot::kEnergyShares, drawn);
  DrawPlot(modeSwings_, TAnalysisPlot::kModeSwings, drawn);
}

// Draws one plot as the session has it, and gives its view the same plot to
// draw again for a screen of another scale when it is shown. The font is
// measured only for a plot that has text to place: it is loaded by the run's
// own picture, which comes first.
void TAnalysisWindow::DrawPlot(TPlotPicture& plot, TAnalysisPlot which, bool drawn) {
  const TTextMetrics metrics = drawn ? PixelCanvasTextMetrics() : TTextMetrics{};
  plot.layout = session_.DrawAnalysisPlot(which, plot.canvas, kPlotSize, metrics);
  if (drawn) {
    const TWindowSession& session = session_;
    plot.view->SetDraw([&session, which](TCanvas& canvas, TSurfaceSize size, const TTextMetrics& scaled) {
      session.DrawAnalysisPlot(which, canvas, size, scaled);
    });
  } else {
    plot.view->SetDraw(nullptr);
  }
  plot.view->update();
}

void TAnalysisWindow::ShowPlots(bool shown) {
  for (TPlotPicture* plot : {&energyDrift_, &deviation_, &energyShares_, &modeSwings_}) {
    plot->caption->setVisible(shown);
    plot->view->setVisible(shown);
    plot->view->update();
  }
  noPlots_->setVisible(!shown);
  FitToColumn(noPlots_, kPlotSize.width);
}

// The table as large as all its rows and columns, and the labels of its
// column as wide as it.
void TAnalysisWindow::FitColumns() {
  QHeaderView* header = figures_->horizontalHeader();
  int columnsWidth = 0;
  for (int column = 0; column < figures_->columnCount(); ++column) {
    columnsWidth += static_cast<const TFiguresTable*>(figures_)->ColumnWidthNeeded(column);
  }
  const int frame = 2 * figures_->frameWidth();
  const int width = std::max(kMinimumTableWidth, columnsWidth + frame);
  int rowsHeight = 0;
  for (int row = 0; row < figures_->rowCount(); ++row) rowsHeight += figures_->rowHeight(row);
  figures_->setFixedSize(width, header->sizeHint().height() + rowsHeight + frame);
  FitToColumn(status_, width);
  FitToColumn(remarks_, width);
  content_->adjustSize();
  ArrangeColumns();
}

}  // namespace morvena
