// A thousand presses of the button in one session, a quarter of them failing
// in the model or in the drawing, each failure answered in its error box: the
// window keeps working and its surface ends exactly as the plotting code
// alone draws the same sequence of runs.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <random>

#include "app/form1.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "canvas/image_canvas.h"
#include "model/fault.h"
#include "run/run_pipeline.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)

class TWindowManyRunsTest : public QObject {
  Q_OBJECT

 private slots:
  void AThousandRunsWithFailuresLeaveTheWindowWorking();
};

namespace {

// Field texts for one run: mostly the initial texts with a few fields
// changed, now and then to a value that makes the run fail.
TFieldTexts RandomTexts(std::mt19937& random) {
  TFieldTexts texts = InitialFieldTexts();
  const std::array<const char*, 12> choices = {"0", "-100", "250", "1000", "366", "-3", "$1F", "12.5", "", "7", "15", "2000"};
  std::uniform_int_distribution<std::size_t> field(0, texts.size() - 1);
  std::uniform_int_distribution<std::size_t> choice(0, choices.size() - 1);
  std::uniform_int_distribution<int> changes(0, 2);
  for (int i = changes(random); i > 0; --i) texts[field(random)] = choices[choice(random)];
  return texts;
}

}  // namespace

void TWindowManyRunsTest::AThousandRunsWithFailuresLeaveTheWindowWorking() {
  TForm1 form;
  QVERIFY(ShowActive(form));

  int boxesAnswered = 0;
  QTimer answerer;
  answerer.setInterval(1);
  connect(&answerer, &QTimer::timeout, [&boxesAnswered] {
    if (QMessageBox* box = OpenMessageBox()) {
      ++boxesAnswered;
      box->button(QMessageBox::Ok)->click();
    }
  });
  answerer.start();

  // The same runs drawn by the plotting code alone, on a surface of its own.
  TImageCanvas reference(form.PlotCanvas->Width(), form.PlotCanvas->Height());
  Unit2 plot = Unit2::Following(reference);
  int failures = 0;

  std::mt19937 random(1000);
  for (int run = 0; run < 1000; ++run) {
    const TFieldTexts texts = RandomTexts(random);
    try {
      RunAndDraw(texts, plot, reference);
    } catch (const TFloatingPointFault&) {
      ++failures;
    }
    TypeInto(form, texts);
    form.Button1->click();
    QCOMPARE(boxesAnswered, failures);
  }
  QVERIFY(failures > 100);

  QVERIFY(std::equal(reference.Bits(), reference.Bits() + reference.Width() * reference.Height(),
                     form.PlotCanvas->Bits()));
  TypeInto(form, InitialFieldTexts());
  form.Button1->click();
  QVERIFY(HasColorNear(*form.PlotCanvas, kRedTraceStart, clRed));
  QVERIFY(HasColorNear(*form.PlotCanvas, kGreenTraceStart, clGreen));
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_many_runs", morvena::TWindowManyRunsTest)
#include "window_many_runs_test.moc"
