// What a press leaves on the surface, read back through the system: the
// pixels the window shows and the canvas behind them are morvena-cli's for
// the same texts, and a row of presses carries the pen over a fault as the
// press oracle says.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/png/png_writer.h"
#include "run/field_options.h"
#include "session/tests/press_oracle.h"
#include "win/form1.h"
#include "win/tests/window_driver.h"
#include "win/wide_text.h"

namespace morvena::win {
namespace {

using namespace testing;

// The pixels of a binary PPM file as 0xFFRRGGBB words.
std::vector<std::uint32_t> PixelsOfPpm(const std::string& ppm, int& width, int& height) {
  std::istringstream header(ppm);
  std::string magic;
  int maximum = 0;
  header >> magic >> width >> height >> maximum;
  header.get();  // the one blank after the header
  const auto start = static_cast<std::size_t>(header.tellg());
  std::vector<std::uint32_t> pixels;
  for (std::size_t i = start; i + 2 < ppm.size(); i += 3) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(ppm[at])); };
    pixels.push_back(0xFF000000u | (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2));
  }
  return pixels;
}

// The texts with the options' fields set, as morvena-cli reads them.
TFieldTexts TextsOf(const std::vector<std::string_view>& options) {
  TFieldTexts texts = InitialFieldTexts();
  ApplyFieldOptions(options, texts, [](std::string_view text) { return std::string(text); });
  return texts;
}

// A click of the button with these texts in the fields; a box that the press
// opens is noted and closed. Returns the box's text, or nothing.
std::wstring Press(TForm1& form, const TFieldTexts& texts) {
  form.FillFields(texts);
  TBoxWatcher watcher(form.Handle());
  ClickAt(CentreOnScreen(form.Button1()));
  // The press is over when the session has it and its box, if any, is
  // closed.
  EXPECT_TRUE(PumpUntil(form, [&] {
    const auto& last = form.Session().Presses().LastPress();
    return last.has_value() && last->texts == texts && (last->Completed() || watcher.Done());
  })) << "the press did not end";
  if (form.Session().Presses().LastPress() && form.Session().Presses().LastPress()->Completed()) return L"";
  EXPECT_TRUE(PumpUntil(form, [&] { return watcher.Done(); }));
  // The window takes input again once it is active again.
  EXPECT_TRUE(PumpUntil(form, [&] { return ::GetForegroundWindow() == form.Handle(); }));
  return watcher.Seen().text;
}

// The surface as the screen shows it, once it has been painted.
std::vector<std::uint32_t> ShownPixels(TForm1& form) {
  ::UpdateWindow(form.Image1());
  return PixelsOnScreen(form.Image1());
}

TEST(FormSurface, APressShowsMorvenaClisPictureForTheSameTexts) {
  const struct {
    std::vector<std::string_view> options;
    const wchar_t* arguments;
  } cases[] = {
      {{}, L""},
      {{"--x2", "-5"}, L"--x2 -5"},
      {{"--t", "366"}, L"--t 366"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8Of(c.arguments));
    // A fresh window each: what a press draws in the margins stays there.
    TForm1 form(::GetModuleHandleW(nullptr));
    ShowAndActivate(form);
    EXPECT_EQ(Press(form, TextsOf(c.options)), L"");
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> expected = PixelsOfPpm(MorvenaCli(std::wstring(c.arguments) + L" --ppm -"), width, height);
    ASSERT_EQ(width, 400);
    ASSERT_EQ(height, 400);
    EXPECT_TRUE(ShownPixels(form) == expected) << "the screen shows other pixels";
    EXPECT_TRUE(PixelsOf(form.PlotCanvas()) == expected) << "the canvas holds other pixels";
    EXPECT_TRUE(EncodePng(form.PlotCanvas()) == MorvenaCli(std::wstring(c.arguments) + L" --png -")) << "not the same PNG";
    SettleInput(form);
  }
}

TEST(FormSurface, AFaultWhileDrawingATraceLeavesItsPenForTheNextPress) {
  TForm1 form(::GetModuleHandleW(nullptr));
  ShowAndActivate(form);
  // Each press on the surface the one before left: a default run, one
  // whose first trace faults (a step of 1000 ms), the default run with the
  // red pen the fault left (its frame and grid red), and the default run
  // again with a black pen.
  const std::vector<TFieldTexts> presses = {TextsOf({}), TextsOf({"--t", "1000"}), TextsOf({}), TextsOf({})};
  const std::vector<morvena::testing::TOraclePress> oracle = morvena::testing::ReplayPresses(presses);
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    const std::wstring box = Press(form, presses[i]);
    EXPECT_EQ(Utf8Of(box), oracle[i].outcome == "ok" ? "" : oracle[i].outcome);
    EXPECT_TRUE(ShownPixels(form) == PixelsOf(oracle[i].surface)) << "the screen shows other pixels";
  }
  EXPECT_NE(PixelsOf(oracle[2].surface), PixelsOf(oracle[3].surface)) << "the red pen should show";
  SettleInput(form);
}

}  // namespace
}  // namespace morvena::win
