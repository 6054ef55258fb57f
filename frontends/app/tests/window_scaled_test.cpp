// Under a scale factor (this test runs with QT_SCALE_FACTOR=1.5) the window
// still opens at its place and outer size in the screen's device pixels: to
// the pixel, as the platform window measures them.

#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <cstdlib>

#include "app/form1.h"
#include "app/image_view.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)

class TWindowScaledTest : public QObject {
  Q_OBJECT

 private slots:
  void PlaceAndOuterSizeStayInDevicePixels();
  void OuterSizeIsExactInDevicePixels();
};

void TWindowScaledTest::PlaceAndOuterSizeStayInDevicePixels() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  const qreal ratio = form.devicePixelRatioF();
  QCOMPARE(ratio, 1.5);
  const QRect outer = form.frameGeometry();
  // Qt reports a window's frame in whole pixels of its own, each 1.5 device
  // pixels here, so seen through them the place and size are right to within
  // one of them; OuterSizeIsExactInDevicePixels measures the device pixels.
  const auto near = [ratio](qreal device, int expected) { return std::abs(device - expected) <= ratio; };
  QVERIFY2(near(outer.x() * ratio, 329), qPrintable(QString::number(outer.x() * ratio)));
  QVERIFY2(near(outer.y() * ratio, 110), qPrintable(QString::number(outer.y() * ratio)));
  QVERIFY2(near(outer.width() * ratio, 640), qPrintable(QString::number(outer.width() * ratio)));
  QVERIFY2(near(outer.height() * ratio, 480), qPrintable(QString::number(outer.height() * ratio)));
}

void TWindowScaledTest::OuterSizeIsExactInDevicePixels() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  QCOMPARE(form.devicePixelRatioF(), 1.5);
  // No whole number of Qt's pixels is 640 device pixels at 1.5: 426 are 639,
  // 427 are 641. The offscreen platform draws a frame of its own around the
  // window, as a window manager would.
  const QPlatformWindow* platform = form.windowHandle()->handle();
  QVERIFY(platform != nullptr);
  const QRect outer = platform->geometry().marginsAdded(platform->frameMargins());
  QCOMPARE(outer, QRect(329, 110, 640, 480));

  // What is drawn fills it: the surface is still at its place, 400 x 400 of
  // Qt's pixels, and a run still draws.
  QCOMPARE(form.Image1->size(), QSize(400, 400));
  form.Button1->click();
  QVERIFY(!SurfaceIsAllWhite(*form.PlotCanvas));
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_scaled", morvena::TWindowScaledTest)
#include "window_scaled_test.moc"
