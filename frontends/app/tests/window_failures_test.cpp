// Texts no window would expect: read as written, and the window goes on.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "app/form1.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"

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
  void AFieldTakesTextOfAnyLength();
};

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
