// The keyboard and the mouse on the form, through the system's input queue:
// where the focus goes first, the tab order both ways, a field's text
// selected when Tab reaches it and not when it is clicked, Enter in a field
// and Escape starting nothing, Space and Enter on the button each starting a
// run.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "win/form1.h"
#include "win/tests/window_driver.h"

namespace morvena::win {
namespace {

using namespace testing;

// The tab order, from the first control on, once round.
const char* const kTabOrder[] = {"Edit1", "Edit4", "Button1", "Edit5", "Edit6",
                                 "Edit7", "Edit8", "Edit9",   "Edit2", "Edit3"};

std::pair<DWORD, DWORD> Selection(HWND field) {
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

class FormKeys : public ::testing::Test {
 protected:
  void SetUp() override { ShowAndActivate(form_); }
  void TearDown() override { SettleInput(form_); }

  // Presses a key and waits until the focus is in `name`.
  void FocusMovesTo(WORD key, bool shift, const char* name) {
    PressKey(key, shift);
    EXPECT_TRUE(PumpUntil(form_, [&] { return ::GetFocus() == form_.Control(name); }))
        << "the focus did not reach " << name;
  }

  // Types a letter into the focused field and waits for it to show: every
  // key before it has then been handled too.
  void TypeMarkerInto(const char* name) {
    const std::string before = TextOf(form_.Control(name));
    PressKey('Q');
    ASSERT_TRUE(PumpUntil(form_, [&] { return TextOf(form_.Control(name)) != before; }));
  }

  TForm1 form_{::GetModuleHandleW(nullptr)};
};

TEST_F(FormKeys, TheFirstActivationPutsTheFocusInEdit1WithItsTextSelected) {
  EXPECT_EQ(::GetFocus(), form_.Control("Edit1"));
  EXPECT_EQ(Selection(form_.Control("Edit1")), std::make_pair(DWORD{0}, DWORD{2}));
}

TEST_F(FormKeys, TabWalksTheTabOrderAndWrapsAndShiftTabWalksItBack) {
  for (std::size_t i = 1; i <= std::size(kTabOrder); ++i) {
    FocusMovesTo(VK_TAB, false, kTabOrder[i % std::size(kTabOrder)]);
  }
  for (std::size_t i = std::size(kTabOrder); i > 0; --i) FocusMovesTo(VK_TAB, true, kTabOrder[i - 1]);
  FocusMovesTo(VK_TAB, true, "Edit3");
}

TEST_F(FormKeys, AFieldReachedByTabHasItsTextSelectedAndAClickedOneDoesNot) {
  FocusMovesTo(VK_TAB, false, "Edit4");
  EXPECT_EQ(Selection(form_.Control("Edit4")), std::make_pair(DWORD{0}, DWORD{3}));

  const HWND clicked = form_.Control("Edit2");
  ClickAt(CentreOnScreen(clicked));
  ASSERT_TRUE(PumpUntil(form_, [&] { return ::GetFocus() == clicked; }));
  const auto [start, end] = Selection(clicked);
  EXPECT_EQ(start, end) << "a click selected the text";
}

TEST_F(FormKeys, EnterInAFieldAndEscapeStartNothing) {
  for (const char* name : {"Edit1", "Edit3"}) {
    ::SetFocus(form_.Control(name));
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    TypeMarkerInto(name);
  }
  EXPECT_FALSE(form_.Session().Presses().LastPress().has_value()) << "a key in a field ran the model";
  EXPECT_TRUE(::IsWindowVisible(form_.Handle()));
}

TEST_F(FormKeys, SpaceAndEnterOnTheButtonEachStartARun) {
  FocusMovesTo(VK_TAB, false, "Edit4");
  FocusMovesTo(VK_TAB, false, "Button1");
  PressKey(VK_SPACE);
  ASSERT_TRUE(PumpUntil(form_, [&] { return form_.Session().Presses().LastPress().has_value(); })) << "Space ran nothing";

  // A second run, told apart from the first by its time step.
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(TField::t)] = "366";
  form_.FillFields(texts);
  PressKey(VK_RETURN);
  EXPECT_TRUE(PumpUntil(form_, [&] { return form_.Session().Presses().LastPress()->texts == texts; })) << "Enter ran nothing";
  EXPECT_EQ(::GetFocus(), form_.Button1());
}

}  // namespace
}  // namespace morvena::win
