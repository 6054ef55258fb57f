#include "win/save_dialog.h"

#include <commdlg.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "win/wide_text.h"

namespace morvena::win {

namespace {

// Room for the longest path the system takes.
constexpr std::size_t kPathRoom = 32768;

// "PNG picture (*.png)\0*.png\0SVG picture (*.svg)\0*.svg\0\0".
std::wstring FilterOf(const std::vector<TFileType>& types) {
  std::wstring filter;
  for (const TFileType& type : types) {
    filter += WideOf(type.filter);
    filter += L'\0';
    filter += L"*." + WideOf(type.extension);
    filter += L'\0';
  }
  filter += L'\0';
  return filter;
}

// A dialog template in memory, the body the system's dialog takes below
// its own controls: one static text holding the note, in the dialogs' own
// font. Dialog units: the text is as wide as the dialog's list of files,
// with room for three lines.
class TNoteTemplate {
 public:
  explicit TNoteTemplate(const std::wstring& note) {
    DLGTEMPLATE dialog{};
    dialog.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL | DS_SETFONT;
    dialog.cdit = 1;
    dialog.cx = 280;
    dialog.cy = 30;
    Append(&dialog, sizeof dialog);
    AppendWords({0, 0, 0});  // no menu, the default class, no title
    AppendWords({8});        // the font's size in points, then its name
    const std::wstring face = L"MS Shell Dlg";
    Append(face.c_str(), (face.size() + 1) * sizeof(wchar_t));
    Align();
    DLGITEMTEMPLATE item{};
    item.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    item.x = 7;
    item.y = 2;
    item.cx = 266;
    item.cy = 26;
    item.id = kNoteId;
    Append(&item, sizeof item);
    AppendWords({0xFFFF, 0x0082});  // the static class
    Append(note.c_str(), (note.size() + 1) * sizeof(wchar_t));
    AppendWords({0});  // no creation data
  }

  static constexpr WORD kNoteId = 0x4E4F;

  HINSTANCE Handle() const {
    return reinterpret_cast<HINSTANCE>(const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(words_.data())));
  }

 private:
  void Append(const void* data, std::size_t size) {
    const std::size_t at = bytes_;
    bytes_ += size;
    words_.resize((bytes_ + 3) / 4);
    std::memcpy(reinterpret_cast<std::uint8_t*>(words_.data()) + at, data, size);
  }
  void AppendWords(std::initializer_list<WORD> words) {
    for (const WORD word : words) Append(&word, sizeof word);
  }
  // Every item starts on a four-byte boundary.
  void Align() { bytes_ = (bytes_ + 3) / 4 * 4; }

  std::vector<DWORD> words_;  // four-byte words keep the template aligned
  std::size_t bytes_ = 0;
};

UINT_PTR CALLBACK LeaveToTheDialog(HWND /*body*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 0;
}

}  // namespace

namespace {

// The name and type the dialog returns, or none when it is cancelled.
std::optional<TChosenFile> AskOnce(HWND owner, const TSaveBox& box, const std::wstring& folder,
                                   const std::wstring& proposed, const TFileChooser& choose) {
  std::wstring file = proposed;
  file.resize(kPathRoom, L'\0');
  const std::wstring filter = FilterOf(box.types);
  const std::wstring title = WideOf(box.title);
  const std::wstring note = WideOf(box.note);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  // No default extension and no question of the dialog's own: the type's
  // extension follows the type chosen, which not every system's dialog
  // does, and the question is asked of the name with it.
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  std::optional<TNoteTemplate> body;
  if (!note.empty()) {
    body.emplace(note);
    dialog.hInstance = body->Handle();
    dialog.Flags |= OFN_ENABLETEMPLATEHANDLE | OFN_ENABLEHOOK;
    dialog.lpfnHook = LeaveToTheDialog;
  }
  if (::GetSaveFileNameW(&dialog) == FALSE) {
    // Cancelled, or the dialog could not be opened at all, which is said.
    if (const DWORD failure = ::CommDlgExtendedError(); failure != 0) {
      throw std::runtime_error("the save dialog could not be opened (common dialog error " + std::to_string(failure) +
                               ")");
    }
    return std::nullopt;
  }
  return choose(Utf8Of(file.c_str()), static_cast<int>(dialog.nFilterIndex) - 1);
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::wstring ReplaceQuestion(const std::wstring& path) {
  const std::size_t folderEnd = path.find_last_of(L"\\/");
  const std::wstring name = folderEnd == std::wstring::npos ? path : path.substr(folderEnd + 1);
  return name + L" already exists.\nDo you want to replace it?";
}

std::optional<TChosenFile> AskWhereToSave(HWND owner, const TSaveBox& box, const std::wstring& folder,
                                          const TFileChooser& choose) {
  std::wstring proposed = WideOf(box.proposedName);
  for (;;) {
    const std::optional<TChosenFile> chosen = AskOnce(owner, box, folder, proposed, choose);
    if (!chosen || chosen->name.empty()) return std::nullopt;
    const std::wstring path = WideOf(chosen->name);
    if (!Exists(path) || ::MessageBoxW(owner, ReplaceQuestion(path).c_str(), WideOf(box.title).c_str(),
                                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES) {
      return chosen;
    }
    proposed = path;
  }
}

}  // namespace morvena::win
