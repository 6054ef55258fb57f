// The window as it opens: every control in its place with its caption and
// font, the white surface, the window's own place and size, and what resizing
// does.

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdint>

#include "app/form1.h"
#include "app/image_view.h"
#include "app/tests/window_test_main.h"
#include "canvas/image_canvas.h"

namespace morvena {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFFFF;

QString ShownText(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    return label->text();
  }
  if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
    return field->text();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(control)) {
    return button->text();
  }
  return {};
}

}  // namespace

class TWindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryControlIsInItsPlace_data();
  void EveryControlIsInItsPlace();
  void ClientAreaHoldsExactlyTheThirtyControls();
  void WindowOpensWithItsTitlePlaceAndSize();
  void SurfaceIsWhiteAndIsThePlotCanvasItself();
  void ResizingMovesNothingAndASmallAreaScrolls();
};

void TWindowLayoutTest::EveryControlIsInItsPlace_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("geometry");  // in the client area
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("fontPixels");  // 0: draws no text
  QTest::addColumn<QColor>("textColor");  // invalid: not checked

  const QString label = QStringLiteral("QLabel");
  const QString field = QStringLiteral("QLineEdit");
  const QColor black(0, 0, 0);
  const QColor noColor;

  QTest::addRow("Image1") << "morvena::TImageView" << QRect(16, 24, 400, 400) << "" << 0 << noColor;
  QTest::addRow("Label9") << label << QRect(432, 24, 158, 24) << "Zudozavavi morvena" << 19 << QColor(0, 0, 255);
  QTest::addRow("Button1") << "QPushButton" << QRect(456, 384, 121, 33) << "Rataj" << 16 << black;

  QTest::addRow("Label1") << label << QRect(440, 64, 26, 20) << "k = " << 16 << black;
  QTest::addRow("Edit1") << field << QRect(480, 64, 57, 21) << "10" << 11 << noColor;
  QTest::addRow("Label2") << label << QRect(552, 64, 39, 20) << "N / m" << 16 << black;
  QTest::addRow("Label7") << label << QRect(448, 96, 22, 20) << "l = " << 16 << black;
  QTest::addRow("Edit4") << field << QRect(480, 96, 57, 21) << "100" << 11 << noColor;
  QTest::addRow("Label8") << label << QRect(552, 96, 23, 20) << "cm" << 16 << black;
  QTest::addRow("Label3") << label << QRect(440, 128, 41, 20) << "m1 = " << 16 << black;
  QTest::addRow("Edit2") << field << QRect(480, 128, 57, 21) << "1000" << 11 << noColor;
  QTest::addRow("Label4") << label << QRect(552, 128, 9, 20) << "g" << 16 << black;
  QTest::addRow("Label5") << label << QRect(440, 160, 41, 20) << "m2 = " << 16 << black;
  QTest::addRow("Edit3") << field << QRect(480, 160, 57, 21) << "1000" << 11 << noColor;
  QTest::addRow("Label6") << label << QRect(552, 160, 9, 20) << "g" << 16 << black;
  QTest::addRow("Label10") << label << QRect(440, 224, 35, 20) << "x1 = " << 16 << black;
  QTest::addRow("Edit5") << field << QRect(488, 224, 57, 21) << "5" << 11 << noColor;
  QTest::addRow("Label11") << label << QRect(560, 224, 23, 20) << "cm" << 16 << black;
  QTest::addRow("Label12") << label << QRect(440, 248, 35, 20) << "v1 = " << 16 << black;
  QTest::addRow("Edit6") << field << QRect(488, 248, 57, 21) << "0" << 11 << noColor;
  QTest::addRow("Label13") << label << QRect(560, 248, 37, 20) << "cm/s" << 16 << black;
  QTest::addRow("Label14") << label << QRect(440, 272, 35, 20) << "x2 = " << 16 << black;
  QTest::addRow("Edit7") << field << QRect(488, 272, 57, 21) << "0" << 11 << noColor;
  QTest::addRow("Label15") << label << QRect(560, 272, 23, 20) << "cm" << 16 << black;
  QTest::addRow("Label16") << label << QRect(440, 296, 35, 20) << "v2 = " << 16 << black;
  QTest::addRow("Edit8") << field << QRect(488, 296, 57, 21) << "0" << 11 << noColor;
  QTest::addRow("Label17") << label << QRect(560, 296, 37, 20) << "cm/s" << 16 << black;
  QTest::addRow("Label18") << label << QRect(448, 336, 23, 20) << "t = " << 16 << black;
  QTest::addRow("Edit9") << field << QRect(480, 336, 57, 21) << "100" << 11 << noColor;
  QTest::addRow("Label19") << label << QRect(552, 336, 23, 20) << "ms" << 16 << black;
}

void TWindowLayoutTest::EveryControlIsInItsPlace() {
  QFETCH(QString, kind);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(int, fontPixels);
  QFETCH(QColor, textColor);

  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  const auto* control = form.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(control != nullptr);
  QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
  QCOMPARE(QRect(control->mapTo(&form, QPoint(0, 0)), control->size()), geometry);
  QCOMPARE(ShownText(control), text);
  if (fontPixels != 0) {
    const QFontInfo font(control->font());
    QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(font.pixelSize(), fontPixels);
    // A caption wider than its place would be cut off at the edge.
    QVERIFY2(QFontMetrics(control->font()).horizontalAdvance(text) <= geometry.width(), qPrintable(text));
  }
  if (textColor.isValid()) {
    QCOMPARE(control->palette().color(control->foregroundRole()), textColor);
  }
  // Only the fields and the button take the focus.
  const bool takesFocus = kind == QLatin1String("QLineEdit") || kind == QLatin1String("QPushButton");
  QCOMPARE(control->focusPolicy() != Qt::NoFocus, takesFocus);
}

void TWindowLayoutTest::ClientAreaHoldsExactlyTheThirtyControls() {
  TForm1 form;
  const auto* client = form.findChild<QWidget*>(QStringLiteral("ClientArea"));
  QVERIFY(client != nullptr);
  QCOMPARE(client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 30);
}

void TWindowLayoutTest::WindowOpensWithItsTitlePlaceAndSize() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
  QCOMPARE(form.frameGeometry(), QRect(329, 110, 640, 480));  // no frame here: the client area is all of it
  // The background between the controls is a button's face.
  const QColor background = form.grab(QRect(2, 2, 1, 1)).toImage().pixelColor(0, 0);
  QCOMPARE(background, QApplication::palette().color(QPalette::Button));
}

void TWindowLayoutTest::SurfaceIsWhiteAndIsThePlotCanvasItself() {
  TForm1 form;
  QVERIFY(form.PlotCanvas != nullptr);
  const TImageCanvas& canvas = *form.PlotCanvas;
  QCOMPARE(QSize(canvas.Width(), canvas.Height()), form.Image1->size());

  const QImage& picture = form.Image1->Picture();
  QCOMPARE(picture.size(), QSize(400, 400));
  QCOMPARE(picture.format(), QImage::Format_RGB32);
  QCOMPARE(static_cast<const void*>(picture.constBits()), static_cast<const void*>(canvas.Bits()));

  const QImage shown = form.Image1->grab().toImage();
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != kWhitePixel) {
        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not white").arg(x).arg(y)));
      }
    }
  }
}

void TWindowLayoutTest::ResizingMovesNothingAndASmallAreaScrolls() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const auto* scroller = form.findChild<QScrollArea*>();
  QVERIFY(scroller != nullptr);
  QCOMPARE(scroller->focusPolicy(), Qt::NoFocus);

  const QRect buttonAtStart = form.Button1->geometry();
  const QRect imageAtStart = form.Image1->geometry();

  form.resize(1000, 800);
  QTRY_COMPARE(scroller->size(), QSize(1000, 800));
  QCOMPARE(form.Button1->geometry(), buttonAtStart);
  QCOMPARE(form.Image1->geometry(), imageAtStart);
  QVERIFY(!scroller->horizontalScrollBar()->isVisible());
  QVERIFY(!scroller->verticalScrollBar()->isVisible());

  form.resize(300, 200);
  QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
  QVERIFY(scroller->verticalScrollBar()->isVisible());
  QCOMPARE(form.Button1->geometry(), buttonAtStart);
  QCOMPARE(form.Image1->geometry(), imageAtStart);

  // Scrolled to the end, the scroll range ends exactly at the right- and
  // bottom-most edges of the controls (Label13 and Image1).
  scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
  scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
  const QWidget* viewport = scroller->viewport();
  QCOMPARE(scroller->widget()->mapTo(viewport, QPoint(597, 424)), QPoint(viewport->width(), viewport->height()));
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_layout", morvena::TWindowLayoutTest)
#include "window_layout_test.moc"
