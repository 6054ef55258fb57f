// The window as it opens at 96 pixels per inch: every control in its place
// with its text and font, labels as large as their captions, the window's
// own caption, place and size, the white surface, and what resizing does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "win/form1.h"
#include "win/tests/designed_form.h"
#include "win/tests/window_driver.h"

namespace morvena::win {
namespace {

using namespace testing;

class FormLayout : public ::testing::Test {
 protected:
  TForm1 form_{::GetModuleHandleW(nullptr)};
};

TEST_F(FormLayout, TheDisplayIsTheOneTheFormWasLaidOutFor) {
  EXPECT_EQ(form_.Scale().PixelsPerInch(), 96);
  EXPECT_EQ(form_.Scale().TextHeight(), 13);
}

// What morvena.exe declares in its manifest, read from the program file as
// Windows reads it: aware of the display's density for the whole system
// (Windows does not stretch its pixels, and it scales itself once, when it is
// built), and Windows' current controls. Wine tells every program it is
// aware, whatever it declares, so the declaration is read, not its effect.
TEST(FormManifest, MorvenaExeDeclaresItselfAwareOfTheSystemsDensity) {
  const HMODULE program = ::LoadLibraryExW(MORVENA_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  const HRSRC found = ::FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr) << "no manifest";
  const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(program, found)));
  const std::string manifest(bytes, ::SizeofResource(program, found));
  ::FreeLibrary(program);
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
  EXPECT_NE(manifest.find(">system</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
}

TEST_F(FormLayout, EveryControlStandsAtItsPlaceWithItsTextAndFont) {
  ShowAndActivate(form_);
  for (const TExpectedControl& expected : kForm) {
    SCOPED_TRACE(expected.name);
    const HWND control = form_.Control(expected.name);
    EXPECT_EQ(ClassOf(control), expected.className);
    const RECT rect = RectInParent(control);
    EXPECT_TRUE(Same(rect, expected.rect)) << Describe(rect) << " instead of " << Describe(expected.rect);
    EXPECT_EQ(TextOf(control), expected.text);
    if (expected.fontHeight != 0) {
      EXPECT_EQ(FontHeightOf(control), expected.fontHeight);
      EXPECT_EQ(FontFaceOf(control), L"MS Sans Serif");
    }
  }
}

// The form's label sizes are its captions' in the face it was laid out in;
// Wine's face of that name writes up to 4 pixels narrower, never wider, and
// the labels keep the form's sizes.
TEST_F(FormLayout, EveryCaptionFitsItsLabel) {
  for (const TExpectedControl& expected : kForm) {
    if (std::wstring(expected.className) != L"Static") continue;
    SCOPED_TRACE(expected.name);
    const HWND label = form_.Control(expected.name);
    const RECT rect = RectInParent(label);
    const SIZE caption = CaptionSizeOf(label);
    EXPECT_LE(caption.cx, rect.right - rect.left);
    EXPECT_LE(caption.cy, rect.bottom - rect.top);
  }
}

TEST_F(FormLayout, TheWindowOpensWithItsCaptionPlaceAndOuterSizeOnTheButtonFace) {
  ShowAndActivate(form_);
  EXPECT_EQ(TextOf(form_.Handle()), "Form1");
  RECT outer{};
  ::GetWindowRect(form_.Handle(), &outer);
  EXPECT_TRUE(Same(outer, Box(329, 110, 640, 480))) << Describe(outer);
  const LONG style = ::GetWindowLongW(form_.Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW) << "a sizeable frame with the system menu and both boxes";
  EXPECT_FALSE(::IsZoomed(form_.Handle()));
  EXPECT_EQ(::GetMenu(form_.Handle()), nullptr);

  // Between the controls, the window shows the colour of a button's face.
  const std::vector<std::uint32_t> pixels = PixelsOnScreen(form_.Handle());
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const std::uint32_t faceWord = 0xFF000000u | (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  EXPECT_EQ(pixels[0], faceWord);
  RECT client{};
  ::GetClientRect(form_.Handle(), &client);
  EXPECT_EQ(pixels[static_cast<std::size_t>(client.right) * 200 + 425], faceWord) << "between the surface and the panel";
}

TEST_F(FormLayout, TheHeadingIsBlueAndTheOtherLabelsInTheWindowTextColour) {
  ShowAndActivate(form_);
  const auto inks = [](HWND label) {
    std::vector<std::uint32_t> pixels = PixelsOnScreen(label);
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
  };
  const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
  const std::uint32_t textWord = 0xFF000000u | (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
  const std::vector<std::uint32_t> heading = inks(form_.Control("Label9"));
  EXPECT_NE(std::find(heading.begin(), heading.end(), 0xFF0000FFu), heading.end()) << "no blue in the heading";
  EXPECT_EQ(std::find(heading.begin(), heading.end(), textWord), heading.end());
  const std::vector<std::uint32_t> caption = inks(form_.Control("Label1"));
  EXPECT_NE(std::find(caption.begin(), caption.end(), textWord), caption.end());
  EXPECT_EQ(std::find(caption.begin(), caption.end(), 0xFF0000FFu), caption.end());
}

TEST_F(FormLayout, TheSurfaceIsWhiteBeforeTheFirstPressAndIsThePlotCanvas) {
  ShowAndActivate(form_);
  EXPECT_EQ(form_.PlotCanvas().Width(), 400);
  EXPECT_EQ(form_.PlotCanvas().Height(), 400);
  const std::vector<std::uint32_t> pixels = PixelsOnScreen(form_.Image1());
  ASSERT_EQ(pixels.size(), 400u * 400u);
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));
}

TEST_F(FormLayout, ResizingMovesNothingAndASmallClientAreaScrolls) {
  ShowAndActivate(form_);
  const auto places = [this] {
    std::vector<RECT> rects;
    for (const TExpectedControl& expected : kForm) rects.push_back(RectInParent(form_.Control(expected.name)));
    return rects;
  };
  const auto samePlaces = [](const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), Same);
  };
  const std::vector<RECT> designed = places();
  const auto bars = [this] { return ::GetWindowLongW(form_.Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
  EXPECT_EQ(bars(), 0) << "the whole form fits";

  ::SetWindowPos(form_.Handle(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(PumpUntil(form_, [&] { return bars() == (WS_HSCROLL | WS_VSCROLL); })) << "no scroll bars";
  EXPECT_TRUE(samePlaces(places(), designed));

  // Scrolled to the end and back, the controls go along and come back.
  ::SendMessageW(form_.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  const RECT scrolled = RectInParent(form_.Button1());
  EXPECT_LT(scrolled.top, kForm[2].rect.top);
  ::SendMessageW(form_.Handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_TRUE(samePlaces(places(), designed));

  ::ShowWindow(form_.Handle(), SW_MAXIMIZE);
  ASSERT_TRUE(PumpUntil(form_, [&] { return ::IsZoomed(form_.Handle()) != FALSE && bars() == 0; }));
  EXPECT_TRUE(samePlaces(places(), designed));
  ::ShowWindow(form_.Handle(), SW_RESTORE);
  ASSERT_TRUE(PumpUntil(form_, [&] { return ::IsZoomed(form_.Handle()) == FALSE; }));
  EXPECT_TRUE(samePlaces(places(), designed));
}

}  // namespace
}  // namespace morvena::win
