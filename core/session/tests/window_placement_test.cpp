// A window opened from the main window goes beside it where the screen has
// room, and never over its plot or another such window.

#include <gtest/gtest.h>

#include <vector>

#include "session/window_placement.h"

namespace morvena {
namespace {

struct TPlacementCase {
  const char* name;
  TScreenRect main;
  TScreenSize preferred;
  TScreenSize minimum;
  TScreenRect screen;
  std::vector<TScreenRect> taken;
  TScreenRect expected;
};

constexpr TScreenRect kWide{0, 0, 1920, 1080};
constexpr TScreenRect kSmall{0, 0, 1024, 768};
constexpr TScreenRect kMain{329, 110, 640, 480};
constexpr TScreenSize kSmallest{260, 200};

const TPlacementCase kCases[] = {
    {"room on the right", kMain, {700, 600}, kSmallest, kWide, {}, {977, 110, 700, 600}},
    {"room only on the left", {1200, 110, 640, 480}, {700, 600}, kSmallest, kWide, {}, {492, 110, 700, 600}},
    {"a screen not at the origin", {2249, 110, 640, 480}, {700, 600}, kSmallest, {1920, 0, 1920, 1080}, {},
     {2897, 110, 700, 600}},
    // 943 x 400 would fit on the right, all of it below.
    {"whole below rather than cut on the right", kMain, {1000, 400}, kSmallest, kWide, {}, {920, 598, 1000, 400}},
    {"beside another window, below the form", kMain, {600, 450}, kSmallest, kWide, {{977, 110, 720, 760}},
     {369, 598, 600, 450}},
    // On 1024 x 768 only the 321 pixels left of the form are free: the first
    // window takes the upper half of them, the next one the rest.
    {"a small screen: half of the room", kMain, {720, 760}, kSmallest, kSmall, {}, {0, 0, 321, 380}},
    {"a small screen: the rest of the room", kMain, {600, 470}, {300, 250}, kSmall, {{0, 0, 321, 380}},
     {0, 388, 321, 380}},
    {"no room beside the form: over its fields, not its plot", kMain, {600, 470}, {260, 250}, kSmall,
     {{0, 0, 321, 768}}, {753, 0, 271, 380}},
    // Cut to the right of the form, to half the screen's height from its top.
    {"larger than the screen", kMain, {2500, 1200}, kSmallest, kWide, {}, {977, 0, 943, 536}},
};

TEST(WindowPlacement, PlaceBesideTakesTheSideWithRoom) {
  for (const TPlacementCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The plot where the form has it, 400 x 400 at (16, 24) inside.
    const TScreenRect plot{c.main.left + 16, c.main.top + 24, 400, 400};
    const TScreenRect placed = PlaceBeside(c.main, plot, c.preferred, c.minimum, c.screen, c.taken);
    EXPECT_EQ(placed, c.expected) << "at " << placed.left << ", " << placed.top << ", " << placed.width << " x "
                                  << placed.height;
    EXPECT_TRUE(c.screen.Holds(placed));
    EXPECT_FALSE(placed.Meets(plot));
    for (const TScreenRect& other : c.taken) EXPECT_FALSE(placed.Meets(other));
  }
}

TEST(WindowPlacement, RectanglesMeetWhereTheyShareAPixel) {
  const TScreenRect a{0, 0, 10, 10};
  EXPECT_TRUE(a.Meets({9, 9, 5, 5}));
  EXPECT_FALSE(a.Meets({10, 0, 5, 5})) << "side by side";
  EXPECT_FALSE(a.Meets({2, 2, 0, 5})) << "an empty one";
  EXPECT_TRUE(a.Holds({0, 0, 10, 10}));
  EXPECT_FALSE(a.Holds({1, 1, 10, 9}));
}

}  // namespace
}  // namespace morvena
