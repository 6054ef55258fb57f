// The x87 control word the native backend runs under. A runtime that starts
// a program with 53-bit precision (as Windows gives a new thread) changes
// the runs' last bits silently; these tests see it, and see the start-up
// setting undo it.
#include <gtest/gtest.h>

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
  // the test program with, which the programs' start-up setting keeps.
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

TEST_F(X87ControlTest, DoublePrecisionChangesTheRunUntilTheWordIsSet) {
  const TSimulation expected = Simulate(FirstRun());
  SetX87ControlWord(0x027F);  // 53-bit precision, as a Windows thread starts
  ASSERT_EQ(X87ControlWord(), 0x027Fu);
#ifndef MORVENA_EXTENDED_SOFT
  EXPECT_NE(Simulate(FirstRun()), expected) << "53-bit precision left the native backend's bits alone";
#endif
  UseModelX87ControlWord();
  EXPECT_EQ(Simulate(FirstRun()), expected);
}
#endif

}  // namespace
}  // namespace morvena
