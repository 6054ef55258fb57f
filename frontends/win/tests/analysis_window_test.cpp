// The analysis and motion windows through the presses every front end is
// held to (the initial run, a step of 0, m1 = 0, a step beyond the stable
// limit, one whose picture faults, masses of opposite signs, a start at
// rest), pressed with the button: after each, the analysis window's words,
// table and plots (or the sentences in their place), drawn and on the
// screen, what a screen reader is told of them, and the motion window's
// note are the press oracle's, worked out apart from the session. And the
// analysis window by keyboard: the table's keys, copying it, Escape.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "session/tests/press_oracle.h"
#include "win/analysis_window.h"
#include "win/form1.h"
#include "win/motion_window.h"
#include "win/opened_windows.h"
#include "win/plot_menu.h"
#include "win/table_view.h"
#include "win/tests/window_driver.h"
#include "win/wide_text.h"

namespace morvena::win {
namespace {

using namespace testing;

std::string ClipboardText() {
  std::string text;
  if (::OpenClipboard(nullptr) == FALSE) return text;
  if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    text = Utf8Of(static_cast<const wchar_t*>(::GlobalLock(data)));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

class AnalysisWindow : public ::testing::Test {
 protected:
  void SetUp() override { ShowAndActivate(form_); }
  void TearDown() override { SettleInput(form_); }

  // Opens it from the menu by its letter, as a user does.
  TAnalysisWindow& OpenFromTheMenu() {
    const bool opened = ChooseFromMenu(form_, 'A', [&] {
      return form_.Windows().Analysis() != nullptr && ::GetForegroundWindow() == form_.Windows().Analysis()->Handle();
    });
    if (!opened) throw std::runtime_error("Analysis did not open from the menu");
    return *form_.Windows().Analysis();
  }

  TForm1 form_{::GetModuleHandleW(nullptr)};
};

TEST_F(AnalysisWindow, TheFrontEndsPressesShowTheOraclesAnalysisAndMotionNote) {
  form_.Windows().OpenMotion();
  TMotionWindow& motion = *form_.Windows().Motion();
  TAnalysisWindow& analysis = OpenFromTheMenu();
  // Large enough for all of it on the screen, over the form and the motion.
  ::SetWindowPos(analysis.Handle(), HWND_TOP, 0, 0, 1280, 1000, 0);

  const std::vector<TFieldTexts> presses = morvena::testing::FrontEndPresses();
  const std::vector<morvena::testing::TOraclePress> expected = morvena::testing::ReplayPresses(presses);
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    const std::wstring box = PressWith(form_, presses[i]);
    const morvena::testing::TOraclePress& oracle = expected[i];
    EXPECT_EQ(Utf8Of(box), oracle.outcome == "ok" ? "" : oracle.outcome);
    const TAnalysisContent& content = oracle.analysis;

    EXPECT_EQ(TextOf(analysis.Status()), content.heading);
    EXPECT_EQ(SpokenOf(analysis.Status()).name, WideOf(content.heading)) << "read as the static it is";
    // The table's rows, and what each means below it when it is chosen.
    const HWND table = analysis.Figures();
    EXPECT_EQ(Shown(table), !content.figures.empty());
    ASSERT_EQ(static_cast<std::size_t>(RowCount(table)), content.figures.size());
    for (std::size_t row = 0; row < content.figures.size(); ++row) {
      const TFigure& figure = content.figures[row];
      EXPECT_EQ(CellText(table, static_cast<int>(row), 0), figure.name);
      EXPECT_EQ(CellText(table, static_cast<int>(row), 1), figure.value);
      FocusRow(table, static_cast<int>(row));
      EXPECT_EQ(TextOf(analysis.Meaning()), figure.name + ": " + figure.meaning);
    }
    EXPECT_EQ(TextOf(analysis.Remarks()), content.remarks);
    EXPECT_EQ(Shown(analysis.Remarks()), !content.remarks.empty());
    EXPECT_EQ(Shown(analysis.NoPlotsNote()), !content.noPlots.empty());
    EXPECT_EQ(TextOf(analysis.NoPlotsNote()), content.noPlots);

    // Each plot drawn and shown, or a sentence in its place.
    for (int which = 0; which < kAnalysisPlotCount; ++which) {
      SCOPED_TRACE("plot " + std::to_string(which));
      const auto plot = static_cast<TAnalysisPlot>(which);
      const TAnalysisPlotContent& shown = content.plots[static_cast<std::size_t>(which)];
      const bool plots = content.noPlots.empty();
      EXPECT_EQ(TextOf(analysis.PlotCaption(plot)), shown.caption);
      EXPECT_EQ(Shown(analysis.PlotCaption(plot)), plots);
      EXPECT_EQ(TextOf(analysis.PlotNote(plot)), shown.note);
      EXPECT_EQ(Shown(analysis.PlotNote(plot)), plots && !shown.note.empty());
      EXPECT_EQ(Shown(analysis.PlotView(plot)), plots && shown.note.empty());
      const TImageCanvas& picture = oracle.analysisPlots[static_cast<std::size_t>(which)];
      EXPECT_TRUE(PixelsOf(analysis.PlotPicture(plot)) == PixelsOf(picture)) << "drawn";
      if (Shown(analysis.PlotView(plot))) {
        EXPECT_TRUE(PumpUntil(form_, [&] { return PixelsOnScreen(analysis.PlotView(plot)) == PixelsOf(picture); }))
            << "on the screen";
      }
      // A chart named by its caption and described in words.
      const TSpoken spoken = SpokenOf(analysis.PlotView(plot));
      EXPECT_EQ(spoken.role, ROLE_SYSTEM_CHART);
      EXPECT_EQ(spoken.name, WideOf(shown.caption));
      EXPECT_EQ(spoken.description, WideOf(shown.description));
    }

    EXPECT_EQ(motion.NoteText(), oracle.motionNote);
    EXPECT_EQ(TextOf(motion.Note()).empty(), oracle.motionNote.empty()) << "the strip shows it";
    if (!oracle.motionNote.empty()) {
      EXPECT_EQ(SpokenOf(motion.Note()).name, WideOf(oracle.motionNote)) << "all of it";
    }
  }
}

TEST_F(AnalysisWindow, IsUsedByTheKeysAndCopiesItsTable) {
  PressWith(form_, InitialFieldTexts());
  TAnalysisWindow& analysis = OpenFromTheMenu();
  const HWND table = analysis.Figures();
  const std::vector<TFigure> figures = form_.Session().Analysis().figures;
  ASSERT_GT(figures.size(), 2u);
  ASSERT_TRUE(PumpUntil(form_, [&] { return ::GetFocus() == table; })) << "the keys are not in the table";
  EXPECT_EQ(TextOf(analysis.Meaning()), figures[0].name + ": " + figures[0].meaning);
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil(form_, [&] { return TextOf(analysis.Meaning()) == figures[1].name + ": " + figures[1].meaning; }))
      << "Down did not choose the next figure";

  // Ctrl+C copies the chosen row; Ctrl+A, then Ctrl+C, all of them.
  ::OpenClipboard(nullptr);
  ::EmptyClipboard();
  ::CloseClipboard();
  PressKey('C', false, true);
  EXPECT_TRUE(PumpUntil(form_, [&] { return ClipboardText() == FigureRowsText({figures[1]}); })) << ClipboardText();
  PressKey('A', false, true);
  PressKey('C', false, true);
  EXPECT_TRUE(PumpUntil(form_, [&] { return ClipboardText() == FigureRowsText(figures); })) << ClipboardText();

  // Escape closes it; the menu opens it again where it was.
  RECT before{};
  ::GetWindowRect(analysis.Handle(), &before);
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil(form_, [&] { return !Shown(analysis.Handle()); })) << "Escape did not close it";
  OpenFromTheMenu();
  RECT after{};
  ::GetWindowRect(analysis.Handle(), &after);
  EXPECT_TRUE(Same(before, after)) << Describe(before) << " then " << Describe(after);
}

TEST_F(AnalysisWindow, OpensBesideTheFormClearOfItsPlot) {
  PressWith(form_, InitialFieldTexts());
  const TAnalysisWindow& analysis = OpenFromTheMenu();
  RECT window{};
  ::GetWindowRect(analysis.Handle(), &window);
  RECT surface{};
  ::GetWindowRect(form_.Image1(), &surface);
  RECT both{};
  EXPECT_FALSE(::IntersectRect(&both, &window, &surface)) << "it covers the plot: " << Describe(window);
  RECT screen{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  EXPECT_TRUE(::IntersectRect(&both, &window, &screen) && Same(both, window)) << "off the screen: " << Describe(window);
}

}  // namespace
}  // namespace morvena::win
