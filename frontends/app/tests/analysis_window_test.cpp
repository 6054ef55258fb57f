// The analysis feature in the window: its two items in the surface's context
// menu, the analysis window following the runs, and the exact solution on the
// main plot, checked against morvena-cli's pictures of the same fields.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>
#include <cstdint>
#include <vector>

#include "app/analysis_actions.h"
#include "app/analysis_plot_view.h"
#include "app/analysis_window.h"
#include "app/form1.h"
#include "app/image_view.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "canvas/png/png_reader.h"
#include "model/fault.h"
#include "plot/result_drawing.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

QAction* ActionNamed(const TForm1& form, const char* objectName) {
  for (QAction* action : form.PlotMenu()->actions()) {
    if (action->objectName() == QLatin1String(objectName)) return action;
  }
  return nullptr;
}

TAnalysisWindow* OpenAnalysisWindow(const TForm1& form) {
  return form.findChild<TAnalysisWindow*>(QStringLiteral("AnalysisWindow"));
}

QString ValueOf(const QTableWidget& table, const QString& figure) {
  for (int row = 0; row < table.rowCount(); ++row) {
    if (table.item(row, 0)->text() == figure) return table.item(row, 1)->text();
  }
  return QStringLiteral("missing");
}

bool HasColor(const TImageCanvas& canvas, TColor color) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.PixelAt(x, y) == color) return true;
    }
  }
  return false;
}

// The picture morvena-cli draws of the window's current fields, with
// `extra` options, as the surface's 0xFFRRGGBB words.
std::vector<std::uint32_t> CliPicture(const TForm1& form, const QStringList& extra) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("plot.png"));
  QStringList args{QStringLiteral("--png"), path};
  const auto fields = form.Fields();
  for (int i = 0; i < kFieldCount; ++i) {
    args << QStringLiteral("--%1=%2")
                .arg(QString::fromUtf8(FieldName(static_cast<TField>(i)).data()), fields[static_cast<std::size_t>(i)]->text());
  }
  args << extra;
  if (QProcess::execute(QStringLiteral(MORVENA_CLI_PATH), args) != 0) return {};
  return ReadPng(path.toStdString()).pixels;
}

std::vector<std::uint32_t> SurfaceOf(const TForm1& form) {
  const TImageCanvas& canvas = *form.PlotCanvas;
  return {canvas.Bits(), canvas.Bits() + canvas.Width() * canvas.Height()};
}

}  // namespace

class TAnalysisWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void MenuOffersBothItemsAndOpensTheWindowFromTheKeyboard();
  void WindowFollowsCompletedAndFaultedRuns();
  void ExactSolutionOnTheSurfaceIsMorvenaClisPicture();
  void AfterAFaultTheToggleKeepsThePictureAndThePenColour();
  void ModeSwingsFollowTheExactSolutionSwitch();
  void TheTableTellsWhatEachFigureMeansAndCopiesWhole();
};

void TAnalysisWindowTest::MenuOffersBothItemsAndOpensTheWindowFromTheKeyboard() {
  TForm1 form;
  InstallAnalysisActions(form);
  QVERIFY(ShowActive(form));

  QAction* const analysis = ActionNamed(form, "AnalysisAction");
  QAction* const exact = ActionNamed(form, "ShowExactSolutionAction");
  QVERIFY(analysis != nullptr);
  QVERIFY(exact != nullptr);
  QCOMPARE(analysis->text(), QStringLiteral("&Analysis…"));
  QCOMPARE(exact->text(), QStringLiteral("&Show exact solution"));
  QVERIFY(exact->isCheckable());
  QVERIFY(!exact->isChecked());
  QVERIFY(!form.DrawOptions().exactSolution);

  form.Button1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  QTRY_VERIFY(form.PlotMenu()->isVisible());
  form.PlotMenu()->setActiveAction(analysis);
  QTest::keyClick(form.PlotMenu(), Qt::Key_Return);
  QTRY_VERIFY(OpenAnalysisWindow(form) != nullptr);
  TAnalysisWindow* const window = OpenAnalysisWindow(form);
  QTRY_VERIFY(window->isVisible());
  QVERIFY(window->isWindow());
  QVERIFY(!window->isModal());
  QVERIFY(window->Status()->text().startsWith(QStringLiteral("No run has completed yet")));
  QCOMPARE(window->Figures()->rowCount(), 0);
  // No empty table and no blank frames before any press, but a sentence.
  QTRY_VERIFY(window->NoPlotsNote()->isVisible());
  QVERIFY(!window->Figures()->isVisible());
  QCOMPARE(window->NoPlotsNote()->text(), QStringLiteral("The plots of a run appear here once it has completed."));
  QVERIFY(!window->PlotView(TAnalysisPlot::kModeSwings)->isVisible());
  QVERIFY(!window->PlotCaption(TAnalysisPlot::kModeSwings)->isVisible());
  // Nothing on the main surface changed, and the main window still runs.
  QVERIFY(SurfaceIsAllWhite(*form.PlotCanvas));

  // Opening it again raises the same window.
  analysis->trigger();
  QCOMPARE(form.findChildren<TAnalysisWindow*>().size(), qsizetype{1});
}

void TAnalysisWindowTest::WindowFollowsCompletedAndFaultedRuns() {
  TForm1 form;
  InstallAnalysisActions(form);
  QVERIFY(ShowActive(form));
  form.Button1Click();
  ActionNamed(form, "AnalysisAction")->trigger();
  TAnalysisWindow* const window = OpenAnalysisWindow(form);
  QVERIFY(window != nullptr);

  // Opened after a run, it shows that run.
  QCOMPARE(ValueOf(*window->Figures(), QString::fromUtf8("Largest stable step \u0394tmax")), QStringLiteral("365.1 ms"));
  QCOMPARE(ValueOf(*window->Figures(), QStringLiteral("Beat period Tb")), QStringLiteral("2.714 s"));
  QCOMPARE(ValueOf(*window->Figures(), QStringLiteral("Mode 1 amplitude A1")), QStringLiteral("2.5 cm"));
  QCOMPARE(ValueOf(*window->Figures(), QString::fromUtf8("Mode 2 phase \u03c62")), QStringLiteral("0 rad"));
  QVERIFY(HasColor(window->EnergyDriftPicture(), kFirstTraceColor));
  QVERIFY(HasColor(window->DeviationPicture(), kFirstTraceColor));
  QVERIFY(HasColor(window->DeviationPicture(), kSecondTraceColor));
  for (const TColor color : {kFirstTraceColor, kSecondTraceColor, kSpringTraceColor}) {
    QVERIFY(HasColor(window->EnergySharesPicture(), color));
  }
  QVERIFY(window->Remarks()->text().isEmpty());
  // Each view shows its canvas's own pixels, as the main window's surface does.
  const std::pair<const char*, const TImageCanvas*> views[] = {{"EnergyPlot", &window->EnergyDriftPicture()},
                                                               {"DeviationPlot", &window->DeviationPicture()},
                                                               {"EnergySharesPlot", &window->EnergySharesPicture()},
                                                               {"ModeSwingsPlot", &window->ModeSwingsPicture()}};
  for (const auto& [name, picture] : views) {
    const auto* view = window->findChild<TImageView*>(QLatin1String(name));
    QVERIFY2(view != nullptr, name);
    QCOMPARE(static_cast<const void*>(view->Picture().constBits()), static_cast<const void*>(picture->Bits()));
  }

  // A table a screen reader reads as one: two named columns, a row a figure.
  QCOMPARE(window->Figures()->columnCount(), 2);
  QCOMPARE(window->Figures()->horizontalHeaderItem(0)->text(), QStringLiteral("Figure"));
  QCOMPARE(window->Figures()->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
  QVERIFY(!window->accessibleName().isEmpty());
  for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
  }

  // It follows the next press: a step beyond the stable limit.
  form.Edit9->setText(QStringLiteral("366"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QTRY_COMPARE(ValueOf(*window->Figures(), QStringLiteral("Stability of the step")), QStringLiteral("unstable"));
  QCOMPARE(ValueOf(*window->Figures(), QStringLiteral("Mode 2 amplitude A2")), QStringLiteral("2.5 cm"));
  QVERIFY(window->Remarks()->text().contains(QStringLiteral("The step is longer than the stable limit of 365.1 ms")));

  // A run whose picture faults is analysed all the same, and the window
  // says why its picture could not be drawn.
  form.Edit9->setText(QStringLiteral("1000"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QVERIFY(window->Status()->text().contains(QStringLiteral("t = 1000, was computed, but its picture could not be "
                                                           "drawn (Invalid floating point operation): the samples "
                                                           "grew past what the plot can place")));
  QCOMPARE(ValueOf(*window->Figures(), QStringLiteral("Stability of the step")), QStringLiteral("unstable"));
  QVERIFY(window->Figures()->isVisible());
  QVERIFY(HasColor(window->EnergySharesPicture(), kFirstTraceColor));
  form.Edit9->setText(QStringLiteral("366"));

  // A run that faults in the model leaves nothing of the earlier one in the
  // window, and it says why: no table, and a sentence in the plots' place.
  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  QCOMPARE(window->Status()->text(),
           QStringLiteral("The last run did not complete (Floating point division by zero), so there is nothing to "
                          "analyse. The length l is 0 cm: the period divides by it."));
  QCOMPARE(window->Figures()->rowCount(), 0);
  QVERIFY(!window->Figures()->isVisible());
  QVERIFY(window->NoPlotsNote()->isVisible());
  QVERIFY(!window->PlotView(TAnalysisPlot::kEnergyDrift)->isVisible());
  QVERIFY(!HasColor(window->EnergyDriftPicture(), kFirstTraceColor));
  QVERIFY(!HasColor(window->EnergySharesPicture(), kSecondTraceColor));

  form.Edit4->setText(QStringLiteral("100"));
  form.Button1Click();
  QVERIFY(window->Figures()->rowCount() > 0);

  // Closing it and opening it again gives a fresh window on the last run.
  window->close();
  QTRY_VERIFY(OpenAnalysisWindow(form) == nullptr);
  ActionNamed(form, "AnalysisAction")->trigger();
  QCOMPARE(ValueOf(*OpenAnalysisWindow(form)->Figures(), QStringLiteral("Stability of the step")), QStringLiteral("unstable"));
}

void TAnalysisWindowTest::ExactSolutionOnTheSurfaceIsMorvenaClisPicture() {
  TForm1 form;
  InstallAnalysisActions(form);
  QVERIFY(ShowActive(form));
  QAction* const exact = ActionNamed(form, "ShowExactSolutionAction");
  form.Edit9->setText(QStringLiteral("366"));

  // Toggling before any run draws nothing.
  exact->setChecked(true);
  QVERIFY(SurfaceIsAllWhite(*form.PlotCanvas));
  form.Button1Click();
  const std::vector<std::uint32_t> withExact = CliPicture(form, {QStringLiteral("--exact")});
  QVERIFY(!withExact.empty());
  QVERIFY(SurfaceOf(form) == withExact);
  QVERIFY(HasColor(*form.PlotCanvas, kExactRed));

  // Off: the plain picture at once, pixel for pixel.
  exact->setChecked(false);
  const std::vector<std::uint32_t> plain = CliPicture(form, {});
  QVERIFY(SurfaceOf(form) == plain);
  QVERIFY(plain != withExact);
  // On again redraws the same run with it.
  exact->setChecked(true);
  QVERIFY(SurfaceOf(form) == withExact);
  QCOMPARE(form.PlotCanvas->Pen(), (TPen{clBlack, TPenStyle::psSolid, 1}));

  // Later presses draw it too. Outside the frame the earlier run's dots
  // stay, as they do without the exact solution; inside, the picture is the
  // command line's.
  form.Edit9->setText(QStringLiteral("100"));
  form.Edit7->setText(QStringLiteral("-3"));
  form.Button1Click();
  const std::vector<std::uint32_t> later = CliPicture(form, {QStringLiteral("--exact")});
  const std::vector<std::uint32_t> surface = SurfaceOf(form);
  QCOMPARE(later.size(), surface.size());
  for (int y = 21; y < 379; ++y) {
    for (int x = 21; x < 379; ++x) {
      const auto i = static_cast<std::size_t>(y * 400 + x);
      QVERIFY2(surface[i] == later[i], qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
  }
}

void TAnalysisWindowTest::AfterAFaultTheToggleKeepsThePictureAndThePenColour() {
  TForm1 form;
  InstallAnalysisActions(form);
  QVERIFY(ShowActive(form));
  QAction* const exact = ActionNamed(form, "ShowExactSolutionAction");
  form.Button1Click();

  // A step of 1000 ms faults in the red trace and leaves the pen red.
  form.Edit9->setText(QStringLiteral("1000"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  const std::vector<std::uint32_t> faulted = SurfaceOf(form);
  exact->setChecked(true);
  QVERIFY(SurfaceOf(form) == faulted);
  QCOMPARE(form.PlotCanvas->Pen().color, clRed);

  // The next run frames in red, as without the exact solution, then ends black.
  form.Edit9->setText(QStringLiteral("100"));
  form.Button1Click();
  QCOMPARE(form.PlotCanvas->PixelAt(379, 100), clRed);
  QCOMPARE(form.PlotCanvas->Pen().color, clBlack);
  QVERIFY(HasColor(*form.PlotCanvas, kExactGreen));
}

void TAnalysisWindowTest::ModeSwingsFollowTheExactSolutionSwitch() {
  TForm1 form;
  InstallAnalysisActions(form);
  QVERIFY(ShowActive(form));
  form.Button1Click();
  ActionNamed(form, "AnalysisAction")->trigger();
  TAnalysisWindow* const window = OpenAnalysisWindow(form);
  QVERIFY(window != nullptr);
  QCOMPARE(window->ModeSwingsPlot().yTitle, std::string("mode coordinates, cm"));
  QVERIFY(HasColor(window->ModeSwingsPicture(), kFirstModeColor));
  QVERIFY(HasColor(window->ModeSwingsPicture(), kSecondModeColor));
  QVERIFY(!HasColor(window->ModeSwingsPicture(), kFirstModeExactColor));

  QAction* const exact = ActionNamed(form, "ShowExactSolutionAction");
  exact->trigger();
  QVERIFY(HasColor(window->ModeSwingsPicture(), kFirstModeExactColor));
  QVERIFY(HasColor(window->ModeSwingsPicture(), kSecondModeExactColor));
  exact->trigger();
  QVERIFY(!HasColor(window->ModeSwingsPicture(), kSecondModeExactColor));

  // Without modes (m2 = -m1) the plot has no lines, and after a fault nothing.
  form.Edit3->setText(QStringLiteral("-1000"));
  form.Button1Click();
  QVERIFY(!HasColor(window->ModeSwingsPicture(), kFirstModeColor));
  form.Edit4->setText(QStringLiteral("0"));
  QVERIFY_THROWS_EXCEPTION(TFloatingPointFault, form.Button1Click());
  exact->trigger();
  QVERIFY(SurfaceIsAllWhite(window->ModeSwingsPicture()));
}

void TAnalysisWindowTest::TheTableTellsWhatEachFigureMeansAndCopiesWhole() {
  TForm1 form;
  InstallAnalysisActions(form);
  QVERIFY(ShowActive(form));
  form.Button1Click();
  ActionNamed(form, "AnalysisAction")->trigger();
  TAnalysisWindow* const window = OpenAnalysisWindow(form);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(window));
  const TAnalysisContent content = form.Session().Analysis();
  QTableWidget* const table = window->Figures();

  // The figure current in the table says what it means below it, and each
  // tells it where the pointer rests on it.
  QCOMPARE(window->Meaning()->text().toStdString(), content.figures[0].name + ": " + content.figures[0].meaning);
  table->setFocus();
  table->setCurrentCell(2, 0);
  QCOMPARE(window->Meaning()->text().toStdString(), content.figures[2].name + ": " + content.figures[2].meaning);
  QCOMPARE(table->item(5, 1)->toolTip().toStdString(), content.figures[5].meaning);

  // Ctrl+A then Ctrl+C: the whole table as text, a figure a line.
  QApplication::clipboard()->clear();
  QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text().toStdString(), FigureRowsText(content.figures));
  // One row clicked copies that row under the headings.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(8, 1)).center());
  QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Figure\tValue\nBeat period Tb\t2.714 s\n"));
}

}  // namespace morvena

MORVENA_WINDOW_TEST("analysis_window", morvena::TAnalysisWindowTest)
#include "analysis_window_test.moc"
