#include <gtest/gtest.h>

#include <cstddef>

#include "run/run_params_reader.h"
#include "session/press_words.h"

namespace morvena {
namespace {

TEST(PressWordsTest, SentencesStartWithACapitalAndEndInOneFullStop) {
  const struct {
    const char* text;
    const char* sentence;
  } cases[] = {
      {"the step is 0: the samples stand still", "The step is 0: the samples stand still."},
      {"cannot write PNG file \"/x/a.png\": No such file or directory",
       "Cannot write PNG file \"/x/a.png\": No such file or directory."},
      {"Already a sentence.", "Already a sentence."},
      {"mode 1 grows (lambda > 0)", "Mode 1 grows (lambda > 0)."},
      {"\"quoted\" first", "\"quoted\" first."},
      {"", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(AsSentence(c.text), c.sentence) << c.text;
}

TEST(PressWordsTest, AFaultMessageInsideASentenceKeepsNoFullStopOfItsOwn) {
  EXPECT_EQ(FailedRunHeading("Floating point overflow."),
            "The last run did not complete (Floating point overflow), so there is nothing to analyse.");
  EXPECT_EQ(FailedRunHeading("Out of memory"),
            "The last run did not complete (Out of memory), so there is nothing to analyse.");
  EXPECT_EQ(MotionAfterFaultNote("Floating point division by zero.", nullptr),
            "The last press failed (Floating point division by zero), and no run has completed yet.");
}

TEST(PressWordsTest, EveryNoteNamesTheRunItHoldsByTheNumbersItWasRunWith) {
  const TFieldTexts initial = InitialFieldTexts();
  EXPECT_EQ(RunNumbersText(initial), "k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 100");
  EXPECT_EQ(LastCompletedRunHeading(initial),
            "The last completed run, with k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, "
            "t = 100:");
  EXPECT_EQ(SavedRunAfterFaultNote(initial),
            "The last press faulted, so this file will hold the last completed run instead: k = 10, m1 = 1000, "
            "m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 100.");
  EXPECT_EQ(MotionAfterFaultNote("Floating point overflow.", &initial),
            "The last press failed (Floating point overflow): this is still the last completed run, with k = 10, "
            "m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 100.");
  // Numbers as the run reads them: leading zeros and signs gone, a text that
  // is no number counts as 0.
  TFieldTexts typed = initial;
  typed[static_cast<std::size_t>(TField::k)] = "007";
  typed[static_cast<std::size_t>(TField::t)] = "abc";
  EXPECT_EQ(RunNumbersText(typed), "k = 7, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 0");
}

TEST(PressWordsTest, ARunWithoutAPictureIsNamedAndSaysWhy) {
  const TFieldTexts initial = InitialFieldTexts();
  EXPECT_EQ(RunWithoutPictureHeading(initial, "Invalid floating point operation.", "the samples grew"),
            "The last run, with k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 100, was "
            "computed, but its picture could not be drawn (Invalid floating point operation): the samples grew.");
}

// A greyed item of the surface's menu says why it is greyed.
TEST(PressWordsTest, GreyedItemsSayWhy) {
  EXPECT_EQ(SaveDataOffReason(), "There is no data to save yet: the model has completed no run. Press Rataj first.");
  const struct {
    TField field;
    const char* text;
    const char* reason;
  } cases[] = {
      {TField::l, "0", "There are no modes to start in: the length l is 0 cm, and the pendulums need one above 0."},
      {TField::l, "-5", "There are no modes to start in: the length l is -5 cm, and the pendulums need one above 0."},
      {TField::m1, "", "There are no modes to start in: the mass m1 is 0 g."},
      {TField::m2, "0", "There are no modes to start in: the mass m2 is 0 g."},
      {TField::m2, "-1000",
       "There are no modes to start in: the masses have opposite signs (m2 = -m1), so the motion is no sum of "
       "modes."},
  };
  for (const auto& c : cases) {
    TFieldTexts typed = InitialFieldTexts();
    typed[static_cast<std::size_t>(c.field)] = c.text;
    EXPECT_EQ(NoModesToStartInReason(typed), c.reason) << c.text;
  }
}

TEST(PressWordsTest, MessagesOfTheLinksAndTheSavesAreSentences) {
  EXPECT_EQ(FailedSaveMessage("cannot write PNG file \"/x/a.png\": No such file or directory"),
            "Cannot write PNG file \"/x/a.png\": No such file or directory.");
  EXPECT_EQ(LinkValuesRefusedMessage("x2: '2.5' is not a whole number"),
            "The link's start values cannot be used: x2: '2.5' is not a whole number.");
}

}  // namespace
}  // namespace morvena
