#include "win/plot_menu.h"

#include <cstddef>
#include <exception>
#include <optional>

#include "run/mode_start.h"
#include "session/press_words.h"
#include "win/error_box.h"
#include "win/file_saving.h"
#include "win/form1.h"
#include "win/picture_clipboard.h"

namespace morvena::win {

namespace {

bool Enabled(HMENU menu, UINT command) {
  return (::GetMenuState(menu, command, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
}

void Enable(HMENU menu, UINT command, bool enabled) {
  ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

TPlotMenu::TPlotMenu(TForm1& form)
    : form_(form), menu_(::CreatePopupMenu()), saving_(std::make_unique<TFileSaving>(form)) {
  // In the order and with the keys of the other windows' menus.
  ::AppendMenuW(menu_, MF_STRING, kCopyPicture, L"&Copy picture");
  ::AppendMenuW(menu_, MF_STRING, kSavePicture, L"Save &picture\u2026");
  ::AppendMenuW(menu_, MF_STRING, kSaveData, L"Save &data\u2026");
  ::AppendMenuW(menu_, MF_STRING, kShowExactSolution, L"&Show exact solution");
  ::AppendMenuW(menu_, MF_STRING, kStartInMode1, L"Start in mode 1");
  ::AppendMenuW(menu_, MF_STRING, kStartInMode2, L"Start in mode 2");
}

TPlotMenu::~TPlotMenu() { ::DestroyMenu(menu_); }

HMENU TPlotMenu::UpdatedMenu() {
  Enable(menu_, kSaveData, form_.Session().LastCompletedPress().has_value());
  const bool modes = HasModesToStartIn(form_.FieldTexts());
  Enable(menu_, kStartInMode1, modes);
  Enable(menu_, kStartInMode2, modes);
  ::CheckMenuItem(menu_, kShowExactSolution,
                  MF_BYCOMMAND | (form_.Session().DrawOptions().exactSolution ? MF_CHECKED : MF_UNCHECKED));
  return menu_;
}

void TPlotMenu::Open(POINT onScreen) {
  const HMENU menu = UpdatedMenu();
  const UINT command = static_cast<UINT>(::TrackPopupMenuEx(
      menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, onScreen.x, onScreen.y,
      form_.Handle(), nullptr));
  if (command != 0) Choose(static_cast<TCommand>(command));
}

void TPlotMenu::OpenAtSurface() {
  // The surface takes no focus, so from the keyboard the menu stands where
  // the eye looks for the picture: at its centre, or at the centre of the
  // part of it in view.
  RECT surface{};
  ::GetWindowRect(form_.Image1(), &surface);
  RECT client{};
  ::GetClientRect(form_.Handle(), &client);
  ::MapWindowPoints(form_.Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  RECT shown{};
  if (::IntersectRect(&shown, &surface, &client) == FALSE) shown = client;
  Open(POINT{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2});
}

void TPlotMenu::Choose(TCommand command) {
  if (!Enabled(UpdatedMenu(), command)) return;
  // The menu is carried out from the message loop as well as from the
  // window procedure: what fails is said here, and the window goes on.
  try {
    Carry(command);
  } catch (const std::exception& error) {
    ShowErrorBox(form_.Handle(), AsSentence(error.what()));
  }
}

void TPlotMenu::Carry(TCommand command) {
  switch (command) {
    case kCopyPicture:
      CopyPictureToClipboard(form_.Handle(), form_.PlotCanvas());
      break;
    case kSavePicture:
      saving_->SavePicture();
      break;
    case kSaveData:
      saving_->SaveData();
      break;
    case kShowExactSolution: {
      TDrawOptions options = form_.Session().DrawOptions();
      options.exactSolution = !options.exactSolution;
      form_.Session().SetDrawOptions(options);
      form_.RedrawLastRun();
      break;
    }
    case kStartInMode1:
    case kStartInMode2: {
      const std::size_t mode = command == kStartInMode1 ? 0 : 1;
      if (const std::optional<TFieldTexts> texts = StartInModeTexts(form_.FieldTexts(), mode)) {
        form_.FillFields(*texts);
      }
      break;
    }
  }
}

}  // namespace morvena::win
