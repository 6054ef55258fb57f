// The window and its companion windows through the presses every front end
// is held to (the initial run, a step of 0, m1 = 0, a step beyond the stable
// limit, one whose picture faults, masses of opposite signs, a start at
// rest), pressed with the button: after each, the analysis window's words
// and plots (or the sentences in their place) and the motion window's note
// are the press oracle's, worked out apart from the session.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "app/analysis_actions.h"
#include "app/analysis_plot_view.h"
#include "app/analysis_window.h"
#include "app/form1.h"
#include "app/motion_window.h"
#include "app/tests/window_test_main.h"
#include "app/tests/window_test_support.h"
#include "session/tests/press_oracle.h"

namespace morvena {

using namespace testing;  // the window tests' own helpers (window_test_support.h)
namespace {

// Opens a companion window from the surface's menu, as a user does.
template <class TWindow>
TWindow* Open(TForm1& form, const char* action, const char* window) {
  for (QAction* item : form.PlotMenu()->actions()) {
    if (item->objectName() == QLatin1String(action)) item->trigger();
  }
  return form.findChild<TWindow*>(QLatin1String(window));
}

// Presses the button with the texts in the fields, answering the error box
// of a press that fails.
void PressTheButton(TForm1& form, const TFieldTexts& texts) {
  TypeInto(form, texts);
  WhenBoxOpens(&form, [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  form.Button1->click();
}

std::vector<TFigure> RowsOf(const QTableWidget& table) {
  std::vector<TFigure> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    rows.push_back({table.item(row, 0)->text().toStdString(), table.item(row, 1)->text().toStdString(),
                    table.item(row, 0)->data(Qt::AccessibleDescriptionRole).toString().toStdString()});
  }
  return rows;
}

bool SamePicture(const TImageCanvas& a, const TImageCanvas& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

}  // namespace

class TWindowReplayTest : public QObject {
  Q_OBJECT

 private slots:
  void TheFrontEndsPressesShowTheOraclesAnalysisAndMotionNote();
};

void TWindowReplayTest::TheFrontEndsPressesShowTheOraclesAnalysisAndMotionNote() {
  TForm1 form;
  InstallAnalysisActions(form);
  TMotionWindow* const motion = &InstallMotionWindow(form).Window();
  QVERIFY(ShowActive(form));
  auto* const analysis = Open<TAnalysisWindow>(form, "AnalysisAction", "AnalysisWindow");
  QVERIFY(analysis != nullptr);
  Open<TMotionWindow>(form, "MotionAction", "MotionWindow");
  QVERIFY(QTest::qWaitForWindowExposed(analysis));
  QVERIFY(QTest::qWaitForWindowExposed(motion));

  const std::vector<TFieldTexts> presses = FrontEndPresses();
  const std::vector<TOraclePress> expected = ReplayPresses(presses);
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const QByteArray press = QByteArray("press ") + QByteArray::number(static_cast<int>(i + 1));
    PressTheButton(form, presses[i]);
    const TOraclePress& oracle = expected[i];
    QVERIFY2(SamePicture(*form.PlotCanvas, oracle.surface), press);

    QCOMPARE(analysis->Status()->text().toStdString(), oracle.analysis.heading);
    QVERIFY2(RowsOf(*analysis->Figures()) == oracle.analysis.figures, press);
    QCOMPARE(analysis->Remarks()->text().toStdString(), oracle.analysis.remarks);
    QCOMPARE(analysis->NoPlotsNote()->isVisible(), !oracle.analysis.noPlots.empty());
    if (!oracle.analysis.noPlots.empty()) {
      QCOMPARE(analysis->NoPlotsNote()->text().toStdString(), oracle.analysis.noPlots);
    }
    const TImageCanvas* const plots[] = {&analysis->EnergyDriftPicture(), &analysis->DeviationPicture(),
                                         &analysis->EnergySharesPicture(), &analysis->ModeSwingsPicture()};
    for (int which = 0; which < kAnalysisPlotCount; ++which) {
      QVERIFY2(SamePicture(*plots[which], oracle.analysisPlots[static_cast<std::size_t>(which)]),
               press + " plot " + QByteArray::number(which));
    }
    // Each plot drawn, or a sentence in its place; no table without figures.
    for (int which = 0; which < kAnalysisPlotCount; ++which) {
      const auto plot = static_cast<TAnalysisPlot>(which);
      const TAnalysisPlotContent& content = oracle.analysis.plots[static_cast<std::size_t>(which)];
      const bool shown = oracle.analysis.noPlots.empty();
      QCOMPARE(analysis->PlotView(plot)->isVisible(), shown && content.note.empty());
      QCOMPARE(analysis->PlotNote(plot)->isVisible(), shown && !content.note.empty());
      QCOMPARE(analysis->PlotNote(plot)->text().toStdString(), content.note);
      QCOMPARE(analysis->PlotCaption(plot)->text().toStdString(), content.caption);
    }
    QCOMPARE(analysis->Figures()->isVisible(), !oracle.analysis.figures.empty());

    QCOMPARE(motion->NoteText().toStdString(), oracle.motionNote);
    QCOMPARE(motion->Note()->text().isEmpty(), oracle.motionNote.empty());
  }
}

}  // namespace morvena

MORVENA_WINDOW_TEST("window_replay", morvena::TWindowReplayTest)
#include "window_replay_test.moc"
