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

struct TSaveChoice {
  std::string path;  // in UTF-8, with the chosen type's extension where none was typed
  int type = 0;      // the index of the chosen type in the request's types
};

// Asks with the system's save dialog, which asks itself before replacing a
// file; none when the user cancels.
std::optional<TSaveChoice> AskWhereToSave(HWND owner, const TSaveRequest& request);

}  // namespace morvena::win
