#pragma once
// What a save box offers and how the chosen file's type is decided, the same
// in the window and the page: the file types of a picture and of a run's
// data, the name proposed, and the type of a chosen name.

#include <string>
#include <string_view>
#include <vector>

namespace morvena {

enum class TSaveKind { kPicture, kData };

struct TFileType {
  std::string extension;  // "png", lower case, without the full stop
  std::string filter;     // "PNG picture (*.png)", as the box lists it

  friend bool operator==(const TFileType&, const TFileType&) = default;
};

// In the order the box lists them; the first is the one proposed. A picture:
// PNG, SVG. Data: CSV, JSON.
const std::vector<TFileType>& FileTypesOf(TSaveKind kind);

// "morvena.png", "morvena.csv".
std::string ProposedFileName(TSaveKind kind);

struct TChosenFile {
  std::string name;  // as typed, or with the type's extension added
  int type = 0;      // index into FileTypesOf(kind)

  friend bool operator==(const TChosenFile&, const TChosenFile&) = default;
};

// The type of a chosen file: its name's extension (after the last full stop
// of its last part, in any case) when that is one of the offered ones, else
// the type chosen in the box, whose extension is then given to a name that
// has none. A chosen type out of range counts as the nearest one.
TChosenFile ChooseFileType(std::string_view name, int chosenType, TSaveKind kind);

}  // namespace morvena
