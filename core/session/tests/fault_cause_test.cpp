#include "session/fault_cause.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "canvas/image_canvas.h"
#include "plot/unit2.h"
#include "run/tests/field_texts.h"

namespace morvena {
namespace {

using testing::DefaultsWith;

struct TCauseCase {
  const char* name;
  TFieldTexts texts;
  std::string cause;  // empty: the press completed
};

void PrintTo(const TCauseCase& c, std::ostream* out) { *out << c.name; }

TFieldTexts With(TFieldTexts texts, TField field, const char* text) {
  texts[static_cast<std::size_t>(field)] = text;
  return texts;
}

class FaultCauses : public ::testing::TestWithParam<TCauseCase> {};

// Every place the model faults, in the order it meets them, and a picture
// that faults: the cause names the number that made it, and says so where
// the field held no whole number.
TEST_P(FaultCauses, NameTheNumberAndWhatItBreaks) {
  TImageCanvas canvas(400, 400);
  Unit2 plot(TSurfaceSize{400, 400});
  const TPress press = RunPress(GetParam().texts, plot, canvas);
  EXPECT_EQ(FaultCause(press), GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, FaultCauses,
    ::testing::Values(
        TCauseCase{"Completed", InitialFieldTexts(), ""},
        TCauseCase{"LengthZero", DefaultsWith(TField::l, "0"), "The length l is 0 cm: the period divides by it."},
        TCauseCase{"LengthEmpty", DefaultsWith(TField::l, ""),
                   "The length l is 0 cm (its field is empty, which reads as 0): the period divides by it."},
        TCauseCase{"LengthNoWholeNumber", DefaultsWith(TField::l, "2.5"),
                   "The length l is 0 cm (its text is no whole number, which reads as 0): the period divides by it."},
        TCauseCase{"LengthBelowZero", DefaultsWith(TField::l, "-100"),
                   "The length l is -100 cm: the period takes the square root of 10/l, and a number below 0 has "
                   "none."},
        // The period comes before the coefficients.
        TCauseCase{"LengthBeforeMass", With(DefaultsWith(TField::l, "0"), TField::m1, "0"),
                   "The length l is 0 cm: the period divides by it."},
        TCauseCase{"FirstMassZero", DefaultsWith(TField::m1, "0"),
                   "The mass m1 is 0 g: the spring's pull on the first pendulum divides by it."},
        TCauseCase{"FirstMassZeroWithoutSpring", With(DefaultsWith(TField::m1, "0"), TField::k, "0"),
                   "The mass m1 is 0 g and k is 0 N/m: the spring's pull on the first pendulum is 0 divided by 0."},
        TCauseCase{"SecondMassZero", DefaultsWith(TField::m2, "0"),
                   "The mass m2 is 0 g: the spring's pull on the second pendulum divides by it."},
        TCauseCase{"StepPastTheStableLimit", DefaultsWith(TField::t, "10000"),
                   "The samples grew past the largest number the computer holds (about 1.8 \u00d7 10^308): the step "
                   "of 10000 ms is longer than the stable limit of 365.1 ms."},
        TCauseCase{"GrowingMode", DefaultsWith(TField::k, "-2147483648"),
                   "The samples grew past the largest number the computer holds (about 1.8 \u00d7 10^308): mode 1 "
                   "grows instead of swinging."},
        TCauseCase{"PictureOnly", testing::FaultsInTheRedTrace(),
                   "The picture could not be drawn (Invalid floating point operation): the samples grew past what "
                   "the plot can place, to 4.241 \u00d7 10^143 cm."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FaultCause, APictureFaultSaysHowFarTheSamplesGrew) {
  TSimulation simulation;
  simulation.x1[7] = -2.5e20;
  simulation.x2[3] = 1e20;
  EXPECT_EQ(PictureFaultReason(simulation), "the samples grew past what the plot can place, to 2.5 \u00d7 10^22 cm");
  // Beyond what centimetres can hold, it says so rather than "inf".
  simulation.x2[9] = 1e308;
  EXPECT_EQ(PictureFaultReason(simulation), "the samples grew past what the plot can place, to more than 10^308 cm");
}

}  // namespace
}  // namespace morvena
