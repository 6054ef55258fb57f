// The x87 control word the native backend runs under. A runtime that starts
// a program with 53-bit precision (as Windows gives a new thread) would
// change the runs' last bits silently; these tests see that it would, and
// that a run sets the model's word itself.
#include <gtest/gtest.h>

#include "model/extended.h"
#include "model/pendulum.h"
#include "model/x87_control.h"

namespace morvena {
namespace {

// Puts the control word back however a test ends.
class X87ControlTest : public ::testing::Test {
 protected:
  void TearDown() override { UseModelX87ControlWord(); }
};

TEST_F(X87ControlTest, ProgramsRunUnderTheModelsControlWord) {
  // gtest's own main sets nothing: this is the word the runtime started
  // the test program with, the model's own.
  EXPECT_EQ(X87ControlWord(), kModelX87ControlWord) << std::hex << X87ControlWord();
  SetX87ControlWord(0x027F);
  UseModelX87ControlWord();
  EXPECT_EQ(X87ControlWord(), kModelX87ControlWord);
}

#if defined(__x86_64__) || defined(__i386__)
// The window's first run.
TRunParams FirstRun() {
  return TRunParams{.k = 10, .l = 1.0, .m1 = 1.0, .m2 = 1.0, .x1_0 = 0.05, .x2_0 = 0.0, .v1 = 0.0, .v2 = 0.0, .dt = 0.1};
}

TEST_F(X87ControlTest, ARunSetsTheWordItNeedsAndLeavesIt) {
  // The word's effect: at 53-bit precision a product is rounded to a double
  // before the subtraction, and the residue of the square vanishes. (The
  // operand is read anew each time, so the compiler can neither work the
  // residue out nor keep it from an earlier word.)
  volatile double operand = 1.0 / 3.0;
  const auto residue = [&operand] {
    const double third = operand;
    return Store((Extended(third) * Extended(third)) - Extended(third * third));
  };
  const double extendedResidue = residue();
  ASSERT_NE(extendedResidue, 0.0);
  const TSimulation expected = Simulate(FirstRun());

  SetX87ControlWord(0x027F);  // 53-bit precision, as a Windows thread starts
  ASSERT_EQ(X87ControlWord(), 0x027Fu);
#ifndef MORVENA_EXTENDED_SOFT
  EXPECT_EQ(residue(), 0.0) << "53-bit precision left the native backend's bits alone";
#endif
  // Whatever a program or its thread started with, the run computes under
  // the model's word, and what follows it on the thread does too.
  EXPECT_EQ(Simulate(FirstRun()), expected);
  EXPECT_EQ(X87ControlWord(), kModelX87ControlWord);
  EXPECT_EQ(residue(), extendedResidue);
}
#endif

}  // namespace
}  // namespace morvena
