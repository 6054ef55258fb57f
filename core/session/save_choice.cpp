#include "session/save_choice.h"

#include <algorithm>
#include <cstddef>

namespace morvena {
namespace {

// What follows the last full stop of the name's last part; empty without one.
std::string LowerCaseSuffix(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const std::size_t dot = last.find_last_of('.');
  std::string suffix(dot == std::string_view::npos ? std::string_view() : last.substr(dot + 1));
  for (char& c : suffix) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return suffix;
}

}  // namespace

const std::vector<TFileType>& FileTypesOf(TSaveKind kind) {
  static const std::vector<TFileType> picture{{"png", "PNG picture (*.png)", "PNG", "image/png"},
                                              {"svg", "SVG vector picture (*.svg)", "SVG", "image/svg+xml"}};
  static const std::vector<TFileType> data{{"csv", "CSV table (*.csv)", "CSV", "text/csv"},
                                           {"json", "JSON (*.json)", "JSON", "application/json"}};
  return kind == TSaveKind::kPicture ? picture : data;
}

std::string ProposedFileName(TSaveKind kind) {
  return "morvena." + FileTypesOf(kind).front().extension;
}

TChosenFile ChooseFileType(std::string_view name, int chosenType, TSaveKind kind) {
  const std::vector<TFileType>& types = FileTypesOf(kind);
  const std::string suffix = LowerCaseSuffix(name);
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (types[i].extension == suffix) return {std::string(name), static_cast<int>(i)};
  }
  const int type = std::clamp(chosenType, 0, static_cast<int>(types.size()) - 1);
  std::string chosen(name);
  if (suffix.empty()) chosen += "." + types[static_cast<std::size_t>(type)].extension;
  return {chosen, type};
}

}  // namespace morvena
