#pragma once
// The system's save dialog, asked where a file of one of a few types goes.

#include "win/windows_api.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "session/save_choice.h"

namespace morvena::win {

// The file a name chosen in the dialog stands for, with the type chosen
// there (TWindowSession::ChooseFile).
using TFileChooser = std::function<TChosenFile(std::string_view name, int type)>;

// Asks with the system's save dialog what the save box offers (its title,
// the name it proposes in `folder`, its file types, and its note in the
// dialog's body below the dialog's own controls, since a title bar may be
// cut short); none when the user cancels. The file's type is what `choose`
// makes of the name and the type chosen. A file of that name that exists
// already is replaced only when the user says so in a box; when not, the
// dialog asks again.
std::optional<TChosenFile> AskWhereToSave(HWND owner, const TSaveBox& box, const std::wstring& folder,
                                          const TFileChooser& choose);

// The question before a file is replaced: "plot.png already exists.\nDo
// you want to replace it?".
std::wstring ReplaceQuestion(const std::wstring& path);

}  // namespace morvena::win
