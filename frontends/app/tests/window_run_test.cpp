// A press of the button: a run that draws, a run that fails and is reported in
// the error box, the window taking over again after the box, and closing.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/error_box.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "canvas/image_canvas.h"
#include "run/tests/field_texts.h"
#include "model/fault.h"
#include "session/tests/press_oracle.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

struct TBoxSeen {
  bool shown = false;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::WindowModality modality = Qt::NonModal;
  qsizetype pressesWhileOpen = -1;
};

// Closes any box a run opens, so that a test expecting none fails instead of
// waiting for ever.
void CloseAnyErrorBox(TForm1& form, bool& opened) {
  WhenBoxOpens(&form, [&opened](QMessageBox& box) {
    opened = true;
    box.button(QMessageBox::Ok)->click();
  });
}

}  // namespace

class TWindowRunTest : public QObject {
  Q_OBJECT

 private slots:
  void ErrorBoxTextEndsWithAFullStop_data();
  void ErrorBoxTextEndsWithAFullStop();
  void ApplicationTitleComesFromTheProgramFile_data();
  void ApplicationTitleComesFromTheProgramFile();
  void RunDrawsBothTracesOnTheSurface();
  void FailedRunIsReportedAndTheWindowTakesOverAgain();
  void EveryPressAnnouncesItsOutcome();
  void ARowOfPressesLeavesTheOraclesPictures();
  void ClosingTheWindowEndsTheProgramWithCodeZero();
};

void TWindowRunTest::ErrorBoxTextEndsWithAFullStop_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");

  // The rule itself is ReportedMessage's, tested with the model's faults;
  // here the box must show its text, both ways.
  QTest::addRow("full stop appended") << "Floating point division by zero" << "Floating point division by zero.";
  QTest::addRow("shown unchanged") << "(three)" << "(three)";
}

void TWindowRunTest::ErrorBoxTextEndsWithAFullStop() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(MakeErrorBox(message.toStdString(), nullptr)->text(), shown);
}

void TWindowRunTest::ApplicationTitleComesFromTheProgramFile_data() {
  QTest::addColumn<QString>("programPath");
  QTest::addColumn<QString>("title");

  QTest::addRow("installed program") << "/usr/bin/morvena" << "morvena";
  QTest::addRow("with an extension") << "/opt/Morvena.bin" << "Morvena";
  QTest::addRow("cut at the first full stop") << "build/MORVENA.Old.bin" << "Morvena";
  QTest::addRow("full stop in a folder only") << "/home/a.b/morvena" << "morvena";
  QTest::addRow("no folder") << "Zk" << "Zk";
}

void TWindowRunTest::ApplicationTitleComesFromTheProgramFile() {
  QFETCH(QString, programPath);
  QFETCH(QString, title);
  QCOMPARE(ApplicationTitle(programPath), title);
}

void TWindowRunTest::RunDrawsBothTracesOnTheSurface() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  bool boxOpened = false;
  CloseAnyErrorBox(form, boxOpened);

  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, CentreInWindow(form, *form.Button1));

  QVERIFY(!boxOpened);
  QVERIFY(HasColorNear(*form.PlotCanvas, kRedTraceStart, clRed));
  QVERIFY(HasColorNear(*form.PlotCanvas, kGreenTraceStart, clGreen));
  // The window shows the surface as drawn.
  QCOMPARE(form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32), form.Image1->Picture());
}

void TWindowRunTest::FailedRunIsReportedAndTheWindowTakesOverAgain() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  form.Edit4->setText(QStringLiteral("0"));  // a length of 0 divides by zero
  QSignalSpy presses(form.Button1, &QPushButton::pressed);
  const QPoint button = CentreInWindow(form, *form.Button1);

  TBoxSeen seen;
  WhenBoxOpens(&form, [&](QMessageBox& box) {
    seen.shown = true;
    seen.text = box.text();
    seen.title = box.windowTitle();
    seen.icon = box.icon();
    seen.buttons = box.standardButtons();
    seen.modality = box.windowModality();
    // While the box is open the window takes no input.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, button);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    seen.pressesWhileOpen = presses.count();
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, button);

  QVERIFY(seen.shown);
  QCOMPARE(seen.text, QStringLiteral("Floating point division by zero."));
  QCOMPARE(seen.title, QStringLiteral("morvena_window_tests"));  // this test program's file name
  QCOMPARE(seen.icon, QMessageBox::Critical);
  QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(seen.modality, Qt::ApplicationModal);
  QCOMPARE(seen.pressesWhileOpen, 1);
  QVERIFY(SurfaceIsAllWhite(*form.PlotCanvas));  // the model failed before anything was drawn

  // The window and the button have the focus again, and Tab goes on from there.
  QTRY_VERIFY(form.isActiveWindow());
  QCOMPARE(QApplication::focusWidget(), form.Button1);
  QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form.Edit5);

  // The next press is a fresh run.
  form.Edit4->setText(QStringLiteral("100"));
  bool boxOpened = false;
  CloseAnyErrorBox(form, boxOpened);
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, button);
  QVERIFY(!boxOpened);
  QCOMPARE(presses.count(), 2);
  QVERIFY(HasColorNear(*form.PlotCanvas, kRedTraceStart, clRed));
  QVERIFY(HasColorNear(*form.PlotCanvas, kGreenTraceStart, clGreen));
}

// What the windows beside the form follow: the last completed run, and a
// signal for each press whichever way it ends.
void TWindowRunTest::EveryPressAnnouncesItsOutcome() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  QSignalSpy completed(&form, &TForm1::RunCompleted);
  QSignalSpy failed(&form, &TForm1::RunFailed);
  QVERIFY(!form.LastCompletedRun());

  form.Button1Click();
  QCOMPARE(completed.count(), 1);
  QVERIFY(form.LastCompletedRun());
  const TRunResult first = *form.LastCompletedRun();
  QCOMPARE(first, ComputeRun(InitialFieldTexts()));
  QCOMPARE(completed.at(0).at(0).value<TRunResult>(), first);

  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QCOMPARE(failed.count(), 1);
  QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Floating point division by zero."));
  QCOMPARE(completed.count(), 1);
  QCOMPARE(*form.LastCompletedRun(), first);  // a failed run keeps the last completed one

  form.Edit4->setText(QStringLiteral("50"));
  form.Button1Click();
  QCOMPARE(completed.count(), 2);
  QCOMPARE(form.LastCompletedRun()->params.l, 0.5);
}

// The surface after each press of a row is what the press oracle works out,
// which states the pen carried from press to press on its own: a fault while
// drawing the red trace leaves its pen, a model fault keeps it, and the next
// run's frame is drawn in it.
void TWindowRunTest::ARowOfPressesLeavesTheOraclesPictures() {
  const std::vector<TFieldTexts> presses = {InitialFieldTexts(), DefaultsWith(TField::t, "1000"),
                                            DefaultsWith(TField::l, "0"), InitialFieldTexts(),
                                            DefaultsWith(TField::x2, "-5")};
  const std::vector<TOraclePress> expected = ReplayPresses(presses);
  TForm1 form;
  QVERIFY(ShowActive(form));
  for (std::size_t i = 0; i < presses.size(); ++i) {
    TypeInto(form, presses[i]);
    QString outcome = QStringLiteral("ok");
    try {
      form.Button1Click();
    } catch (const TFloatingPointFault& fault) {
      outcome = QString::fromStdString(ReportedMessage(fault.what()));
    }
    QCOMPARE(outcome, QString::fromStdString(expected[i].outcome));
    const TImageCanvas& surface = *form.PlotCanvas;
    QVERIFY2(std::equal(surface.Bits(), surface.Bits() + surface.Width() * surface.Height(), expected[i].surface.Bits()),
             qPrintable(QStringLiteral("press %1").arg(i + 1)));
  }
}

void TWindowRunTest::ClosingTheWindowEndsTheProgramWithCodeZero() {
  TForm1 form;
  QVERIFY(ShowActive(form));
  QTimer::singleShot(0, &form, [&form] { form.close(); });
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!form.isVisible());
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_run", morvena::TWindowRunTest)
#include "window_run_test.moc"
