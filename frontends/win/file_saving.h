#pragma once
// "Save picture…" and "Save data…": asks with the system's save dialog and
// writes the file whole or not at all, with the writer morvena-cli writes
// its files with. A save that fails is reported in a box naming the file and
// the reason, and the window stays usable.

#include <functional>
#include <string>

#include "session/save_choice.h"

namespace morvena::win {

class TForm1;

class TFileSaving {
 public:
  explicit TFileSaving(TForm1& form) : form_(form) {}

  // The surface as PNG (its pixels) or SVG (the press it shows, drawn again
  // on the vector canvas), by the type chosen or the name's extension.
  void SavePicture();
  // The last completed run as CSV or JSON; after a press that faulted the
  // dialog says, in its title and its body, which run the file holds.
  void SaveData();

  // Where the dialog opens: the pictures folder (the documents folder for
  // data) until a file has been saved, then that file's folder.
  std::wstring ProposedFolder(TSaveKind kind) const;

 private:
  void SaveAs(const std::wstring& title, const std::wstring& note, TSaveKind kind,
              const std::function<std::string(int type)>& bytesOfType);

  TForm1& form_;
  std::wstring lastFolder_;
};

}  // namespace morvena::win
