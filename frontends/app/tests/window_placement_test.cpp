// The analysis and motion windows open beside the main window where the
// screen has room, leaving its plot in view, and Escape closes either. This
// test runs on an offscreen screen of 1920 x 1080 (wide_screen.json).

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

#include "app/analysis_actions.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/motion_window.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "app/window_placement.h"

Q_DECLARE_METATYPE(QRect)

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

QWidget* Trigger(TForm1& form, const char* actionName, const char* windowName) {
  for (QAction* action : form.PlotMenu()->actions()) {
    if (action->objectName() == QLatin1String(actionName)) action->trigger();
  }
  return form.findChild<QWidget*>(QLatin1String(windowName));
}

QRect PlotOnScreen(const TForm1& form) {
  return {form.Image1->mapToGlobal(QPoint(0, 0)), form.Image1->size()};
}

}  // namespace

class TWindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void PlaceBesideTakesTheSideWithRoom_data();
  void PlaceBesideTakesTheSideWithRoom();
  void BothWindowsOpenBesideTheMainOneAndCloseWithEscape_data();
  void BothWindowsOpenBesideTheMainOneAndCloseWithEscape();
};

void TWindowPlacementTest::PlaceBesideTakesTheSideWithRoom_data() {
  QTest::addColumn<QRect>("main");
  QTest::addColumn<QSize>("preferred");
  QTest::addColumn<QSize>("minimum");
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QList<QRect>>("taken");
  QTest::addColumn<QRect>("expected");
  const QRect wide(0, 0, 1920, 1080);
  const QRect main(329, 110, 640, 480);
  const QSize smallest(260, 200);
  QTest::addRow("room on the right") << main << QSize(700, 600) << smallest << wide << QList<QRect>{}
                                     << QRect(977, 110, 700, 600);
  QTest::addRow("room only on the left") << QRect(1200, 110, 640, 480) << QSize(700, 600) << smallest << wide
                                         << QList<QRect>{} << QRect(492, 110, 700, 600);
  QTest::addRow("a screen not at the origin") << QRect(2249, 110, 640, 480) << QSize(700, 600) << smallest
                                              << QRect(1920, 0, 1920, 1080) << QList<QRect>{}
                                              << QRect(2897, 110, 700, 600);
  // 943 x 400 would fit on the right, all of it below.
  QTest::addRow("whole below rather than cut on the right") << main << QSize(1000, 400) << smallest << wide
                                                            << QList<QRect>{} << QRect(920, 598, 1000, 400);
  QTest::addRow("beside another window, below the form")
      << main << QSize(600, 450) << smallest << wide << QList<QRect>{QRect(977, 110, 720, 760)}
      << QRect(369, 598, 600, 450);
  // On 1024 x 768 only the 321 pixels left of the form are free: the first
  // window takes the upper half of them, the next one the rest.
  QTest::addRow("a small screen: half of the room") << main << QSize(720, 760) << smallest << QRect(0, 0, 1024, 768)
                                                    << QList<QRect>{} << QRect(0, 0, 321, 380);
  QTest::addRow("a small screen: the rest of the room")
      << main << QSize(600, 470) << QSize(300, 250) << QRect(0, 0, 1024, 768) << QList<QRect>{QRect(0, 0, 321, 380)}
      << QRect(0, 388, 321, 380);
  QTest::addRow("no room beside the form: over its fields, not its plot")
      << main << QSize(600, 470) << QSize(260, 250) << QRect(0, 0, 1024, 768) << QList<QRect>{QRect(0, 0, 321, 768)}
      << QRect(753, 0, 271, 380);
  // Cut to the right of the form, to half the screen's height from its top.
  QTest::addRow("larger than the screen") << main << QSize(2500, 1200) << smallest << wide << QList<QRect>{}
                                          << QRect(977, 0, 943, 536);
}

void TWindowPlacementTest::PlaceBesideTakesTheSideWithRoom() {
  QFETCH(QRect, main);
  QFETCH(QSize, preferred);
  QFETCH(QSize, minimum);
  QFETCH(QRect, screen);
  QFETCH(QList<QRect>, taken);
  QFETCH(QRect, expected);
  // The plot where the form has it, 400 x 400 at (16, 24) inside.
  const QRect plot(main.topLeft() + QPoint(16, 24), QSize(400, 400));
  const QRect placed = PlaceBeside(main, plot, preferred, minimum, screen, taken);
  QCOMPARE(placed, expected);
  QVERIFY(screen.contains(placed));
  QVERIFY(!placed.intersects(plot));
  for (const QRect& other : taken) QVERIFY(!placed.intersects(other));
}

void TWindowPlacementTest::BothWindowsOpenBesideTheMainOneAndCloseWithEscape_data() {
  QTest::addColumn<QString>("which");
  QTest::addRow("analysis") << "analysis";
  QTest::addRow("motion") << "motion";
}

void TWindowPlacementTest::BothWindowsOpenBesideTheMainOneAndCloseWithEscape() {
  QFETCH(QString, which);
  TForm1 form;
  InstallAnalysisActions(form);
  InstallMotionWindow(form);
  QVERIFY(ShowActive(form));
  QCOMPARE(form.screen()->geometry(), QRect(0, 0, 1920, 1080));
  form.Button1->click();

  QWidget* const window = which == QStringLiteral("analysis") ? Trigger(form, "AnalysisAction", "AnalysisWindow")
                                                              : Trigger(form, "MotionAction", "MotionWindow");
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(window));
  const QRect frame = window->frameGeometry();
  QVERIFY2(!frame.intersects(form.frameGeometry()),
           qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 covers the main window")
                          .arg(which)
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())));
  QVERIFY(!frame.intersects(PlotOnScreen(form)));
  QVERIFY(form.screen()->availableGeometry().contains(frame));

  QTest::keyClick(window, Qt::Key_Escape);
  QTRY_VERIFY(which == QStringLiteral("analysis") ? form.findChild<QWidget*>(QStringLiteral("AnalysisWindow")) == nullptr
                                                  : !window->isVisible());
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_placement", morvena::TWindowPlacementTest)
#include "window_placement_test.moc"
