// The window on a denser display (Wine told 120 or 144 pixels per inch,
// MORVENA_TEST_PIXELS_PER_INCH): the window's font scaled by the density,
// the text height of "0" measured in it, every control's place, size and
// font scaled by that height over 13, the window's own place and outer size
// as designed, and the surface and its plot at the scaled size.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "win/form1.h"
#include "win/tests/designed_form.h"
#include "win/tests/window_driver.h"

namespace morvena::win {
namespace {

using namespace testing;

int DisplayPixelsPerInch() {
  const char* given = std::getenv("MORVENA_TEST_PIXELS_PER_INCH");
  return given != nullptr ? std::atoi(given) : 96;
}

// The height of "0" in Wine's "MS Sans Serif" at the window font's height
// for each density: 13 at 96 pixels per inch, where the form was laid out.
int TextHeightAt(int pixelsPerInch) {
  switch (pixelsPerInch) {
    case 120:
      return 16;
    case 144:
      return 20;
    default:
      return 13;
  }
}

// v x n / d to the nearest whole number, halves away from zero.
int Times(int v, int n, int d) {
  const long long product = static_cast<long long>(v) * n;
  return static_cast<int>((product >= 0 ? product + d / 2 : product - d / 2) / d);
}

class FormScaling : public ::testing::Test {
 protected:
  void SetUp() override { ShowAndActivate(form_); }

  int ScaledByText(int v) const { return Times(v, TextHeightAt(pixelsPerInch_), 13); }

  const int pixelsPerInch_ = DisplayPixelsPerInch();
  TForm1 form_{::GetModuleHandleW(nullptr)};
};

TEST_F(FormScaling, TheWindowFontFollowsTheDensityAndEverythingElseTheTextHeight) {
  ASSERT_NE(pixelsPerInch_, 96) << "a test of a denser display";
  EXPECT_EQ(form_.Scale().PixelsPerInch(), pixelsPerInch_);
  EXPECT_EQ(form_.Scale().TextHeight(), TextHeightAt(pixelsPerInch_));
  for (const TExpectedControl& designed : kForm) {
    SCOPED_TRACE(designed.name);
    const HWND control = form_.Control(designed.name);
    const RECT rect = RectInParent(control);
    const int width = ScaledByText(designed.rect.right - designed.rect.left);
    const int height = ScaledByText(designed.rect.bottom - designed.rect.top);
    EXPECT_EQ(rect.left, ScaledByText(designed.rect.left));
    EXPECT_EQ(rect.top, ScaledByText(designed.rect.top));
    if (ClassOf(control) == L"Static") {
      // A label is at least as large as its scaled size, and as its caption.
      const SIZE caption = CaptionSizeOf(control);
      EXPECT_EQ(rect.right - rect.left, std::max(width, static_cast<int>(caption.cx))) << Describe(rect);
      EXPECT_EQ(rect.bottom - rect.top, std::max(height, static_cast<int>(caption.cy))) << Describe(rect);
    } else {
      EXPECT_EQ(rect.right - rect.left, width) << Describe(rect);
      EXPECT_EQ(rect.bottom - rect.top, height) << Describe(rect);
    }
    if (designed.fontHeight == -11) {
      EXPECT_EQ(FontHeightOf(control), Times(-11, pixelsPerInch_, 96)) << "the window's font, by the density";
    } else if (designed.fontHeight != 0) {
      EXPECT_EQ(FontHeightOf(control), ScaledByText(designed.fontHeight));
    }
  }
  // By hand, at 120 pixels per inch (16 / 13): the surface at (20, 30),
  // 492 across; the button at (561, 473).
  if (pixelsPerInch_ == 120) {
    EXPECT_TRUE(Same(RectInParent(form_.Image1()), {20, 30, 512, 522})) << Describe(RectInParent(form_.Image1()));
    EXPECT_EQ(RectInParent(form_.Button1()).left, 561);
    EXPECT_EQ(RectInParent(form_.Button1()).top, 473);
  }
}

TEST_F(FormScaling, TheWindowKeepsItsPlaceAndOuterSizeAndScrollsWhatNoLongerFits) {
  RECT outer{};
  ::GetWindowRect(form_.Handle(), &outer);
  EXPECT_TRUE(Same(outer, Box(329, 110, 640, 480))) << Describe(outer);
  EXPECT_EQ(::GetWindowLongW(form_.Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL)
      << "the scaled controls no longer fit the designed window";
}

TEST_F(FormScaling, TheSurfaceAndItsPlotTakeTheScaledSize) {
  const int side = ScaledByText(400);
  ASSERT_EQ(form_.PlotCanvas().Width(), side);
  ASSERT_EQ(form_.PlotCanvas().Height(), side);
  ::SendMessageW(form_.Button1(), BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil(form_, [&] { return form_.Session().Presses().LastPress().has_value(); }));
  const std::wstring size = std::to_wstring(side) + L"x" + std::to_wstring(side);
  std::string ppm = MorvenaCli(L"--size " + size + L" --ppm -");
  const std::string header = "P6\n" + std::to_string(side) + " " + std::to_string(side) + "\n255\n";
  ASSERT_EQ(ppm.substr(0, header.size()), header);
  std::vector<std::uint32_t> expected;
  for (std::size_t i = header.size(); i + 2 < ppm.size(); i += 3) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(ppm[at])); };
    expected.push_back(0xFF000000u | (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2));
  }
  EXPECT_TRUE(PixelsOf(form_.PlotCanvas()) == expected) << "not morvena-cli's picture of " << side << " pixels";
}

}  // namespace
}  // namespace morvena::win
