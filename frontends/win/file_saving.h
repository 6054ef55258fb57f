#pragma once
// "Save picture…" and "Save data…": asks with the system's save dialog what
// the session's save box offers and writes the session's bytes of the chosen
// type whole or not at all, with the writer morvena-cli writes its files
// with. A save that fails is reported in a box naming the file and the
// reason, and the window stays usable.

#include <string>

#include "session/save_choice.h"

namespace morvena::win {

class TForm1;

class TFileSaving {
 public:
  explicit TFileSaving(TForm1& form) : form_(form) {}

  // The surface as PNG (its pixels) or SVG (the press it shows, drawn again
  // on the vector canvas), or the last run the model completed as CSV or
  // JSON, by the type chosen or the name's extension; after a press that
  // faulted the data dialog says, in its title and its body, which run the
  // file holds. Nothing where the box offers nothing (data before a run).
  void Save(TSaveKind kind);

  // Where the dialog opens: the pictures folder (the documents folder for
  // data) until a file has been saved, then that file's folder.
  std::wstring ProposedFolder(TSaveKind kind) const;

 private:
  TForm1& form_;
  std::wstring lastFolder_;
};

}  // namespace morvena::win
