// The motion window by its keys, on a clock the test drives: play and
// pause, a sample back and forward, back to the start, faster and slower,
// the exact motion, Escape; what it paints is the session's picture, and
// its note, its picture and its controls keep out of each other's way. And
// Help: the glossary, by keyboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/summary.h"
#include "motion/motion_picture.h"
#include "motion/tests/driven_clock.h"
#include "session/analysis_content.h"
#include "win/form1.h"
#include "win/help_window.h"
#include "win/motion_window.h"
#include "win/opened_windows.h"
#include "win/table_view.h"
#include "win/tests/window_driver.h"

namespace morvena::win {
namespace {

using namespace testing;

// Packs a colour as PixelsOnScreen gives a pixel, with the top byte at FF, so that whole words can
// be compared: red 0, green 0, blue 255 becomes 0xFF0000FF. Each part is widened to 32 bits before
// it is shifted.
std::uint32_t Word(TPictureColour colour) {
  return 0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

// One pixel of exactly this colour is enough; a shade blended with its surroundings does not
// count.
bool Shows(HWND window, TPictureColour colour) {
  const std::vector<std::uint32_t> pixels = PixelsOnScreen(window);
  return std::find(pixels.begin(), pixels.end(), Word(colour)) != pixels.end();
}

// Screen coordinates give rectangles of different windows a common origin, so they can be compared
// with each other.
RECT RectOnScreen(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

// Right and bottom edges lie outside a RECT, so two that only touch are apart: one from 0 to 10
// and one from 10 to 20 share no pixel.
bool Apart(const RECT& a, const RECT& b) {
  RECT both{};
  return ::IntersectRect(&both, &a, &b) == FALSE;
}

// Each test gets a fresh form whose motion clock follows now_: adding to now_ is the only way a
// test lets motion time pass. now_ is declared before form_ and so outlives it, which the clock in
// the form's session relies on.
class MotionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock goes in before the motion window is opened, so playback is timed by it from its
    // first moment.
    form_.Session().SetMotionClock(std::make_unique<morvena::testing::TDrivenClock>(now_));
    ShowAndActivate(form_);
  }
  void TearDown() override { SettleInput(form_); }

  // Opens it from the menu by the menu key and its letter.
  TMotionWindow& OpenFromTheMenu() {
    const bool opened = ChooseFromMenu(
        form_, 'M',
        [&] {
          // Waiting for the foreground as well as for the window matters because keys from the
          // input queue go to whichever window is active.
          return form_.Windows().Motion() != nullptr &&
                 ::GetForegroundWindow() == form_.Windows().Motion()->Handle();
        },
        TMenuOpener::kMenuKey);
    // An ASSERT macro cannot be used in a function that returns a value, so a failure is thrown
    // and ends the test here.
    if (!opened) throw std::runtime_error("Motion did not open from the menu");
    return *form_.Windows().Motion();
  }

  // Presses a key in the window and pumps until `done` holds.
  bool Key(WORD key, const std::function<bool()>& done, bool alt = false) {
    PressKey(key, false, false, alt);
    // The key is only queued by PressKey; its effect is there once the messages have been pumped.
    // The result is returned so that each caller can assert it with its own message.
    return PumpUntil(form_, done);
  }

  // Starting away from zero shows that the motion's time counts from its opening: at clock 100 the
  // shown time is 0, at 100.25 it is 0.25.
  double now_ = 100.0;
  TForm1 form_{::GetModuleHandleW(nullptr)};
};

// The steps build on one another: each key starts from the time, speed and play state the one
// before it left.
TEST_F(MotionWindow, IsPlayedByItsKeys) {
  PressWith(form_, InitialFieldTexts());
  TMotionWindow& motion = OpenFromTheMenu();
  const TMotionSession& session = form_.Session().Motion();
  EXPECT_TRUE(session.Playback().Playing()) << "opened, it plays from the start";
  EXPECT_TRUE(motion.Repainting());
  EXPECT_EQ(TextOf(motion.PlayButton()), "Pause");
  EXPECT_EQ(motion.ShownTime(), 0.0);
  now_ += 0.25;
  EXPECT_DOUBLE_EQ(motion.ShownTime(), 0.25);

  ASSERT_TRUE(Key(VK_SPACE, [&] { return !session.Playback().Playing(); })) << "Space did not pause";
  EXPECT_FALSE(motion.Repainting()) << "paused, it repaints nothing";
  EXPECT_EQ(TextOf(motion.PlayButton()), "Play");
  now_ += 1.0;
  EXPECT_DOUBLE_EQ(motion.ShownTime(), 0.25) << "paused, it stands still";
  // The samples are 0.1 s apart.
  ASSERT_TRUE(Key(VK_RIGHT, [&] { return motion.ShownTime() > 0.25; }));
  // From 0.25, between two samples, Right goes to the next sample at 0.3 and not to 0.35.
  // Multiples of 0.1 are not exact in binary, hence the tolerance.
  EXPECT_NEAR(motion.ShownTime(), 0.3, 1e-12);
  ASSERT_TRUE(Key(VK_LEFT, [&] { return motion.ShownTime() < 0.3; }));
  EXPECT_NEAR(motion.ShownTime(), 0.2, 1e-12);
  ASSERT_TRUE(Key(VK_HOME, [&] { return motion.ShownTime() == 0.0; }));

  ASSERT_TRUE(Key(VK_OEM_PLUS, [&] { return session.Playback().Speed() == 2.0; })) << "+ is not faster";
  EXPECT_EQ(TextOf(motion.SpeedShown()), "2\u00d7");
  ASSERT_TRUE(Key(VK_OEM_MINUS, [&] { return session.Playback().Speed() == 1.0; }));
  ASSERT_TRUE(Key(VK_SUBTRACT, [&] { return session.Playback().Speed() == 0.5; })) << "the keypad's - is not slower";
  EXPECT_EQ(TextOf(motion.SpeedShown()), "0.5\u00d7");
  // The slider's position is a step number and not the speed itself: half speed stands at 2.
  EXPECT_EQ(::SendMessageW(motion.SpeedSlider(), TBM_GETPOS, 0, 0), 2);

  ASSERT_TRUE(session.ExactMotionOffered()) << "the initial run has an exact motion";
  ASSERT_TRUE(Key('E', [&] { return session.ExactMotionShown(); })) << "E did not switch the exact motion on";
  EXPECT_EQ(::SendMessageW(motion.ExactMotionBox(), BM_GETCHECK, 0, 0), BST_CHECKED);
  // With Alt held, Windows sends the key as a system key message, a different route to the same
  // switch.
  ASSERT_TRUE(Key('E', [&] { return !session.ExactMotionShown(); }, true)) << "Alt+E did not switch it off";
  EXPECT_EQ(::SendMessageW(motion.ExactMotionBox(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // It plays again before Escape, so that the end of repainting below comes from hiding the window
  // and not from the earlier pause.
  ASSERT_TRUE(Key(VK_SPACE, [&] { return session.Playback().Playing() && motion.Repainting(); }));
  ASSERT_TRUE(Key(VK_ESCAPE, [&] { return !Shown(motion.Handle()); })) << "Escape did not close it";
  EXPECT_FALSE(motion.Repainting()) << "hidden, it repaints nothing";
  // Opened again, it plays from the start.
  now_ += 3.0;
  OpenFromTheMenu();
  EXPECT_EQ(motion.ShownTime(), 0.0);
  EXPECT_TRUE(motion.Repainting());
}

TEST_F(MotionWindow, PaintsTheSessionsPictureOfTheRun) {
  TMotionWindow& motion = OpenFromTheMenu();
  ::SetWindowPos(motion.Handle(), HWND_TOP, 0, 0, 700, 600, 0);
  // Before a run: the sentence, and no bob.
  const int before = motion.PaintCount();
  // The count is taken after the resize, and one more paint is awaited; without it, a view not
  // painted yet would pass the check for a missing bob.
  ASSERT_TRUE(PumpUntil(form_, [&] { return motion.PaintCount() > before; }));
  EXPECT_FALSE(Shows(motion.View(), kFirstBobColour));
  PressWith(form_, InitialFieldTexts());
  // The motion window is already open during this press, so the new run has to reach its picture
  // without reopening.
  ASSERT_TRUE(PumpUntil(form_, [&] { return Shows(motion.View(), kFirstBobColour) && Shows(motion.View(), kSecondBobColour); }))
      << "the bobs are not painted in their traces' colours";
}

TEST_F(MotionWindow, TheNoteThePictureAndTheControlsKeepOutOfEachOthersWay) {
  PressWith(form_, InitialFieldTexts());
  TFieldTexts zeroMass = InitialFieldTexts();
  zeroMass[static_cast<std::size_t>(TField::m1)] = "0";
  // This press faults on the zero mass after a run that completed, and the note is expected to
  // have text from then on.
  PressWith(form_, zeroMass);
  TMotionWindow& motion = OpenFromTheMenu();
  ASSERT_FALSE(motion.NoteText().empty());
  const SIZE smallest = motion.MinimumSize();
  // The minimum size is where the note, the picture and the controls have the least room, so the
  // same checks are repeated there.
  for (const SIZE size : {SIZE{800, 600}, smallest}) {
    ::SetWindowPos(motion.Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
    SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
    const RECT note = RectOnScreen(motion.Note());
    const RECT view = RectOnScreen(motion.View());
    EXPECT_LE(note.bottom, view.top) << "the note covers the picture";
    for (const HWND control : {motion.PlayButton(), motion.SpeedSlider(), motion.SpeedShown(), motion.ExactMotionBox()}) {
      EXPECT_TRUE(Apart(RectOnScreen(control), view)) << "a control covers the picture: " << TextOf(control);
      EXPECT_TRUE(Apart(RectOnScreen(control), note)) << "a control covers the note: " << TextOf(control);
    }
    // The strip holds two lines of the note; a screen reader hears all of it.
    const std::string strip = TextOf(motion.Note());
    // One line break at most means two lines at most.
    EXPECT_LE(std::count(strip.begin(), strip.end(), '\n'), 1) << strip;
    EXPECT_EQ(SpokenOf(motion.Note()).name, WideOf(motion.NoteText()));
  }
}

TEST(HelpWindow, ShowsTheGlossaryAndIsUsedByTheKeys) {
  TForm1 form{::GetModuleHandleW(nullptr)};
  ShowAndActivate(form);
  ASSERT_TRUE(ChooseFromMenu(form, 'H', [&] {
    return form.Windows().Help() != nullptr && ::GetForegroundWindow() == form.Windows().Help()->Handle();
  })) << "Help did not open from the menu";
  const THelpWindow& help = *form.Windows().Help();
  EXPECT_EQ(TextOf(help.Heading()), GlossaryHeading());
  const std::vector<TGlossaryEntry>& entries = AnalysisGlossary();
  // Asserted before the loop, because every row below is looked up by its index in the glossary.
  ASSERT_EQ(static_cast<std::size_t>(RowCount(help.Glossary())), entries.size());
  for (std::size_t row = 0; row < entries.size(); ++row) {
    EXPECT_EQ(CellText(help.Glossary(), static_cast<int>(row), 0), entries[row].term);
    EXPECT_EQ(CellText(help.Glossary(), static_cast<int>(row), 1), entries[row].unit);
    EXPECT_EQ(CellText(help.Glossary(), static_cast<int>(row), 2), entries[row].meaning);
  }
  // The list must have the focus before Down is pressed. The first entry's meaning is expected to
  // show without any key.
  ASSERT_TRUE(PumpUntil(form, [&] { return ::GetFocus() == help.Glossary(); }));
  EXPECT_EQ(TextOf(help.Meaning()), entries[0].term + ": " + entries[0].meaning);
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil(form, [&] { return TextOf(help.Meaning()) == entries[1].term + ": " + entries[1].meaning; }));
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil(form, [&] { return !Shown(help.Handle()); })) << "Escape did not close it";
  SettleInput(form);
}

}  // namespace
}  // namespace morvena::win
