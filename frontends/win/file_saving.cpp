#include "win/file_saving.h"

#include "win/windows_api.h"

#include <shlobj.h>

#include <cstddef>
#include <optional>
#include <string_view>

#include "files/file_output.h"
#include "files/path_name.h"
#include "session/press_words.h"
#include "win/error_box.h"
#include "win/form1.h"
#include "win/save_dialog.h"
#include "win/wide_text.h"

namespace morvena::win {

namespace {

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The user's folder of that kind, or their profile where there is none: a
// name proposed in a folder that does not exist cannot be saved as it is.
std::wstring UserFolder(int kind) {
  for (const int folder : {kind, CSIDL_PROFILE}) {
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)) && IsFolder(path)) {
      return path;
    }
  }
  return L"";
}

std::wstring FolderOf(const std::string& path) {
  const std::wstring wide = WideOf(path);
  const std::size_t end = wide.find_last_of(L"\\/");
  return end == std::wstring::npos ? L"" : wide.substr(0, end);
}

}  // namespace

std::wstring TFileSaving::ProposedFolder(TSaveKind kind) const {
  if (!lastFolder_.empty()) return lastFolder_;
  return UserFolder(kind == TSaveKind::kPicture ? CSIDL_MYPICTURES : CSIDL_PERSONAL);
}

void TFileSaving::Save(TSaveKind kind) {
  const TSaveBox box = form_.Session().SaveBox(kind);
  if (!box.offered) return;
  const TWindowSession& session = form_.Session();
  const std::optional<TChosenFile> chosen =
      AskWhereToSave(form_.Handle(), box, ProposedFolder(kind),
                     [&session, kind](std::string_view name, int type) { return session.ChooseFile(name, type, kind); });
  if (!chosen) return;
  try {
    // Made when the file is written: the data are of the run completed last.
    WriteFileAtomically(PathOfName(chosen->name), *session.SavedBytes(kind, chosen->type),
                        box.types[static_cast<std::size_t>(chosen->type)].name);
  } catch (const TFileWriteError& error) {
    ShowErrorBox(form_.Handle(), FailedSaveMessage(error.what()));
    return;
  }
  lastFolder_ = FolderOf(chosen->name);
}

}  // namespace morvena::win
