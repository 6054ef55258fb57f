// The analysis and motion windows on whatever screen the test is run on: the
// offscreen platform's 800 x 600, 1024 x 768 and 1920 x 1080 screens, a scale
// factor of 1.5 or 2, a virtual X display (companion_windows_x11.sh), and a
// dark palette where MORVENA_TEST_PALETTE=dark asks for one. They lay out
// without anything over anything else, fit the screen and scroll, open
// beside the form and beside each other without covering its plot, draw
// their plots and icons for the screen's scale and palette, and say in their
// bodies what the user must know.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>

#include "app/analysis_actions.h"
#include "app/export_actions.h"
#include "app/form1.h"
#include "app/help_window.h"
#include "app/mode_start_actions.h"
#include "app/image_view.h"
#include "app/motion_window.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "analysis/summary.h"
#include "canvas/image_canvas.h"
#include "model/fault.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

QPalette DarkPalette() {
  QPalette dark;
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    dark.setColor(group, QPalette::Window, window);
    dark.setColor(group, QPalette::WindowText, disabled ? QColor(127, 127, 127) : QColor(230, 230, 230));
    dark.setColor(group, QPalette::Base, base);
    dark.setColor(group, QPalette::AlternateBase, window);
    dark.setColor(group, QPalette::Text, disabled ? QColor(127, 127, 127) : QColor(230, 230, 230));
    dark.setColor(group, QPalette::Button, window);
    dark.setColor(group, QPalette::ButtonText, disabled ? QColor(127, 127, 127) : QColor(230, 230, 230));
    dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(group, QPalette::HighlightedText, Qt::white);
    dark.setColor(group, QPalette::Light, QColor(80, 80, 80));
    dark.setColor(group, QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(group, QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(group, QPalette::Dark, QColor(30, 30, 30));
    dark.setColor(group, QPalette::Shadow, Qt::black);
  }
  return dark;
}

// Relative luminance and the contrast of two colours, as accessibility
// guidelines reckon them.
double Luminance(const QColor& colour) {
  const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of an icon's opaque pixels.
QColor InkOf(const QIcon& icon) {
  const QImage image = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  double r = 0;
  double g = 0;
  double b = 0;
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) < 200) continue;
      r += qRed(pixel);
      g += qGreen(pixel);
      b += qBlue(pixel);
      ++count;
    }
  }
  if (count == 0) return {};
  return QColor(static_cast<int>(r / count), static_cast<int>(g / count), static_cast<int>(b / count));
}

QWidget* Trigger(TForm1& form, const char* actionName, const char* windowName) {
  for (QAction* action : form.PlotMenu()->actions()) {
    if (action->objectName() == QLatin1String(actionName)) action->trigger();
  }
  return form.findChild<QWidget*>(QLatin1String(windowName));
}

QRect OnScreen(const QWidget& widget) {
  return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// The part of the form's plot on screen: under a scale factor the form keeps
// its outer size in the screen's pixels and scrolls the rest.
QRect PlotInView(const TForm1& form) {
  return OnScreen(*form.Image1) & form.geometry();
}

// Where MORVENA_TEST_SCREENSHOTS names a folder, the windows as they are
// drawn go there as PNG files, to be looked at.
void KeepPicture(QWidget& widget, const QString& name) {
  const QString folder = qEnvironmentVariable("MORVENA_TEST_SCREENSHOTS");
  if (folder.isEmpty()) return;
  const QScreen* screen = widget.screen();
  const QString prefix = QStringLiteral("%1x%2@%3-").arg(screen->geometry().width()).arg(screen->geometry().height())
                             .arg(screen->devicePixelRatio());
  widget.grab().save(folder + u'/' + prefix + name + QStringLiteral(".png"));
  // The whole screen as well where the platform can show it (an X display).
  const QPixmap whole = widget.screen()->grabWindow(0);
  if (!whole.isNull()) whole.save(folder + u'/' + prefix + QStringLiteral("screen-") + name + QStringLiteral(".png"));
}

QString Described(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the analysis window lays out: the scroll area's content, or the
// window itself where there is none.
QWidget* ContentOf(QWidget& analysis) {
  const auto* scroller = analysis.findChild<QScrollArea*>();
  return scroller != nullptr && scroller->widget() != nullptr ? scroller->widget() : &analysis;
}

// The window program as a user has it: the form with every feature, in the
// order the program installs them.
struct TProgram {
  TProgram() {
    InstallExportActions(form);
    InstallAnalysisActions(form);
    InstallMotionWindow(form);
    InstallModeStartActions(form);
    InstallHelpWindow(form);
  }
  TForm1 form;
};

// Where `widget` is in `window`'s coordinates.
QRect InWindow(const QWidget& widget, const QWidget& window) {
  return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

void Press(TForm1& form, TField field, const char* text) {
  form.Fields()[static_cast<std::size_t>(field)]->setText(QString::fromLatin1(text));
  form.Button1->click();
}

}  // namespace

class TCompanionWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void AnalysisLaysOutNothingOverAnythingElse_data();
  void AnalysisLaysOutNothingOverAnythingElse();
  void AnalysisFitsTheScreenAndScrollsTheRest();
  void PlotsAreDrawnInTheScreensOwnPixels();
  void TableNumbersAreWhole();
  void BothWindowsOpenBesideTheFormClearOfItsPlotAndEachOther_data();
  void BothWindowsOpenBesideTheFormClearOfItsPlotAndEachOther();
  void IconsAndCaptionsShowInADarkPalette();
  void BodiesSayWhatTheUserMustKnow();
  void WordsAreSentencesAndTheMenuHasItsLetters();
  void HelpHoldsTheGlossaryBesideTheForm();
};

void TCompanionWindowsTest::initTestCase() {
  if (qEnvironmentVariable("MORVENA_TEST_PALETTE") == QStringLiteral("dark")) QApplication::setPalette(DarkPalette());
  const QScreen* screen = QGuiApplication::primaryScreen();
  qInfo("screen %s, available %s, scale %.2f", qPrintable(Described(screen->geometry())),
        qPrintable(Described(screen->availableGeometry())), screen->devicePixelRatio());
}

void TCompanionWindowsTest::AnalysisLaysOutNothingOverAnythingElse_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addRow("the first run") << static_cast<int>(TField::k) << QStringLiteral("10");
  QTest::addRow("a step beyond the stable limit") << static_cast<int>(TField::t) << QStringLiteral("366");
  QTest::addRow("masses of opposite signs") << static_cast<int>(TField::m2) << QStringLiteral("-1000");
  QTest::addRow("a picture that faults") << static_cast<int>(TField::t) << QStringLiteral("1000");
  QTest::addRow("a fault in the model") << static_cast<int>(TField::l) << QStringLiteral("0");
}

void TCompanionWindowsTest::AnalysisLaysOutNothingOverAnythingElse() {
  QFETCH(int, field);
  QFETCH(QString, text);
  TProgram program;
  QVERIFY(ShowActive(program.form));
  WhenBoxOpens(&program.form, [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  Press(program.form, static_cast<TField>(field), text.toLatin1().constData());
  QWidget* analysis = Trigger(program.form, "AnalysisAction", "AnalysisWindow");
  QVERIFY(analysis != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(analysis));
  QWidget* content = ContentOf(*analysis);
  const QString tag = QString(QTest::currentDataTag()).replace(u' ', u'-');
  KeepPicture(*analysis, QStringLiteral("AnalysisWindow-") + tag);
  KeepPicture(*content, QStringLiteral("AnalysisContent-") + tag);

  QList<QWidget*> parts;
  for (QWidget* part : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (part->isVisible() && part->isWidgetType() && !part->isWindow()) parts << part;
  }
  QVERIFY(parts.size() >= 2);  // the heading, and the figures or the sentence in the plots' place
  for (int i = 0; i < parts.size(); ++i) {
    // A label shows every line of its text.
    if (const auto* label = qobject_cast<const QLabel*>(parts[i]); label != nullptr && label->wordWrap()) {
      QVERIFY2(label->height() >= label->heightForWidth(label->width()),
               qPrintable(QStringLiteral("%1 is %2 high, its text %3: %4")
                              .arg(label->objectName())
                              .arg(label->height())
                              .arg(label->heightForWidth(label->width()))
                              .arg(label->text())));
    }
    for (int j = i + 1; j < parts.size(); ++j) {
      QVERIFY2(!parts[i]->geometry().intersects(parts[j]->geometry()),
               qPrintable(QStringLiteral("%1 at %2 and %3 at %4 overlap")
                              .arg(parts[i]->objectName(), Described(parts[i]->geometry()), parts[j]->objectName(),
                                   Described(parts[j]->geometry()))));
    }
  }
  // It never scrolls sideways: the content is laid out for the width the
  // window has.
  const auto* scroller = analysis->findChild<QScrollArea*>();
  QVERIFY(scroller != nullptr);
  QVERIFY2(!scroller->horizontalScrollBar()->isVisible(),
           qPrintable(Described(content->geometry()) + QStringLiteral(" in ") + Described(scroller->viewport()->geometry())));
  QVERIFY(content->width() <= scroller->viewport()->width());
  // Where the screen has room beside the form, it opens showing all of it,
  // the figures and the plots side by side; a 1920 x 1080 screen has the room.
  const QRect available = analysis->screen()->availableGeometry();
  const QSize frame = analysis->frameGeometry().size() - analysis->size();
  const QSize whole = analysis->sizeHint() + frame;
  const bool room = available.right() - program.form.frameGeometry().right() - 8 >= whole.width() &&
                    available.height() >= whole.height();
  if (available.width() >= 1920 && available.height() >= 1080) QVERIFY2(room, qPrintable(Described(QRect({}, whole))));
  if (room) {
    QVERIFY2(!scroller->verticalScrollBar()->isVisible(),
             qPrintable(Described(analysis->geometry()) + QStringLiteral(" for ") + Described(QRect({}, whole))));
    QCOMPARE(content->visibleRegion().boundingRect(), content->rect());
  }
}

void TCompanionWindowsTest::AnalysisFitsTheScreenAndScrollsTheRest() {
  TProgram program;
  QVERIFY(ShowActive(program.form));
  Press(program.form, TField::t, "366");
  QWidget* analysis = Trigger(program.form, "AnalysisAction", "AnalysisWindow");
  QVERIFY(analysis != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(analysis));
  const QRect available = analysis->screen()->availableGeometry();
  QVERIFY2(available.contains(analysis->frameGeometry()),
           qPrintable(Described(analysis->frameGeometry()) + QStringLiteral(" on ") + Described(available)));

  // What does not fit is in reach of the scroll bars, down to the remarks.
  auto* scroller = analysis->findChild<QScrollArea*>();
  QVERIFY(scroller != nullptr);
  const QWidget* content = scroller->widget();
  const QSize viewport = scroller->viewport()->size();
  QCOMPARE(scroller->verticalScrollBar()->maximum(), std::max(0, content->height() - viewport.height()));
  QCOMPARE(scroller->horizontalScrollBar()->maximum(), std::max(0, content->width() - viewport.width()));
  // Too narrow for the figures and the plots side by side, it scrolls one
  // way: the plots below the figures.
  const auto* table = analysis->findChild<QWidget*>(QStringLiteral("AnalysisFigures"));
  const auto* plot = analysis->findChild<QWidget*>(QStringLiteral("EnergyPlot"));
  QVERIFY(table != nullptr && plot != nullptr);
  if (analysis->width() < table->width() + plot->width()) {
    QVERIFY2(plot->y() > table->geometry().bottom(), qPrintable(Described(plot->geometry())));
    QVERIFY(content->width() < table->width() + plot->width());
  }
  auto* remarks = analysis->findChild<QLabel*>(QStringLiteral("AnalysisRemarks"));
  QVERIFY(remarks != nullptr && !remarks->text().isEmpty());
  scroller->ensureWidgetVisible(remarks, 0, 0);
  QVERIFY(remarks->visibleRegion().boundingRect().height() >= std::min(remarks->height(), viewport.height()));
}

void TCompanionWindowsTest::PlotsAreDrawnInTheScreensOwnPixels() {
  TProgram program;
  QVERIFY(ShowActive(program.form));
  program.form.Button1->click();
  QWidget* analysis = Trigger(program.form, "AnalysisAction", "AnalysisWindow");
  QVERIFY(analysis != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(analysis));
  const qreal scale = analysis->devicePixelRatioF();
  for (const char* name : {"EnergyPlot", "DeviationPlot", "EnergySharesPlot"}) {
    auto* view = analysis->findChild<TImageView*>(QLatin1String(name));
    QVERIFY2(view != nullptr, name);
    KeepPicture(*view, QString::fromLatin1(name));
    const QImage canvas = view->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), (view->size() * scale));
    if (scale == 1.0 && view->size() == canvas.size()) {
      // The canvas's own pixels, as the form's surface shows its own.
      QVERIFY2(shown == canvas, name);
      continue;
    }
    // Not the plot's pixels stretched or squeezed...
    QVERIFY2(shown != canvas.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation), name);
    // ...but lines of one width, the scale rounded: the frame's top and
    // bottom where a column crosses them.
    const int x = shown.width() * 3 / 5;
    QList<int> runs;
    int run = 0;
    for (int y = 0; y < shown.height() && runs.size() < 2; ++y) {
      const QRgb pixel = shown.pixel(x, y);
      const bool black = qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
      if (black) {
        ++run;
      } else if (run > 0) {
        runs << run;
        run = 0;
      }
    }
    const int width = static_cast<int>(std::lround(scale));
    QCOMPARE(runs, (QList<int>{width, width}));
  }
}

void TCompanionWindowsTest::TableNumbersAreWhole() {
  TProgram program;
  QVERIFY(ShowActive(program.form));
  // The stiffest spring, at rest: "-4.295 × 10^9 m/s² per m", "6.554 × 10^4 rad/s".
  TypeInto(program.form, {"2147483647", "1000", "1000", "100", "0", "0", "0", "0", "100"});
  program.form.Button1->click();
  QWidget* analysis = Trigger(program.form, "AnalysisAction", "AnalysisWindow");
  QVERIFY(analysis != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(analysis));
  auto* table = analysis->findChild<QTableWidget*>(QStringLiteral("AnalysisFigures"));
  auto* scroller = analysis->findChild<QScrollArea*>();
  QVERIFY(table != nullptr && scroller != nullptr);
  QVERIFY(table->rowCount() > 10);
  const QFontMetrics metrics(table->font());
  int longest = 0;
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < 2; ++column) {
      const QTableWidgetItem* item = table->item(row, column);
      const QRect cell = table->visualItemRect(item);
      // The cell holds the whole text, the values on one line and the names
      // wrapped where the window is narrow; the whole cell is in the
      // table's view, and the table in the window's width.
      const QRect text = metrics.boundingRect(QRect(0, 0, cell.width() - 4, 10000), Qt::TextWordWrap, item->text());
      if (column == 1) {
        longest = std::max(longest, metrics.horizontalAdvance(item->text()));
        QVERIFY2(cell.width() >= metrics.horizontalAdvance(item->text()) + 4, qPrintable(item->text()));
      }
      QVERIFY2(cell.width() >= text.width() && cell.height() >= text.height(), qPrintable(item->text()));
      QVERIFY2(table->viewport()->rect().contains(cell), qPrintable(item->text()));
      const QRect inViewport(table->viewport()->mapTo(scroller->viewport(), cell.topLeft()), cell.size());
      QVERIFY2(inViewport.right() < scroller->viewport()->width(), qPrintable(item->text() + QStringLiteral(" at ") +
                                                                              Described(inViewport)));
    }
  }
  QVERIFY(longest >= metrics.horizontalAdvance(QString::fromUtf8("-4.295 \u00d7 10^9 m/s\u00b2 per m")));
}

void TCompanionWindowsTest::BothWindowsOpenBesideTheFormClearOfItsPlotAndEachOther_data() {
  QTest::addColumn<bool>("analysisFirst");
  QTest::addRow("analysis, then motion") << true;
  QTest::addRow("motion, then analysis") << false;
}

void TCompanionWindowsTest::BothWindowsOpenBesideTheFormClearOfItsPlotAndEachOther() {
  QFETCH(bool, analysisFirst);
  TProgram program;
  TForm1& form = program.form;
  QVERIFY(ShowActive(form));
  form.Button1->click();
  QWidget* first = analysisFirst ? Trigger(form, "AnalysisAction", "AnalysisWindow")
                                 : Trigger(form, "MotionAction", "MotionWindow");
  QVERIFY(first != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(first));
  QWidget* second = analysisFirst ? Trigger(form, "MotionAction", "MotionWindow")
                                  : Trigger(form, "AnalysisAction", "AnalysisWindow");
  QVERIFY(second != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(second));

  const QRect available = form.screen()->availableGeometry();
  const QRect plot = PlotInView(form);
  const bool wide = available.width() >= form.frameGeometry().right() + 600;
  for (const QWidget* window : {first, second}) {
    const QRect frame = window->frameGeometry();
    const QString where = window->objectName() + QStringLiteral(" at ") + Described(frame) +
                          QStringLiteral(", the plot at ") + Described(plot) + QStringLiteral(" on ") +
                          Described(available);
    QVERIFY2(available.contains(frame), qPrintable(where));
    QVERIFY2(!frame.intersects(plot), qPrintable(where));
    // With room to spare the form is left whole, its fields too.
    if (wide) QVERIFY2(!frame.intersects(form.frameGeometry()), qPrintable(where));
  }
  KeepPicture(*first, first->objectName() + QStringLiteral("-first"));
  KeepPicture(*second, second->objectName() + QStringLiteral("-second"));
  QVERIFY2(!first->frameGeometry().intersects(second->frameGeometry()),
           qPrintable(Described(first->frameGeometry()) + QStringLiteral(" and ") +
                      Described(second->frameGeometry())));
}

void TCompanionWindowsTest::IconsAndCaptionsShowInADarkPalette() {
  const QPalette before = QApplication::palette();
  QApplication::setPalette(DarkPalette());
  {
    TProgram program;
    QVERIFY(ShowActive(program.form));
    program.form.Button1->click();
    QWidget* motion = Trigger(program.form, "MotionAction", "MotionWindow");
    QVERIFY(motion != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(motion));
    int buttons = 0;
    for (const QAbstractButton* button : motion->findChildren<QAbstractButton*>()) {
      if (button->icon().isNull()) continue;
      ++buttons;
      const QColor ink = InkOf(button->icon());
      const QColor face = button->palette().color(QPalette::Button);
      QVERIFY2(ink.isValid(), qPrintable(button->accessibleName()));
      // Three to one, as for any graphic a user must make out.
      QVERIFY2(Contrast(ink, face) >= 3.0,
               qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                              .arg(button->accessibleName(), ink.name(), face.name())
                              .arg(Contrast(ink, face), 0, 'f', 1)));
    }
    QCOMPARE(buttons, 4);

    // The analysis window's captions, in the palette's text colour, each
    // above its plot and clear of the plot before.
    QWidget* analysis = Trigger(program.form, "AnalysisAction", "AnalysisWindow");
    QVERIFY(analysis != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(analysis));
    const char* plots[] = {"EnergyPlot", "DeviationPlot", "EnergySharesPlot"};
    QRect above;
    for (const char* name : plots) {
      const auto* view = analysis->findChild<QWidget*>(QLatin1String(name));
      QVERIFY(view != nullptr);
      const QRect plot(view->mapTo(analysis, QPoint(0, 0)), view->size());
      const QLabel* caption = nullptr;
      for (const QLabel* label : analysis->findChildren<QLabel*>()) {
        if (label->text() == view->accessibleName()) caption = label;
      }
      QVERIFY2(caption != nullptr, name);
      const QRect text(caption->mapTo(analysis, QPoint(0, 0)), caption->size());
      QVERIFY2(text.bottom() < plot.top(), qPrintable(Described(text) + QStringLiteral(" over ") + Described(plot)));
      QVERIFY2(above.isNull() || above.bottom() < text.top(),
               qPrintable(Described(above) + QStringLiteral(" over ") + Described(text)));
      QVERIFY(Contrast(caption->palette().color(caption->foregroundRole()),
                       caption->palette().color(QPalette::Window)) >= 4.5);
      above = plot;
    }
  }
  QApplication::setPalette(before);
}

void TCompanionWindowsTest::BodiesSayWhatTheUserMustKnow() {
  TProgram program;
  TForm1& form = program.form;
  QVERIFY(ShowActive(form));
  form.Button1->click();
  QWidget* analysis = Trigger(form, "AnalysisAction", "AnalysisWindow");
  auto* motion = qobject_cast<TMotionWindow*>(Trigger(form, "MotionAction", "MotionWindow"));
  QVERIFY(motion != nullptr && analysis != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(motion));
  const QRect picture = InWindow(*motion->DrawingArea(), *motion);

  // A press that faults: the motion window says what it still plays, in a
  // strip of its own that moves and shrinks nothing, and the controls keep
  // clear of the picture and its scale in the bottom-left corner.
  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  const auto* note = motion->findChild<QLabel*>(QStringLiteral("MotionNote"));
  QVERIFY(note != nullptr);
  QVERIFY(note->isVisible());
  KeepPicture(*motion, QStringLiteral("MotionWindow-after-a-fault"));
  const QString said = QStringLiteral("The last press failed (Floating point division by zero): this is still the last "
                                      "completed run, with k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, "
                                      "x2 = 0, v2 = 0, t = 100.");
  QCOMPARE(motion->NoteText(), said);
  QCOMPARE(note->toolTip(), said);
  QVERIFY(!note->text().isEmpty());
  QVERIFY2(note->height() >= note->heightForWidth(note->width()),
           qPrintable(note->text() + QStringLiteral(" in ") + Described(note->geometry())));
  QCOMPARE(InWindow(*motion->DrawingArea(), *motion), picture);
  QVERIFY(motion->DrawingArea()->height() >= motion->DrawingArea()->minimumHeight());
  for (const QWidget* control : motion->findChildren<QWidget*>()) {
    if (control == motion->DrawingArea() || !control->isVisible() || control->isAncestorOf(motion->DrawingArea())) continue;
    QVERIFY2(!InWindow(*control, *motion).intersects(picture),
             qPrintable(control->objectName() + control->accessibleName() + QStringLiteral(" at ") +
                        Described(InWindow(*control, *motion)) + QStringLiteral(" over the picture at ") +
                        Described(picture)));
  }
  form.Edit4->setText(QStringLiteral("100"));
  form.Button1->click();
  QVERIFY(note->text().isEmpty());
  QCOMPARE(InWindow(*motion->DrawingArea(), *motion), picture);

  // A step of 0: a sentence in place of four empty frames.
  Press(form, TField::t, "0");
  const auto* noPlots = analysis->findChild<QLabel*>(QStringLiteral("AnalysisNoPlots"));
  QVERIFY(noPlots != nullptr);
  QVERIFY(noPlots->isVisible());
  QVERIFY(noPlots->text().contains(QStringLiteral("nothing to plot over time")));
  for (const char* name : {"EnergyPlot", "DeviationPlot", "EnergySharesPlot", "ModeSwingsPlot"}) {
    QVERIFY2(!analysis->findChild<QWidget*>(QLatin1String(name))->isVisible(), name);
  }
  Press(form, TField::t, "100");
  QVERIFY(!noPlots->isVisible());
  QVERIFY(analysis->findChild<QWidget*>(QStringLiteral("EnergyPlot"))->isVisible());
}

void TCompanionWindowsTest::WordsAreSentencesAndTheMenuHasItsLetters() {
  TProgram program;
  TForm1& form = program.form;
  QVERIFY(ShowActive(form));
  Press(form, TField::t, "366");
  QWidget* analysis = Trigger(form, "AnalysisAction", "AnalysisWindow");
  QVERIFY(analysis != nullptr);
  const auto* status = analysis->findChild<QLabel*>(QStringLiteral("AnalysisStatus"));
  const auto* remarks = analysis->findChild<QLabel*>(QStringLiteral("AnalysisRemarks"));
  QVERIFY(status != nullptr && remarks != nullptr);
  // Which run: by its numbers.
  QCOMPARE(status->text(), QStringLiteral("The last completed run, with k = 10, m1 = 1000, m2 = 1000, l = 100, "
                                          "x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 366:"));
  const QStringList lines = remarks->text().split(u'\n');
  QVERIFY(!lines.isEmpty());
  for (const QString& line : lines) {
    QVERIFY2(line.front().isUpper() && line.endsWith(u'.'), qPrintable(line));
  }
  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QCOMPARE(status->text(), QStringLiteral("The last run did not complete (Floating point division by zero), so "
                                          "there is nothing to analyse. The length l is 0 cm: the period divides "
                                          "by it."));
  analysis->close();

  // The items come in groups, set apart by separators: copying and saving,
  // the analysis, the motion, the starts in one mode, and help.
  QStringList groups{QString()};
  for (const QAction* action : form.PlotMenu()->actions()) {
    if (action->isSeparator()) {
      groups << QString();
    } else {
      groups.back() += (groups.back().isEmpty() ? QString() : QStringLiteral(", ")) + action->objectName();
    }
  }
  QCOMPARE(groups, (QStringList{QStringLiteral("CopyPicture, SavePicture, SaveData"),
                                QStringLiteral("AnalysisAction, ShowExactSolutionAction"), QStringLiteral("MotionAction"),
                                QStringLiteral("StartInMode1Action, StartInMode2Action"), QStringLiteral("HelpAction")}));
  // Every item of the surface's menu has a letter of its own, and none is
  // one of the form's own Alt keys.
  QList<QKeySequence> letters;
  for (const QAction* action : form.PlotMenu()->actions()) {
    if (action->isSeparator()) continue;
    const QKeySequence letter = QKeySequence::mnemonic(action->text());
    QVERIFY2(!letter.isEmpty(), qPrintable(action->text()));
    QVERIFY2(!letters.contains(letter), qPrintable(action->text()));
    letters << letter;
  }
  for (const QWidget* control : form.findChildren<QWidget*>()) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
    const QKeySequence own = QKeySequence::mnemonic(text);
    QVERIFY2(own.isEmpty() || !letters.contains(own), qPrintable(text));
  }
  for (const QShortcut* shortcut : form.findChildren<QShortcut*>()) {
    QVERIFY(!letters.contains(shortcut->key()));
  }
  // A letter in the open menu chooses its item.
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.Edit1->setFocus();
  QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  QTRY_VERIFY(form.PlotMenu()->isVisible());
  QTest::keyClick(form.PlotMenu(), Qt::Key_A);
  QTRY_VERIFY(form.findChild<QWidget*>(QStringLiteral("AnalysisWindow")) != nullptr &&
              form.findChild<QWidget*>(QStringLiteral("AnalysisWindow"))->isVisible());
}

// "Help…" opens the glossary of the analysis: every term, its unit and its
// meaning, whole, in a window beside the form that keeps its plot in view.
void TCompanionWindowsTest::HelpHoldsTheGlossaryBesideTheForm() {
  TProgram program;
  TForm1& form = program.form;
  QVERIFY(ShowActive(form));
  auto* help = qobject_cast<THelpWindow*>(Trigger(form, "HelpAction", "HelpWindow"));
  QVERIFY(help != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(help));
  KeepPicture(*help, QStringLiteral("HelpWindow"));
  const QRect available = help->screen()->availableGeometry();
  QVERIFY2(available.contains(help->frameGeometry()), qPrintable(Described(help->frameGeometry())));
  QVERIFY(!help->frameGeometry().intersects(PlotInView(form)));

  const QTableWidget* table = help->Glossary();
  const std::vector<TGlossaryEntry>& glossary = AnalysisGlossary();
  QCOMPARE(table->rowCount(), static_cast<int>(glossary.size()));
  const QFontMetrics metrics(table->font());
  for (int row = 0; row < table->rowCount(); ++row) {
    const TGlossaryEntry& entry = glossary[static_cast<std::size_t>(row)];
    QCOMPARE(table->item(row, 0)->text().toStdString(), entry.term);
    QCOMPARE(table->item(row, 1)->text().toStdString(), entry.unit);
    QCOMPARE(table->item(row, 2)->text().toStdString(), entry.meaning);
    // The meaning wrapped whole into its row.
    const QRect cell = table->visualItemRect(table->item(row, 2));
    const QRect text = metrics.boundingRect(QRect(0, 0, cell.width() - 4, 10000), Qt::TextWordWrap,
                                            table->item(row, 2)->text());
    QVERIFY2(cell.height() >= text.height(), entry.term.c_str());
  }
  QVERIFY(!table->horizontalScrollBar()->isVisible());
  QTest::keyClick(help, Qt::Key_Escape);
  QTRY_VERIFY(!help->isVisible());
}

}  // namespace morvena

MORVENA_WINDOW_TEST("companion_windows", morvena::TCompanionWindowsTest)
#include "companion_windows_test.moc"
