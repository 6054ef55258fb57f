// The analysis and motion windows open beside the main window where the
// screen has room, leaving its plot in view (the rule itself is the
// session's: session/window_placement.h), and Escape closes either. This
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
  void BothWindowsOpenBesideTheMainOneAndCloseWithEscape_data();
  void BothWindowsOpenBesideTheMainOneAndCloseWithEscape();
};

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
