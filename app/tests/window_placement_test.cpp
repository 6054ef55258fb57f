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
  QTest::addColumn<QSize>("window");
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<QPoint>("expected");
  const QRect screen(0, 0, 1920, 1080);
  const QRect main(329, 110, 640, 480);
  QTest::addRow("room on the right") << main << QSize(700, 600) << screen << QPoint(977, 110);
  QTest::addRow("room only on the left") << QRect(1200, 110, 640, 480) << QSize(700, 600) << screen
                                          << QPoint(492, 110);
  QTest::addRow("room on neither side, more on the right")
      << main << QSize(1000, 600) << screen << QPoint(920, 110);
  QTest::addRow("room on neither side, more on the left")
      << QRect(1000, 110, 640, 480) << QSize(1100, 600) << screen << QPoint(0, 110);
  QTest::addRow("too tall for its place: moved up") << QRect(329, 700, 640, 300) << QSize(700, 600) << screen
                                                    << QPoint(977, 480);
  QTest::addRow("a screen not at the origin") << QRect(2249, 110, 640, 480) << QSize(700, 600)
                                              << QRect(1920, 0, 1920, 1080) << QPoint(2897, 110);
  QTest::addRow("larger than the screen") << main << QSize(2500, 1200) << screen << QPoint(0, 0);
}

void TWindowPlacementTest::PlaceBesideTakesTheSideWithRoom() {
  QFETCH(QRect, main);
  QFETCH(QSize, window);
  QFETCH(QRect, screen);
  QFETCH(QPoint, expected);
  QCOMPARE(PlaceBeside(main, window, screen), expected);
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
