// Under a scale factor (this test runs with QT_SCALE_FACTOR=1.5) the window
// still opens at its place and outer size in the screen's device pixels.

#include <QTest>
#include <QWindow>

#include <cstdlib>

#include "app/form1.h"
#include "app/tests/window_test_support.h"

namespace morvena {

class TWindowScaledTest : public QObject {
  Q_OBJECT

 private slots:
  void PlaceAndOuterSizeStayInDevicePixels();
};

void TWindowScaledTest::PlaceAndOuterSizeStayInDevicePixels() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  const qreal ratio = form.devicePixelRatioF();
  QCOMPARE(ratio, 1.5);
  const QRect outer = form.frameGeometry();
  // Qt places a window on its own pixel grid: a device pixel that falls
  // between two of its pixels is rounded, so one pixel either way is exact.
  const auto near = [](qreal device, int expected) { return std::abs(device - expected) <= 1.0; };
  QVERIFY2(near(outer.x() * ratio, 329), qPrintable(QString::number(outer.x() * ratio)));
  QVERIFY2(near(outer.y() * ratio, 110), qPrintable(QString::number(outer.y() * ratio)));
  QVERIFY2(near(outer.width() * ratio, 640), qPrintable(QString::number(outer.width() * ratio)));
  QVERIFY2(near(outer.height() * ratio, 480), qPrintable(QString::number(outer.height() * ratio)));
}

}  // namespace morvena

QTEST_MAIN(morvena::TWindowScaledTest)
#include "window_scaled_test.moc"
