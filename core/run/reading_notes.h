#pragma once
// What the reader made of the texts that were not whole numbers: a run
// reads such a text as 0 without a word, and a student who typed "2.5",
// "1,5" or "50 ms" gets an uncoupled or flat run and no hint why. A front
// end shows the notes after a press (the browser page in a line below the
// form); they come from here so that every front end words them alike.

#include <cstdint>
#include <string>
#include <vector>

#include "run/run_params_reader.h"

namespace morvena {

struct TReadingNote {
  TField field;
  std::string text;      // as typed
  std::int32_t readAs;   // the number the run used in its place
  bool outOfRange;       // written as a whole number, but beyond 32 bits
  bool operator==(const TReadingNote&) const = default;
};

// One note for each field whose text is not a whole number, in reading
// order; none when every text is one.
std::vector<TReadingNote> ReadingNotes(const TFieldTexts& texts);

// The notes in one polite line, for example
//   Only whole numbers are read: k: '2.5' was read as 0; t: '50 ms' was read as 0.
// A long text is shortened to its first kShownTextLength characters and
// "…", a control character shown escaped as a message shows it ("\t",
// "\x1b", "\x7f", "\u202e"; text/escaped_text.h). Empty without notes.
inline constexpr int kShownTextLength = 24;
std::string ReadingNotesLine(const std::vector<TReadingNote>& notes);

}  // namespace morvena
