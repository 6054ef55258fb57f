#include <gtest/gtest.h>

#include <string>

#include "run/reading_notes.h"
#include "run/run_params_reader.h"
#include "run/tests/field_texts.h"

namespace morvena {
namespace {

using testing::DefaultsWith;

TEST(ReadingNotesTest, TextsThatAreWholeNumbersGetNoNote) {
  // The window's own texts, and the other ways of writing a whole number.
  EXPECT_TRUE(ReadingNotes(InitialFieldTexts()).empty());
  for (const char* text : {" 7", "-3", "+12", "$1F", "0x20", "X7fffffff", "-2147483648"}) {
    EXPECT_TRUE(ReadingNotes(DefaultsWith(TField::k, text)).empty()) << text;
  }
  EXPECT_EQ(ReadingNotesLine({}), "");
}

TEST(ReadingNotesTest, EachTextThatIsNoneIsNamedWithWhatTheRunUsed) {
  // A table of what students type, the note's line, and what the run read.
  struct TCase {
    TField field;
    const char* text;
    const char* line;
  };
  const TCase cases[] = {
      {TField::k, "2.5", "Only whole numbers are read: k: '2.5' was read as 0."},
      {TField::m1, "1,5", "Only whole numbers are read: m1: '1,5' was read as 0."},
      {TField::t, "50 ms", "Only whole numbers are read: t: '50 ms' was read as 0."},
      {TField::l, "", "Only whole numbers are read: l: '' was read as 0."},
      {TField::x2, "7 ", "Only whole numbers are read: x2: '7 ' was read as 0."},
      {TField::v2, "2147483648",
       "Only whole numbers are read: v2: '2147483648' is beyond the whole numbers' range and was read as 0."},
      // Controls shown escaped, as in every message: a tab, ESC, a line
      // break, DEL, CSI in UTF-8, and RLO, which would turn the rest of the
      // line round.
      {TField::v1, "a\tb\x1b", "Only whole numbers are read: v1: 'a\\tb\\x1b' was read as 0."},
      {TField::x1, "5\n\x7f", "Only whole numbers are read: x1: '5\\n\\x7f' was read as 0."},
      {TField::m2, "1\xc2\x9b" "2\xe2\x80\xae" "3", "Only whole numbers are read: m2: '1\\u009b2\\u202e3' was read as 0."},
  };
  for (const TCase& c : cases) {
    const TFieldTexts texts = DefaultsWith(c.field, c.text);
    const std::vector<TReadingNote> notes = ReadingNotes(texts);
    ASSERT_EQ(notes.size(), 1u) << c.text;
    EXPECT_EQ(notes[0].field, c.field);
    EXPECT_EQ(notes[0].text, c.text);
    EXPECT_EQ(ReadingNotesLine(notes), c.line);
    // What the note says the run used is what the run reads.
    TFieldTexts zero = texts;
    zero[static_cast<std::size_t>(c.field)] = std::to_string(notes[0].readAs);
    EXPECT_EQ(ReadRunParams(zero), ReadRunParams(texts)) << c.text;
  }
}

TEST(ReadingNotesTest, SeveralNotesComeInReadingOrderAndLongTextsAreShortened) {
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(TField::t)] = "50 ms";
  texts[static_cast<std::size_t>(TField::k)] = std::string(10'000'000, 'x');
  // Characters two bytes long: none is cut in half.
  texts[static_cast<std::size_t>(TField::m2)] = "ééééééééééééééééééééééééé";
  EXPECT_EQ(ReadingNotesLine(ReadingNotes(texts)),
            "Only whole numbers are read: k: 'xxxxxxxxxxxxxxxxxxxxxxxx…' was read as 0; "
            "m2: 'éééééééééééééééééééééééé…' was read as 0; t: '50 ms' was read as 0.");
}

}  // namespace
}  // namespace morvena
