// The drawing surface's context menu: where it opens from (a right click on
// the surface, Shift+F10 and the menu key from a field or the button), what
// it holds, and what each item does: the pictures and data it saves through
// the system's save dialog are morvena-cli's bytes for the same texts, the
// clipboard gets the surface as a bitmap and as PNG, the exact solution is
// drawn as morvena-cli --exact draws it, and the mode starts fill the fields.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "canvas/png/png_writer.h"
#include "run/mode_start.h"
#include "session/press_words.h"
#include "session/tests/press_oracle.h"
#include "win/form1.h"
#include "win/picture_clipboard.h"
#include "win/plot_menu.h"
#include "win/tip.h"
#include "win/tests/window_driver.h"
#include "win/wide_text.h"

namespace morvena::win {
namespace {

using namespace testing;

// The menu before any run, in the groups and with the letters of the other
// windows' menus: saving data waits for a run the model completed.
const std::vector<TSeenMenuItem> kMenuBeforeARun = {
    {L"&Copy picture", true, false},
    {L"Save &picture\u2026", true, false},
    {L"Save &data\u2026", false, false},
    kSeenSeparator,
    {L"&Analysis\u2026", true, false},
    {L"&Show exact solution", true, false},
    kSeenSeparator,
    {L"&Motion\u2026", true, false},
    kSeenSeparator,
    {L"Start in mode &1", true, false},
    {L"Start in mode &2", true, false},
    kSeenSeparator,
    {L"&Help\u2026", true, false},
};

class PlotMenu : public ::testing::Test {
 protected:
  void SetUp() override { ShowAndActivate(form_); }
  void TearDown() override { SettleInput(form_); }

  // Presses the button with the initial texts, or these, and waits for the
  // run.
  void PressDefaultRun(const TFieldTexts& texts = InitialFieldTexts()) {
    form_.FillFields(texts);
    ::SendMessageW(form_.Button1(), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil(form_, [&] { return form_.Session().Presses().LastPress().has_value(); }));
  }

  // Opens the menu with `open`, notes what it shows and closes it again.
  std::vector<TSeenMenuItem> MenuOpenedBy(const std::function<void()>& open) {
    TMenuWatcher watcher(VK_ESCAPE);
    open();
    EXPECT_TRUE(PumpUntil(form_, [&] { return watcher.Done(); })) << "no menu opened";
    return watcher.Seen();
  }

  // Chooses a saving item and answers its dialog; returns what the dialog
  // showed.
  TSeenSaveDialog Save(TPlotMenu::TCommand command, TSaveAnswer answer) {
    TSaveDialogWatcher watcher(std::move(answer));
    form_.PlotMenu().Choose(command);
    // The dialog has closed, but the watcher's click may not have returned
    // to it yet.
    EXPECT_TRUE(PumpUntil(form_, [&] { return watcher.Done(); })) << "the dialog was not answered";
    return watcher.Seen();
  }

  TForm1 form_{::GetModuleHandleW(nullptr)};
};

TEST_F(PlotMenu, OpensFromARightClickOnTheSurfaceAndFromShiftF10AndTheMenuKeyAnywhere) {
  EXPECT_EQ(MenuOpenedBy([&] { ClickAt(CentreOnScreen(form_.Image1()), true); }), kMenuBeforeARun);
  EXPECT_EQ(MenuOpenedBy([] { PressKey(VK_F10, true); }), kMenuBeforeARun) << "from the field k";
  EXPECT_EQ(MenuOpenedBy([] { PressKey(VK_APPS); }), kMenuBeforeARun) << "from the field k";
  ::SetFocus(form_.Button1());
  EXPECT_EQ(MenuOpenedBy([] { PressKey(VK_APPS); }), kMenuBeforeARun) << "from the button";
  EXPECT_EQ(::GetFocus(), form_.Button1()) << "the focus stays where it was";
  EXPECT_FALSE(form_.Session().Presses().LastPress().has_value());
}

TEST_F(PlotMenu, AnItemChosenByItsLetterIsCarriedOut) {
  PressDefaultRun();
  TMenuWatcher watcher('S');
  PressKey(VK_F10, true);
  ASSERT_TRUE(PumpUntil(form_, [&] { return watcher.Done() && form_.Session().ExactSolutionShown(); }));
  ASSERT_EQ(watcher.Seen().size(), kMenuBeforeARun.size());
  EXPECT_TRUE(watcher.Seen()[2].enabled) << "Save data after a completed run";
  EXPECT_TRUE(watcher.Seen() != kMenuBeforeARun);
}

TEST_F(PlotMenu, SavedPicturesAndDataAreMorvenaClisBytes) {
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(TField::x2)] = "-5";
  PressDefaultRun(texts);
  const std::wstring folder = FreshFolder(L"save");
  const TSeenSaveDialog picture =
      Save(TPlotMenu::kSavePicture, {L"Save picture", folder + L"\\plot.png", -1, false});
  EXPECT_EQ(picture.proposedName, L"morvena.png");
  EXPECT_EQ(picture.types, (std::vector<std::wstring>{L"PNG picture (*.png)", L"SVG vector picture (*.svg)"}));
  EXPECT_TRUE(FileBytes(folder + L"\\plot.png") == MorvenaCli(L"--x2 -5 --png -")) << "PNG";
  // A name typed without its extension gets the chosen type's.
  Save(TPlotMenu::kSavePicture, {L"Save picture", folder + L"\\plot", 1, false});
  EXPECT_TRUE(FileBytes(folder + L"\\plot.svg") == MorvenaCli(L"--x2 -5 --svg -")) << "SVG";

  const TSeenSaveDialog data = Save(TPlotMenu::kSaveData, {L"Save data", folder + L"\\run.csv", -1, false});
  EXPECT_EQ(data.proposedName, L"morvena.csv");
  EXPECT_TRUE(FileBytes(folder + L"\\run.csv") == MorvenaCli(L"--x2 -5 --format csv")) << "CSV";
  Save(TPlotMenu::kSaveData, {L"Save data", folder + L"\\run", 1, false});
  EXPECT_TRUE(FileBytes(folder + L"\\run.json") == MorvenaCli(L"--x2 -5 --format json")) << "JSON";
}

TEST_F(PlotMenu, AFileThatExistsIsReplacedOnlyWhenTheUserSaysSo) {
  PressDefaultRun();
  const std::wstring folder = FreshFolder(L"replace");
  const std::wstring path = folder + L"\\plot.png";
  WriteBytes(path, "an older picture");
  const TSaveAnswer save{L"Save picture", path, -1, false};
  // No: the dialog asks again, and is cancelled; the old file stays.
  TSeenBox question;
  {
    TWatcher watcher([&](const TWatcher& w) {
      const HWND dialog = w.WaitFor([&] { return OpenSaveDialog(save.caption); });
      if (dialog == nullptr) return;
      AnswerSaveDialog(dialog, save);
      if (const HWND box = w.WaitFor(OpenBox)) question = AnswerBox(box, form_.Handle(), IDNO);
      if (const HWND again = w.WaitFor([&] { return OpenSaveDialog(save.caption, dialog); })) {
        AnswerSaveDialog(again, {save.caption, L"", -1, true});
      }
    });
    form_.PlotMenu().Choose(TPlotMenu::kSavePicture);
    EXPECT_TRUE(PumpUntil(form_, [&] { return watcher.Done(); }));
  }
  EXPECT_EQ(question.text, L"plot.png already exists.\nDo you want to replace it?");
  EXPECT_EQ(question.buttons, (std::vector<std::wstring>{L"&Yes", L"&No"}));
  EXPECT_EQ(FileBytes(path), "an older picture");
  // Yes: it is replaced.
  {
    TWatcher watcher([&](const TWatcher& w) {
      if (const HWND dialog = w.WaitFor([&] { return OpenSaveDialog(save.caption); })) AnswerSaveDialog(dialog, save);
      if (const HWND box = w.WaitFor(OpenBox)) AnswerBox(box, form_.Handle(), IDYES);
    });
    form_.PlotMenu().Choose(TPlotMenu::kSavePicture);
    EXPECT_TRUE(PumpUntil(form_, [&] { return watcher.Done(); }));
  }
  EXPECT_TRUE(FileBytes(path) == MorvenaCli(L"--png -"));
}

TEST_F(PlotMenu, AfterAFaultTheDataDialogSaysWhichRunItSaves) {
  PressDefaultRun();
  TFieldTexts zeroMass = InitialFieldTexts();
  zeroMass[static_cast<std::size_t>(TField::m1)] = "0";
  {
    TBoxWatcher box(form_.Handle());
    PressDefaultRun(zeroMass);
    ASSERT_TRUE(PumpUntil(form_, [&] { return box.Done(); }));
  }
  const std::wstring caption = WideOf(form_.Session().SaveBox(TSaveKind::kData).title);
  EXPECT_EQ(Utf8Of(caption), SaveDataTitleOf(InitialFieldTexts(), false, true));
  ASSERT_NE(caption, L"Save data");
  const TSeenSaveDialog dialog = Save(TPlotMenu::kSaveData, {caption, L"", -1, true});
  ASSERT_TRUE(dialog.found) << "no dialog captioned " << Utf8Of(caption);
  const std::wstring note = WideOf(SavedRunAfterFaultNote(InitialFieldTexts()));
  EXPECT_NE(std::find(dialog.texts.begin(), dialog.texts.end(), note), dialog.texts.end()) << "no note in the body";
}

TEST_F(PlotMenu, CopyPicturePutsTheSurfaceOnTheClipboardAsABitmapAndAsPng) {
  PressDefaultRun();
  form_.PlotMenu().Choose(TPlotMenu::kCopyPicture);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  const HANDLE bitmap = ::GetClipboardData(CF_DIB);
  const HANDLE png = ::GetClipboardData(::RegisterClipboardFormatW(kPngClipboardFormat));
  std::vector<std::uint32_t> copied;
  std::string pngBytes;
  if (bitmap != nullptr) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(bitmap));
    EXPECT_EQ(header->biWidth, 400);
    EXPECT_EQ(header->biHeight, 400) << "rows from the bottom up";
    EXPECT_EQ(header->biBitCount, 32);
    const auto* rows = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(header) + header->biSize);
    for (int y = 399; y >= 0; --y) copied.insert(copied.end(), rows + y * 400, rows + (y + 1) * 400);
    ::GlobalUnlock(bitmap);
  }
  if (png != nullptr) {
    pngBytes.assign(static_cast<const char*>(::GlobalLock(png)), ::GlobalSize(png));
    ::GlobalUnlock(png);
  }
  ::CloseClipboard();
  for (std::uint32_t& pixel : copied) pixel |= 0xFF000000u;
  EXPECT_TRUE(copied == PixelsOf(form_.PlotCanvas())) << "the bitmap is not the surface";
  EXPECT_TRUE(pngBytes == MorvenaCli(L"--png -")) << "the PNG is not morvena-cli's";
}

TEST_F(PlotMenu, ShowExactSolutionDrawsTheRunAgainAsMorvenaCliDrawsItWithTheExactSolution) {
  PressDefaultRun();
  form_.PlotMenu().Choose(TPlotMenu::kShowExactSolution);
  EXPECT_TRUE(EncodePng(form_.PlotCanvas()) == MorvenaCli(L"--exact --png -")) << "switched on";
  EXPECT_TRUE(form_.PlotMenu().UpdatedMenu() != nullptr &&
              (::GetMenuState(form_.PlotMenu().UpdatedMenu(), TPlotMenu::kShowExactSolution, MF_BYCOMMAND) &
               MF_CHECKED) != 0);
  form_.PlotMenu().Choose(TPlotMenu::kShowExactSolution);
  EXPECT_TRUE(EncodePng(form_.PlotCanvas()) == MorvenaCli(L"--png -")) << "switched off";
}

TEST_F(PlotMenu, TheModeStartsFillTheFieldsAndWaitForModesToStartIn) {
  form_.PlotMenu().Choose(TPlotMenu::kStartInMode2);
  TFieldTexts expected = InitialFieldTexts();
  expected[static_cast<std::size_t>(TField::x2)] = "-5";
  EXPECT_EQ(form_.FieldTexts(), expected) << "equal masses: x2 = -x1";
  form_.PlotMenu().Choose(TPlotMenu::kStartInMode1);
  expected[static_cast<std::size_t>(TField::x2)] = "5";
  EXPECT_EQ(form_.FieldTexts(), expected) << "equal masses: x2 = x1";
  EXPECT_FALSE(form_.Session().Presses().LastPress().has_value()) << "a mode start only fills the fields";

  TFieldTexts zeroMass = InitialFieldTexts();
  zeroMass[static_cast<std::size_t>(TField::m1)] = "0";
  form_.FillFields(zeroMass);
  const HMENU menu = form_.PlotMenu().UpdatedMenu();
  EXPECT_NE(::GetMenuState(menu, TPlotMenu::kStartInMode1, MF_BYCOMMAND) & MF_GRAYED, 0u);
  form_.PlotMenu().Choose(TPlotMenu::kStartInMode1);
  EXPECT_EQ(form_.FieldTexts(), zeroMass);
}

TEST_F(PlotMenu, AGreyedItemSaysWhyBesideItWhileItIsChosen) {
  TFieldTexts zeroMass = InitialFieldTexts();
  zeroMass[static_cast<std::size_t>(TField::m1)] = "0";
  form_.FillFields(zeroMass);
  // Down, Down, Down: Copy picture, Save picture, Save data (greyed before a
  // run); Down once more, past the separator, to Analysis, which says
  // nothing; three more (Show exact solution, Motion) reach Start in mode 1,
  // greyed for m1 = 0.
  std::string saveData;
  bool quietOnAnalysis = false;
  std::string startInMode;
  TWatcher watcher([&](const TWatcher& w) {
    if (w.WaitFor(OpenMenu) == nullptr) return;
    const auto tipSays = [&](const std::string& text) {
      return w.WaitFor([&]() -> HWND {
               const TTip& tip = form_.PlotMenu().WhyGreyedTip();
               return tip.Shown() && tip.Text() == text ? tip.Handle() : nullptr;
             }) != nullptr;
    };
    for (int i = 0; i < 3; ++i) PressKey(VK_DOWN);
    if (tipSays(SaveDataOffReason())) saveData = form_.PlotMenu().WhyGreyedTip().Text();
    PressKey(VK_DOWN);
    quietOnAnalysis = w.WaitFor([&]() -> HWND {
                        return form_.PlotMenu().WhyGreyedTip().Shown() ? nullptr : form_.Handle();
                      }) != nullptr;
    for (int i = 0; i < 3; ++i) PressKey(VK_DOWN);
    if (tipSays(NoModesToStartInReason(zeroMass))) startInMode = form_.PlotMenu().WhyGreyedTip().Text();
    PressKey(VK_ESCAPE);
  });
  PressKey(VK_F10, true);
  ASSERT_TRUE(PumpUntil(form_, [&] { return watcher.Done(); }));
  EXPECT_EQ(saveData, SaveDataOffReason());
  EXPECT_TRUE(quietOnAnalysis) << "the tip stayed over an item that is not greyed";
  EXPECT_EQ(startInMode, NoModesToStartInReason(zeroMass));
  EXPECT_FALSE(form_.PlotMenu().WhyGreyedTip().Shown()) << "the tip outlived the menu";
}

TEST_F(PlotMenu, AModeStartThatCannotHoldTheShapeSaysWhatItKeepsOverTheSurface) {
  // m1 = 500 g, m2 = 2000 g, l = 200 cm: (4, -1) is mode 2's shape exactly,
  // and nothing needs saying.
  TFieldTexts quarter = InitialFieldTexts();
  quarter[static_cast<std::size_t>(TField::m1)] = "500";
  quarter[static_cast<std::size_t>(TField::m2)] = "2000";
  quarter[static_cast<std::size_t>(TField::l)] = "200";
  form_.FillFields(quarter);
  form_.PlotMenu().Choose(TPlotMenu::kStartInMode2);
  EXPECT_EQ(form_.FieldTexts()[static_cast<std::size_t>(TField::x1)], "4");
  EXPECT_EQ(form_.FieldTexts()[static_cast<std::size_t>(TField::x2)], "-1");
  EXPECT_FALSE(form_.PlotMenu().Note().Shown());

  // m2 = 1234 g needs 617 cm for the shape: the note over the surface says
  // what the rounded start keeps, in the session's words.
  TFieldTexts unshaped = InitialFieldTexts();
  unshaped[static_cast<std::size_t>(TField::m2)] = "1234";
  unshaped[static_cast<std::size_t>(TField::x1)] = "7";
  form_.FillFields(unshaped);
  const std::string note = StartInMode(unshaped, 1)->note;
  ASSERT_FALSE(note.empty());
  form_.PlotMenu().Choose(TPlotMenu::kStartInMode2);
  EXPECT_EQ(form_.FieldTexts()[static_cast<std::size_t>(TField::x2)], "-6");
  EXPECT_TRUE(form_.PlotMenu().Note().Shown());
  EXPECT_EQ(form_.PlotMenu().Note().Text(), note);
  RECT tip{};
  ::GetWindowRect(form_.PlotMenu().Note().Handle(), &tip);
  RECT surface{};
  ::GetWindowRect(form_.Image1(), &surface);
  RECT both{};
  EXPECT_TRUE(::IntersectRect(&both, &tip, &surface)) << "the note is not over the surface";
  // The next key in the form puts it away.
  PressKey(VK_TAB);
  EXPECT_TRUE(PumpUntil(form_, [&] { return !form_.PlotMenu().Note().Shown(); }));
}

}  // namespace
}  // namespace morvena::win
