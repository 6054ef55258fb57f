#pragma once
// The system's save dialog, asked where a file of one of a few types goes.

#include "win/windows_api.h"

#include <optional>
#include <string>
#include <vector>

#include "session/save_choice.h"

namespace morvena::win {

struct TSaveRequest {
  std::wstring title;         // the dialog's caption
  std::wstring folder;        // where it opens
  std::wstring proposedName;  // the name it proposes, "morvena.png"
  std::vector<TFileType> types;  // offered in this order, the first chosen
  // What the user must know before saving, shown in the dialog's body
  // below its own controls (a title bar may be cut short); or nothing.
  std::wstring note;
};

// Asks with the system's save dialog where a file of `kind` goes; none when
// the user cancels. The file's type is its name's extension where that is an
// offered one, else the type chosen in the dialog, whose extension a name
// without one then gets (session/save_choice.h). A file of that name that
// exists already is replaced only when the user says so in a box; when not,
// the dialog asks again.
std::optional<TChosenFile> AskWhereToSave(HWND owner, const TSaveRequest& request, TSaveKind kind);

// The question before a file is replaced: "plot.png already exists.\nDo
// you want to replace it?".
std::wstring ReplaceQuestion(const std::wstring& path);

}  // namespace morvena::win
