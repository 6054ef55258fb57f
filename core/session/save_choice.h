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
  std::string name;       // "PNG", as the file writer's messages name it
  std::string mediaType;  // "image/png", for a browser's download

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

// What a save box shows: whether there is anything to save (data only once
// the model has completed a run), its title, what its body says beyond that
// (or nothing), the name it proposes, the file types it offers, and where
// nothing is offered, why (for the greyed menu item).
struct TSaveBox {
  bool offered = false;
  std::string title;
  std::string note;
  std::string proposedName;
  std::vector<TFileType> types;
  std::string offReason;

  friend bool operator==(const TSaveBox&, const TSaveBox&) = default;
};

// The type of a chosen file: its name's extension (after the last full stop
// of its last part, in any case) when that is one of the offered ones, else
// the type chosen in the box, whose extension is then given to a name that
// has none. A chosen type out of range counts as the nearest one.
TChosenFile ChooseFileType(std::string_view name, int chosenType, TSaveKind kind);

}  // namespace morvena
