#include "run/reading_notes.h"

#include <cstddef>
#include <string_view>

#include "run/whole_number.h"
#include "text/escaped_text.h"
#include "text/utf8_text.h"

namespace morvena {
namespace {

// The number ReadRunParams puts in place of a text that is none.
constexpr std::int32_t kReadInstead = 0;

// The text as the line shows it: at most kShownTextLength characters (UTF-8
// sequences kept whole), control characters escaped as in every message.
std::string Shown(std::string_view text) {
  std::string shown;
  int characters = 0;
  ForEachUtf8Character(text, [&](const TUtf8Character& character) {
    if (characters > kShownTextLength) return;
    if (characters++ == kShownTextLength) {
      shown += "…";
      return;
    }
    shown += EscapedForMessage(character.bytes);
  });
  return shown;
}

}  // namespace

std::vector<TReadingNote> ReadingNotes(const TFieldTexts& texts) {
  std::vector<TReadingNote> notes;
  for (int i = 0; i < kFieldCount; ++i) {
    const std::string& text = texts[static_cast<std::size_t>(i)];
    if (ParseWholeNumber(text)) continue;
    notes.push_back({static_cast<TField>(i), text, kReadInstead, IsWholeNumberOutOfRange(text)});
  }
  return notes;
}

std::string ReadingNotesLine(const std::vector<TReadingNote>& notes) {
  if (notes.empty()) return {};
  std::string line = "Only whole numbers are read: ";
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const TReadingNote& note = notes[i];
    if (i > 0) line += "; ";
    line += FieldName(note.field);
    line += ": '" + Shown(note.text) + "' ";
    if (note.outOfRange) line += "is beyond the whole numbers' range and ";
    line += "was read as " + std::to_string(note.readAs);
  }
  return line + ".";
}

}  // namespace morvena
