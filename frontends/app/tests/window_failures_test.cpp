// Failures that are no arithmetic fault, and texts no window would expect:
// each is answered in the error box or read as written, and the window goes on.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "app/form1.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "canvas/glyph_font.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

// The text of the error box a click on the button opens, or "" when none
// opens; the box is closed with its button.
QString BoxTextOfAPress(TForm1& form) {
  QString text;
  WhenBoxOpens(
      &form,
      [&text](QMessageBox& box) {
        text = box.text();
        box.button(QMessageBox::Ok)->click();
      },
      101);
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, CentreInWindow(form, *form.Button1));
  return text;
}

}  // namespace

class TWindowFailuresTest : public QObject {
  Q_OBJECT

 private slots:
  // First: the font is loaded once a process, by the first drawing.
  void AMissingFontIsReportedAndTheWindowGoesOn();
  void AFieldTakesTextOfAnyLength();
};

void TWindowFailuresTest::AMissingFontIsReportedAndTheWindowGoesOn() {
  qputenv(kFontPathVariable, "/nonexistent-morvena/font.ttf");
  TForm1 form;
  QVERIFY(ShowActive(form));
  const QString text = BoxTextOfAPress(form);
  QCOMPARE(text, QStringLiteral("cannot load the font \"Liberation Sans\" (FreeType cannot read "
                                "/nonexistent-morvena/font.ttf, named by MORVENA_FONT); install the package "
                                "fonts-liberation."));
  QVERIFY(!form.LastCompletedRun().has_value());

  // With the font back the same window runs and draws.
  qunsetenv(kFontPathVariable);
  QTRY_VERIFY(form.isActiveWindow());
  QCOMPARE(BoxTextOfAPress(form), QString());
  QVERIFY(form.LastCompletedRun().has_value());
  QVERIFY(HasColorNear(*form.PlotCanvas, kRedTraceStart, clRed));
}

void TWindowFailuresTest::AFieldTakesTextOfAnyLength() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  // 40,000 zeros, then 100: the length 100 cm, as the same text reads anywhere.
  const QString length = QString(40000, QLatin1Char('0')) + QStringLiteral("100");
  form.Edit4->setText(length);
  QCOMPARE(form.Edit4->text().size(), length.size());
  form.Edit4->selectAll();
  form.Edit4->copy();
  form.Edit4->clear();
  form.Edit4->paste();
  QCOMPARE(form.Edit4->text(), length);

  QCOMPARE(BoxTextOfAPress(form), QString());
  QVERIFY(form.LastCompletedRun().has_value());
  QCOMPARE(form.LastCompletedRun()->params.l, 1.0);
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_failures", morvena::TWindowFailuresTest)
#include "window_failures_test.moc"
