#include "app/help_window.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>

#include "analysis/summary.h"
#include "app/accessible_texts.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/plot_menu_items.h"
#include "app/window_placement.h"
#include "session/analysis_content.h"

namespace morvena {
namespace {

// The widths the table opens at: the terms and units whole, the meanings
// wrapped in about a line and a half.
constexpr int kTermWidth = 250;
constexpr int kUnitWidth = 100;
constexpr int kMeaningWidth = 420;
constexpr int kOpeningRows = 14;
// Set once the window has been placed beside the main one.
constexpr const char* kPlacedProperty = "placedBesideForm";

}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(tr("Help"));
  setAccessibleName(tr("Help"));

  heading_ = new QLabel(QString::fromStdString(GlossaryHeading()), this);
  heading_->setObjectName(QStringLiteral("HelpHeading"));
  heading_->setTextFormat(Qt::PlainText);
  heading_->setWordWrap(true);
  MakeSentenceAccessible(heading_, tr("What the glossary is"));

  const std::vector<TGlossaryEntry>& entries = AnalysisGlossary();
  glossary_ = new QTableWidget(static_cast<int>(entries.size()), 3, this);
  glossary_->setObjectName(QStringLiteral("HelpGlossary"));
  glossary_->setAccessibleName(tr("Glossary of the analysis"));
  QStringList headings;
  for (const std::string_view heading : kGlossaryHeadings) headings << QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
  glossary_->setHorizontalHeaderLabels(headings);
  glossary_->verticalHeader()->setVisible(false);
  glossary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  glossary_->setSelectionBehavior(QAbstractItemView::SelectRows);
  glossary_->setWordWrap(true);
  glossary_->setTextElideMode(Qt::ElideNone);
  glossary_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  glossary_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  glossary_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
  glossary_->setColumnWidth(0, kTermWidth);
  glossary_->setColumnWidth(1, kUnitWidth);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto row = static_cast<int>(i);
    glossary_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(entries[i].term)));
    glossary_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(entries[i].unit)));
    glossary_->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(entries[i].meaning)));
  }

  // The meanings take the width the terms and units leave and wrap to it:
  // each row as tall as its text, whenever the table's view changes width.
  glossary_->horizontalHeader()->setStretchLastSection(false);
  glossary_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
  glossary_->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(glossary_, 1);
}

QSize THelpWindow::sizeHint() const {
  const QMargins margins = layout()->contentsMargins();
  const int width = margins.left() + kTermWidth + kUnitWidth + kMeaningWidth + 2 * glossary_->frameWidth() +
                    glossary_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins.right();
  const int rows = kOpeningRows * 2 * glossary_->fontMetrics().lineSpacing();
  return {width, margins.top() + heading_->heightForWidth(width) + layout()->spacing() + rows + margins.bottom()};
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == glossary_->viewport() && event->type() == QEvent::Resize) {
    glossary_->setColumnWidth(2, std::max(glossary_->viewport()->width() - kTermWidth - kUnitWidth, kUnitWidth));
    glossary_->resizeRowsToContents();
  }
  return QWidget::eventFilter(watched, event);
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void InstallHelpWindow(TForm1& form) {
  auto* window = new THelpWindow(&form);
  BeginMenuGroup(*form.PlotMenu());
  auto* action = form.PlotMenu()->addAction(QObject::tr("&Help…"));
  action->setObjectName(QStringLiteral("HelpAction"));
  QObject::connect(action, &QAction::triggered, window, [window, &form] {
    if (!window->property(kPlacedProperty).toBool()) {
      PlaceBesideForm(*window, form, *form.Image1);
      window->setProperty(kPlacedProperty, true);
    }
    window->show();
    window->raise();
    window->activateWindow();
  });
}

}  // namespace morvena
