#include "win/plot_menu.h"

#include <cstddef>
#include <exception>
#include <optional>

#include "run/mode_start.h"
#include "session/press_words.h"
#include "win/error_box.h"
#include "win/file_saving.h"
#include "win/form1.h"
#include "win/opened_windows.h"
#include "win/picture_clipboard.h"
#include "win/tip.h"

namespace morvena::win {

namespace {

bool Enabled(HMENU menu, UINT command) {
  return (::GetMenuState(menu, command, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
}

void Enable(HMENU menu, UINT command, bool enabled) {
  ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// The rectangle of the screen that the surface shows of itself: all of it,
// or the part of it in view where the form scrolls.
RECT SurfaceInView(TForm1& form) {
  RECT surface{};
  ::GetWindowRect(form.Image1(), &surface);
  RECT client{};
  ::GetClientRect(form.Handle(), &client);
  ::MapWindowPoints(form.Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  RECT shown{};
  if (::IntersectRect(&shown, &surface, &client) == FALSE) shown = client;
  return shown;
}

}  // namespace

TPlotMenu::TPlotMenu(TForm1& form)
    : form_(form),
      menu_(::CreatePopupMenu()),
      saving_(std::make_unique<TFileSaving>(form)),
      whyGreyed_(std::make_unique<TTip>(form.Handle())),
      note_(std::make_unique<TTip>(form.Handle())) {
  ::AppendMenuW(menu_, MF_STRING, kCopyPicture, L"&Copy picture");
  ::AppendMenuW(menu_, MF_STRING, kSavePicture, L"Save &picture\u2026");
  ::AppendMenuW(menu_, MF_STRING, kSaveData, L"Save &data\u2026");
  ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu_, MF_STRING, kAnalysis, L"&Analysis\u2026");
  ::AppendMenuW(menu_, MF_STRING, kShowExactSolution, L"&Show exact solution");
  ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu_, MF_STRING, kMotion, L"&Motion\u2026");
  ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu_, MF_STRING, kStartInMode1, L"Start in mode &1");
  ::AppendMenuW(menu_, MF_STRING, kStartInMode2, L"Start in mode &2");
  ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu_, MF_STRING, kHelp, L"&Help\u2026");
}

TPlotMenu::~TPlotMenu() { ::DestroyMenu(menu_); }

std::string TPlotMenu::WhyGreyed(TCommand command) const {
  switch (command) {
    case kSaveData:
      return form_.Session().SaveBox(TSaveKind::kData).offReason;
    case kStartInMode1:
    case kStartInMode2: {
      const TFieldTexts typed = form_.FieldTexts();
      return HasModesToStartIn(typed) ? "" : NoModesToStartInReason(typed);
    }
    default:
      return "";
  }
}

HMENU TPlotMenu::UpdatedMenu() {
  for (const TCommand command : {kSaveData, kStartInMode1, kStartInMode2}) {
    Enable(menu_, command, WhyGreyed(command).empty());
  }
  ::CheckMenuItem(menu_, kShowExactSolution,
                  MF_BYCOMMAND | (form_.Session().ExactSolutionShown() ? MF_CHECKED : MF_UNCHECKED));
  return menu_;
}

void TPlotMenu::Open(POINT onScreen) {
  note_->Hide();
  const HMENU menu = UpdatedMenu();
  // The menu tells the form which item is chosen as it goes (WM_MENUSELECT),
  // so that a greyed one can say why; the chosen command is returned.
  const UINT command = static_cast<UINT>(::TrackPopupMenuEx(
      menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, onScreen.x, onScreen.y, form_.Handle(),
      nullptr));
  whyGreyed_->Hide();
  if (command != 0) Choose(static_cast<TCommand>(command));
}

void TPlotMenu::OpenAtSurface() {
  // The surface takes no focus, so from the keyboard the menu stands where
  // the eye looks for the picture: at its centre, or at the centre of the
  // part of it in view.
  const RECT shown = SurfaceInView(form_);
  Open(POINT{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2});
}

void TPlotMenu::OnMenuSelect(HMENU menu, UINT item, UINT flags) {
  if (menu != menu_ || (flags & MF_POPUP) != 0 || flags == 0xFFFF) {
    whyGreyed_->Hide();
    return;
  }
  const std::string why = WhyGreyed(static_cast<TCommand>(item));
  if (why.empty() || (flags & (MF_GRAYED | MF_DISABLED)) == 0) {
    whyGreyed_->Hide();
    return;
  }
  // Beside the item, at its right, where it covers no other item.
  RECT rect{};
  for (int i = 0; i < ::GetMenuItemCount(menu_); ++i) {
    if (::GetMenuItemID(menu_, i) == item) ::GetMenuItemRect(nullptr, menu_, static_cast<UINT>(i), &rect);
  }
  whyGreyed_->Show(why, POINT{rect.right + 4, rect.top});
}

void TPlotMenu::OnMenuClosed() { whyGreyed_->Hide(); }

void TPlotMenu::OnFormInput() {
  if (note_->Shown()) note_->Hide();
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
      saving_->Save(TSaveKind::kPicture);
      break;
    case kSaveData:
      saving_->Save(TSaveKind::kData);
      break;
    case kAnalysis:
      form_.Windows().OpenAnalysis();
      break;
    case kShowExactSolution:
      form_.ShowExactSolution(!form_.Session().ExactSolutionShown());
      break;
    case kMotion:
      form_.Windows().OpenMotion();
      break;
    case kStartInMode1:
      StartInMode(0);
      break;
    case kStartInMode2:
      StartInMode(1);
      break;
    case kHelp:
      form_.Windows().OpenHelp();
      break;
  }
}

void TPlotMenu::StartInMode(std::size_t mode) {
  const std::optional<TModeStartFields> start = morvena::StartInMode(form_.FieldTexts(), mode);
  if (!start) return;
  form_.FillFields(start->texts);
  // Where whole centimetres cannot hold the shape, a note over the surface
  // says how much of the other mode the start keeps.
  if (!start->note.empty()) {
    const RECT shown = SurfaceInView(form_);
    note_->Show(start->note, POINT{shown.left + 8, (shown.top + shown.bottom) / 2}, true);
  }
}

}  // namespace morvena::win
