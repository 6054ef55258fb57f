#include "app/analysis_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis_plot/analysis_plots.h"
#include "app/accessible_texts.h"
#include "app/analysis_plot_view.h"
#include "app/form1.h"

namespace morvena {
namespace {

// The narrowest the table is, as wide as its two headings need and more.
constexpr int kMinimumTableWidth = 360;
// The smallest the window is worth opening at; the rest scrolls.
constexpr QSize kSmallestWindow{260, 200};
// The narrowest the names' column is where the table is made narrower than
// its texts: they wrap, the values never do.
constexpr int kNarrowestNames = 90;
// The narrowest a plot is drawn.
constexpr int kNarrowestPlot = 160;
constexpr int kMargin = 9;
constexpr int kSpacing = 6;

// The table, telling how wide its columns' texts are, and copying its
// chosen rows as text (Ctrl+C): the names and values, not only the current
// cell.
class TFiguresTable final : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

  int ColumnWidthNeeded(int column) const {
    return std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
  }

  // The rows the table shows, to copy the chosen ones.
  std::vector<TFigure> shown;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      std::vector<TFigure> chosen;
      for (int row = 0; row < rowCount(); ++row) {
        if (selectionModel()->isRowSelected(row, QModelIndex()) && row < static_cast<int>(shown.size())) {
          chosen.push_back(shown[static_cast<std::size_t>(row)]);
        }
      }
      if (chosen.empty() && currentRow() >= 0 && currentRow() < static_cast<int>(shown.size())) {
        chosen.push_back(shown[static_cast<std::size_t>(currentRow())]);
      }
      QApplication::clipboard()->setText(QString::fromStdString(FigureRowsText(chosen)));
      event->accept();
      return;
    }
    QTableWidget::keyPressEvent(event);
  }
};

QLabel* WrappedLabel(const char* name, const QString& what, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MakeSentenceAccessible(label, what);
  return label;
}

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TAnalysisWindow::TAnalysisWindow(TForm1& form, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(form.Session()) {
  setObjectName(QStringLiteral("AnalysisWindow"));
  setWindowTitle(tr("Analysis"));
  setAccessibleName(tr("Analysis of the last computed run"));

  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("AnalysisContent"));

  status_ = WrappedLabel("AnalysisStatus", tr("Run status"), content_);

  auto* table = new TFiguresTable(0, 2, content_);
  figures_ = table;
  figures_->setObjectName(QStringLiteral("AnalysisFigures"));
  figures_->setAccessibleName(tr("Figures of the run"));
  figures_->setHorizontalHeaderLabels({FromStd(std::string(kFigureTableHeadings[0])),
                                       FromStd(std::string(kFigureTableHeadings[1]))});
  figures_->verticalHeader()->setVisible(false);
  figures_->verticalHeader()->setDefaultSectionSize(figures_->fontMetrics().height() + 6);
  figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  figures_->horizontalHeader()->setStretchLastSection(false);
  // The table is as large as its rows and columns: the window's scroll area
  // is the one place that scrolls, and no number is cut short.
  figures_->setTextElideMode(Qt::ElideNone);
  figures_->setWordWrap(true);
  figures_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  figures_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  figures_->setSelectionBehavior(QAbstractItemView::SelectRows);
  figures_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  connect(figures_, &QTableWidget::currentCellChanged, this,
          [this](int row, int /*column*/, int /*previousRow*/, int /*previousColumn*/) { ShowMeaningOfRow(row); });

  meaning_ = WrappedLabel("AnalysisMeaning", tr("What the chosen figure means"), content_);
  remarks_ = WrappedLabel("AnalysisRemarks", tr("Remarks on the run"), content_);
  noPlots_ = WrappedLabel("AnalysisNoPlots", tr("Why there are no plots"), content_);

  MakePlotView(energyDrift_, "EnergyPlot");
  MakePlotView(deviation_, "DeviationPlot");
  MakePlotView(energyShares_, "EnergySharesPlot");
  MakePlotView(modeSwings_, "ModeSwingsPlot");

  scroller_ = new QScrollArea(this);
  scroller_->setObjectName(QStringLiteral("AnalysisScroller"));
  scroller_->setAccessibleName(tr("Analysis of the last computed run"));
  scroller_->setFrameShape(QFrame::NoFrame);
  // The content is laid out for the scroll area's width (Arrange): it
  // scrolls up and down, and sideways only where even the narrowest layout
  // is wider than the window.
  scroller_->setWidgetResizable(false);
  scroller_->setWidget(content_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller_);

  connect(&form, &TForm1::RunCompleted, this, &TAnalysisWindow::Refresh);
  connect(&form, &TForm1::RunFailed, this, &TAnalysisWindow::Refresh);
  Refresh();
}

TAnalysisWindow::~TAnalysisWindow() = default;

TAnalysisWindow::TPlotPicture& TAnalysisWindow::Plot(TAnalysisPlot which) {
  return const_cast<TPlotPicture&>(static_cast<const TAnalysisWindow*>(this)->Plot(which));
}

const TAnalysisWindow::TPlotPicture& TAnalysisWindow::Plot(TAnalysisPlot which) const {
  switch (which) {
    case TAnalysisPlot::kEnergyDrift:
      return energyDrift_;
    case TAnalysisPlot::kDeviation:
      return deviation_;
    case TAnalysisPlot::kEnergyShares:
      return energyShares_;
    case TAnalysisPlot::kModeSwings:
      break;
  }
  return modeSwings_;
}

void TAnalysisWindow::MakePlotView(TPlotPicture& plot, const char* name) {
  plot.view = new TAnalysisPlotView(content_);
  plot.view->setObjectName(QString::fromLatin1(name));
  plot.view->resize(kPlotSize.width, kPlotSize.height);
  plot.view->ShowCanvas(plot.canvas);
  MakeChartAccessible(plot.view);
  plot.caption = WrappedLabel((std::string(name) + "Caption").c_str(), tr("What the plot below shows"), content_);
  plot.note = WrappedLabel((std::string(name) + "Note").c_str(), tr("Why this plot has nothing to draw"), content_);
}

int TAnalysisWindow::NaturalTableWidth() const {
  const auto* table = static_cast<const TFiguresTable*>(figures_);
  const int columns = table->ColumnWidthNeeded(0) + table->ColumnWidthNeeded(1);
  return std::max(kMinimumTableWidth, columns + 2 * figures_->frameWidth());
}

int TAnalysisWindow::SideBySideWidth() const {
  const int left = std::max(NaturalTableWidth(), kPlotSize.width);
  return kMargin + left + 2 * kSpacing + kPlotSize.width + kMargin;
}

QSize TAnalysisWindow::LayOut(int width, bool apply) const {
  const bool sideBySide = width >= SideBySideWidth();
  const int natural = NaturalTableWidth();
  const int leftWidth = sideBySide ? std::max(natural, kPlotSize.width) : std::max(width - 2 * kMargin, kNarrowestPlot);
  const bool hasFigures = figures_->rowCount() > 0;
  const bool hasPlots = noPlots_->text().isEmpty();

  // The table: every name and value whole where it has the room, else the
  // names wrapped in a narrower column; the values keep their width.
  const int tableWidth = std::min(natural, leftWidth);
  const int frame = 2 * figures_->frameWidth();
  const int valueWidth = static_cast<const TFiguresTable*>(figures_)->ColumnWidthNeeded(1);
  const int nameWidth = std::max(tableWidth - frame - valueWidth, kNarrowestNames);
  if (apply) {
    figures_->setColumnWidth(0, nameWidth);
    figures_->setColumnWidth(1, valueWidth);
    if (tableWidth < natural) {
      figures_->resizeRowsToContents();
    } else {
      for (int row = 0; row < figures_->rowCount(); ++row) {
        figures_->setRowHeight(row, figures_->verticalHeader()->defaultSectionSize());
      }
    }
  }
  // Whole names take one line a row; wrapped ones as many as they were
  // given.
  int rowsHeight = figures_->rowCount() * figures_->verticalHeader()->defaultSectionSize();
  if (tableWidth < natural) {
    rowsHeight = 0;
    for (int row = 0; row < figures_->rowCount(); ++row) rowsHeight += figures_->rowHeight(row);
  }
  const QSize tableSize(nameWidth + valueWidth + frame, figures_->horizontalHeader()->sizeHint().height() + rowsHeight + frame);

  // A part at (x, y), as wide as `w`, as tall as it needs; says how far down
  // the next goes.
  const auto place = [apply](QWidget* part, bool shown, int x, int y, int w, int h) {
    if (apply) {
      part->setVisible(shown);
      if (shown) part->setGeometry(x, y, w, h);
    }
    return shown ? y + h + kSpacing : y;
  };
  const auto placeLabel = [&place](QLabel* label, bool shown, int x, int y, int w) {
    return place(label, shown && !label->text().isEmpty(), x, y, w, label->heightForWidth(w));
  };
  // A plot: its caption, then its picture or the sentence in its place.
  const auto placePlot = [&](const TPlotPicture& plot, int x, int y, int w) {
    const bool drawn = plot.note->text().isEmpty();
    const int plotWidth = std::min(w, kPlotSize.width);
    const int plotHeight = plotWidth * kPlotSize.height / kPlotSize.width;
    y = placeLabel(plot.caption, hasPlots, x, y, plotWidth);
    y = place(plot.view, hasPlots && drawn, x, y, plotWidth, plotHeight);
    return placeLabel(plot.note, hasPlots && !drawn, x, y, plotWidth);
  };

  int left = kMargin;
  left = placeLabel(status_, true, kMargin, left, leftWidth);
  left = place(figures_, hasFigures, kMargin, left, tableSize.width(), tableSize.height());
  left = placeLabel(meaning_, hasFigures, kMargin, left, leftWidth);
  left = placeLabel(remarks_, true, kMargin, left, leftWidth);
  int right = kMargin;
  int contentWidth = width;
  if (sideBySide) {
    // The modes' swings below the table, so the window grows no taller.
    left = placePlot(modeSwings_, kMargin, left, leftWidth);
    const int x = kMargin + leftWidth + 2 * kSpacing;
    for (const TPlotPicture* plot : {&energyDrift_, &deviation_, &energyShares_}) {
      right = placePlot(*plot, x, right, kPlotSize.width);
    }
    right = placeLabel(noPlots_, !hasPlots, x, right, kPlotSize.width);
    contentWidth = x + kPlotSize.width + kMargin;
  } else {
    for (const TPlotPicture* plot : {&energyDrift_, &deviation_, &energyShares_, &modeSwings_}) {
      left = placePlot(*plot, kMargin, left, leftWidth);
    }
    left = placeLabel(noPlots_, !hasPlots, kMargin, left, leftWidth);
    contentWidth = std::max(width, kMargin + std::max(leftWidth, tableSize.width()) + kMargin);
  }
  const QSize size(contentWidth, std::max(left, right) - kSpacing + kMargin);
  if (apply) content_->resize(size);
  return size;
}

void TAnalysisWindow::Arrange() {
  // The width the scroll area shows, less a vertical scroll bar where the
  // content is taller than it.
  const int full = scroller_->width();
  QSize size = LayOut(full, true);
  if (size.height() > scroller_->height()) {
    const int bar = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    size = LayOut(full - bar, true);
  }
}

QSize TAnalysisWindow::sizeHint() const {
  // All of the content with the figures and the plots side by side.
  return LayOut(SideBySideWidth(), false);
}

QSize TAnalysisWindow::minimumSizeHint() const { return kSmallestWindow; }

void TAnalysisWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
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
  status_->setText(FromStd(content.heading));
  figures_->setRowCount(static_cast<int>(content.figures.size()));
  for (std::size_t i = 0; i < content.figures.size(); ++i) {
    const auto row = static_cast<int>(i);
    const TFigure& figure = content.figures[i];
    for (int column = 0; column < 2; ++column) {
      auto* item = new QTableWidgetItem(FromStd(column == 0 ? figure.name : figure.value));
      // What the figure means, for the pointer and for screen readers.
      item->setToolTip(FromStd(figure.meaning));
      item->setData(Qt::AccessibleDescriptionRole, FromStd(figure.meaning));
      figures_->setItem(row, column, item);
    }
  }
  static_cast<TFiguresTable*>(figures_)->shown = content.figures;
  if (!content.figures.empty() && figures_->currentRow() < 0) {
    figures_->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
  }
  ShowMeaningOfRow(figures_->currentRow());
  remarks_->setText(FromStd(content.remarks));
  noPlots_->setText(FromStd(content.noPlots));
  for (int i = 0; i < kAnalysisPlotCount; ++i) {
    TPlotPicture& plot = Plot(static_cast<TAnalysisPlot>(i));
    const TAnalysisPlotContent& shown = content.plots[static_cast<std::size_t>(i)];
    plot.caption->setText(FromStd(shown.caption));
    plot.note->setText(FromStd(shown.note));
    plot.view->setAccessibleName(FromStd(shown.caption));
    plot.view->setAccessibleDescription(FromStd(shown.description));
  }
  DrawPlots(content);
  Arrange();
}

void TAnalysisWindow::ShowMeaningOfRow(int row) {
  const std::vector<TFigure>& shown = static_cast<const TFiguresTable*>(figures_)->shown;
  if (row < 0 || row >= static_cast<int>(shown.size())) {
    meaning_->clear();
    return;
  }
  const TFigure& figure = shown[static_cast<std::size_t>(row)];
  meaning_->setText(FromStd(figure.name + ": " + figure.meaning));
}

void TAnalysisWindow::RedrawPlots() {
  const TAnalysisContent content = session_.Analysis();
  for (int i = 0; i < kAnalysisPlotCount; ++i) {
    Plot(static_cast<TAnalysisPlot>(i)).view->setAccessibleDescription(
        FromStd(content.plots[static_cast<std::size_t>(i)].description));
  }
  DrawPlots(content);
}

void TAnalysisWindow::DrawPlots(const TAnalysisContent& content) {
  for (int i = 0; i < kAnalysisPlotCount; ++i) {
    const auto which = static_cast<TAnalysisPlot>(i);
    DrawPlot(Plot(which), which, content);
  }
}

// Draws one plot as the session has it, and gives its view the same plot to
// draw again for a screen of another scale or a narrower view. The font is
// measured only for a plot that has text to place: it is loaded by the run's
// own picture, which comes first.
void TAnalysisWindow::DrawPlot(TPlotPicture& plot, TAnalysisPlot which, const TAnalysisContent& content) {
  const bool drawn = content.plotsDrawn && content.plots[static_cast<std::size_t>(which)].note.empty();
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

}  // namespace morvena
