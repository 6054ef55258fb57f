#include "win/file_saving.h"

#include "win/windows_api.h"

#include <shlobj.h>

#include <cctype>
#include <cstddef>

#include "canvas/png/png_writer.h"
#include "files/file_output.h"
#include "files/path_name.h"
#include "session/press_words.h"
#include "win/error_box.h"
#include "win/form1.h"
#include "win/save_dialog.h"
#include "win/wide_text.h"

namespace morvena::win {

namespace {

enum TPictureType { kPng, kSvg };
enum TDataType { kCsv, kJson };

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

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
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

void TFileSaving::SavePicture() {
  SaveAs(L"Save picture", L"", TSaveKind::kPicture, [this](int type) {
    return type == kSvg ? form_.Session().SvgOfSurface() : EncodePng(form_.PlotCanvas());
  });
}

void TFileSaving::SaveData() {
  if (!form_.Session().LastCompletedPress()) return;
  SaveAs(WideOf(form_.Session().SaveDataTitle()), WideOf(form_.Session().SavedDataNote()), TSaveKind::kData,
         [this](int type) {
           // Taken when the file is written: the run is the one completed last.
           return *form_.Session().DataOfLastCompletedRun(type == kJson ? TDataFormat::kJson : TDataFormat::kCsv);
         });
}

void TFileSaving::SaveAs(const std::wstring& title, const std::wstring& note, TSaveKind kind,
                         const std::function<std::string(int type)>& bytesOfType) {
  const TSaveRequest request{title, ProposedFolder(kind), WideOf(ProposedFileName(kind)), FileTypesOf(kind), note};
  const std::optional<TChosenFile> choice = AskWhereToSave(form_.Handle(), request, kind);
  if (!choice) return;
  const TChosenFile& chosen = *choice;
  const std::string& extension = FileTypesOf(kind)[static_cast<std::size_t>(chosen.type)].extension;
  try {
    WriteFileAtomically(PathOfName(chosen.name), bytesOfType(chosen.type), UpperCase(extension));
  } catch (const TFileWriteError& error) {
    // The writer's message starts in lower case, to follow a program's name
    // on a command line; a box shows it as a sentence.
    ShowErrorBox(form_.Handle(), AsSentence(error.what()));
    return;
  }
  lastFolder_ = FolderOf(chosen.name);
}

}  // namespace morvena::win
