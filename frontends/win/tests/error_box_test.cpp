// The box of a failed run: its text by the full-stop rule, its caption by
// the program file's name, the error icon and one OK button; the window
// takes no input while it is open, and afterwards the control that had the
// focus has it again and the next press starts afresh.

#include <gtest/gtest.h>

#include "session/tests/press_oracle.h"
#include "win/error_box.h"
#include "win/form1.h"
#include "win/tests/window_driver.h"
#include "win/wide_text.h"

namespace morvena::win {
namespace {

using namespace testing;

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstFullStopWithAllButTheFirstCharacterInLowerCase) {
  const struct {
    const wchar_t* path;
    const wchar_t* title;
  } cases[] = {
      {L"C:\\Program Files\\morvena\\morvena.exe", L"morvena"},
      {L"C:\\school\\MORVENA.EXE", L"Morvena"},
      {L"D:/unzipped/Morvena.Window.exe", L"Morvena"},
      {L"\\\\server\\share\\x.y\\program", L"program"},
      {L"pendulums", L"pendulums"},
      {L"C:\\\u00C9COLE.EXE", L"\u00C9cole"},
  };
  for (const auto& c : cases) EXPECT_EQ(ApplicationTitle(c.path), c.title) << Utf8Of(c.path);
}

TEST(FormErrorBox, AZeroMassShowsItsFaultInABoxAndTheNextPressStartsAfresh) {
  TForm1 form(::GetModuleHandleW(nullptr));
  ShowAndActivate(form);
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(TField::m1)] = "0";
  form.FillFields(texts);
  // The button is reached from the keyboard and pressed with Space.
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  ASSERT_TRUE(PumpUntil(form, [&] { return ::GetFocus() == form.Button1(); }));
  {
    TBoxWatcher watcher(form.Handle());
    PressKey(VK_SPACE);
    ASSERT_TRUE(PumpUntil(form, [&] { return watcher.Done(); })) << "no box";
    const TSeenBox& box = watcher.Seen();
    EXPECT_EQ(box.text, L"Floating point division by zero.");
    EXPECT_EQ(box.caption, RunningProgramTitle());
    EXPECT_EQ(box.caption, L"morvena_win_tests") << "this program's file is morvena_win_tests.exe";
    EXPECT_EQ(box.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_TRUE(box.errorIcon);
    EXPECT_FALSE(box.ownerEnabled) << "the window took input under the box";
  }
  EXPECT_TRUE(PumpUntil(form, [&] { return ::IsWindowEnabled(form.Handle()) != FALSE && ::GetFocus() == form.Button1(); }))
      << "the button did not get the focus back";
  EXPECT_FALSE(form.Session().Presses().LastPress()->Completed());

  // The default run after it, pressed with the mouse this time.
  form.FillFields(InitialFieldTexts());
  ClickAt(CentreOnScreen(form.Button1()));
  ASSERT_TRUE(PumpUntil(form, [&] {
    return form.Session().Presses().LastPress()->texts == InitialFieldTexts() && form.Session().Presses().LastPress()->Completed();
  }));
  const std::vector<morvena::testing::TOraclePress> fresh = morvena::testing::ReplayPresses({InitialFieldTexts()});
  EXPECT_TRUE(PixelsOf(form.PlotCanvas()) == PixelsOf(fresh[0].surface));
  SettleInput(form);
}

}  // namespace
}  // namespace morvena::win
