#pragma once

// The window's Qt Test classes share one program, morvena_window_tests: a
// test file registers its class under its test's name, and the program's
// first argument picks the class to run, which then runs as it would as a
// program of its own. One program links, and has its meta-object code
// generated, once instead of a dozen times.

#include <QApplication>
#include <QtTest>

namespace morvena::testing {

using TWindowTestRun = int (*)(int argc, char** argv);

// Registers RUN under NAME; the value only lets a namespace-scope constant
// call it before main.
bool RegisterWindowTest(const char* name, TWindowTestRun run);

// What QTEST_MAIN does for a Qt Widgets test: the class's initMain, an
// application whose fonts are laid out at 96 dpi, then the class's slots.
template <class TTest>
int RunWindowTest(int argc, char** argv) {
  QTest::Internal::callInitMain<TTest>();
  QApplication application(argc, argv);
  application.setAttribute(Qt::AA_Use96Dpi, true);
  QTEST_DISABLE_KEYPAD_NAVIGATION
  TTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace morvena::testing

// In place of QTEST_MAIN(TestObject): NAME is the test's name, as ctest and
// the program's first argument know it.
#define MORVENA_WINDOW_TEST(name, TestObject)                                                      \
  namespace {                                                                                      \
  [[maybe_unused]] const bool kRegistered =                                                        \
      ::morvena::testing::RegisterWindowTest(name, &::morvena::testing::RunWindowTest<TestObject>); \
  }
