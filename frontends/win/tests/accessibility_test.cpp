// What a screen reader is told, asked as a screen reader asks (the
// accessible object of each window): the fields named by their caption and
// unit and described by what they hold, the button by its caption, the
// heading as the window's description, and the surface as a chart named
// "plot" whose description tells the last press, with an event for every
// press, two quick ones included.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>

#include "session/run_description.h"
#include "run/run_pipeline.h"
#include "win/form1.h"
#include "win/tests/window_driver.h"
#include "win/wide_text.h"

namespace morvena::win {
namespace {

using namespace testing;

// The description changes told for one window, counted as a screen reader
// hears them.
class TDescriptionEvents {
 public:
  explicit TDescriptionEvents(HWND window) {
    watched_ = window;
    count_ = 0;
    hook_ = ::SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, Heard,
                              ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
  ~TDescriptionEvents() { ::UnhookWinEvent(hook_); }
  TDescriptionEvents(const TDescriptionEvents&) = delete;
  TDescriptionEvents& operator=(const TDescriptionEvents&) = delete;

  int Count() const { return count_; }

 private:
  static void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == watched_ && object == OBJID_CLIENT && child == CHILDID_SELF) ++count_;
  }

  static inline HWND watched_ = nullptr;
  static inline int count_ = 0;
  HWINEVENTHOOK hook_ = nullptr;
};

class Accessibility : public ::testing::Test {
 protected:
  void SetUp() override { ShowAndActivate(form_); }
  void TearDown() override { SettleInput(form_); }
  TForm1 form_{::GetModuleHandleW(nullptr)};
};

TEST_F(Accessibility, FieldsAreNamedByTheirCaptionAndUnitAndTheButtonByItsCaption) {
  const struct {
    const char* control;
    const wchar_t* name;
    const wchar_t* description;
  } cases[] = {
      {"Edit1", L"k, N/m", L"spring constant, a whole number"},
      {"Edit4", L"l, cm", L"length of both pendulums, a whole number"},
      {"Edit2", L"m1, g", L"mass of the first pendulum, a whole number"},
      {"Edit6", L"v1, cm/s", L"initial velocity of the first pendulum, a whole number"},
      {"Edit9", L"t, ms", L"time step, a whole number"},
  };
  for (const auto& c : cases) {
    const TSpoken spoken = SpokenOf(form_.Control(c.control));
    EXPECT_EQ(spoken.name, c.name) << c.control;
    EXPECT_EQ(spoken.description, c.description) << c.control;
    EXPECT_EQ(spoken.role, ROLE_SYSTEM_TEXT) << c.control << ": still Windows' own field";
  }
  // The button's name is the system's own; its role is too, which Wine
  // tells as a plain client area and Windows as a push button.
  EXPECT_EQ(SpokenOf(form_.Button1()).name, L"Rataj");
  EXPECT_EQ(SpokenOf(form_.Handle()).description, L"Zudozavavi morvena");
}

TEST_F(Accessibility, TheSurfaceIsAChartNamedPlotThatTellsEachPress) {
  const HWND surface = form_.Image1();
  EXPECT_EQ(SpokenOf(surface).name, L"plot");
  EXPECT_EQ(SpokenOf(surface).role, ROLE_SYSTEM_CHART);
  EXPECT_EQ(SpokenOf(surface).description, L"No run has been made yet.");

  TDescriptionEvents events(surface);
  // Two clicks in quick succession: two presses, each told.
  const POINT button = CentreOnScreen(form_.Button1());
  ClickAt(button);
  ClickAt(button);
  ASSERT_TRUE(PumpUntil(form_, [&] { return events.Count() == 2; })) << events.Count() << " told";
  const std::string told = DescribeRun(ComputeRun(InitialFieldTexts()));
  EXPECT_EQ(SpokenOf(surface).description, WideOf(told));

  TFieldTexts zeroLength = InitialFieldTexts();
  zeroLength[static_cast<std::size_t>(TField::l)] = "0";
  form_.FillFields(zeroLength);
  TBoxWatcher box(form_.Handle());
  ClickAt(button);
  ASSERT_TRUE(PumpUntil(form_, [&] { return box.Done() && events.Count() == 3; }));
  EXPECT_EQ(SpokenOf(surface).description, WideOf(DescribeFailedRun("Floating point division by zero.")));
}

}  // namespace
}  // namespace morvena::win
