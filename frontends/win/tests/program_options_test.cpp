// What morvena.exe makes of its command line: the nine fields' options as
// morvena-cli takes them, --help and --version, and a mistake in one line.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "win/program_options.h"

namespace morvena::win {
namespace {

// Both ways to write an option are tried: the value as the next argument, and joined to the name
// by '='. A field not named keeps its initial text, so the empty command line opens the window
// with InitialFieldTexts() unchanged.
TEST(ProgramOptions, FieldOptionsFillTheFieldsAndAnythingElseIsAMistake) {
  TFieldTexts expected = InitialFieldTexts();
  expected[static_cast<std::size_t>(TField::k)] = "25";
  expected[static_cast<std::size_t>(TField::x2)] = "-5";
  const TProgramRequest filled = RequestOf({"--k", "25", "--x2=-5"});
  ASSERT_TRUE(std::holds_alternative<TOpenWindow>(filled));
  EXPECT_EQ(std::get<TOpenWindow>(filled).fields, expected);
  EXPECT_EQ(std::get<TOpenWindow>(RequestOf({})).fields, InitialFieldTexts());

  // Each row pairs a command line with its whole message. The third shows that a good option
  // before a mistake does not save the request: --k 25 is dropped with it.
  const struct {
    std::vector<std::string_view> args;
    const char* message;
  } mistakes[] = {
      {{"--k", "abc"}, "--k: 'abc' is not a whole number (see morvena --help)"},
      {{"--t"}, "--t needs a value (see morvena --help)"},
      {{"--k", "25", "--frob"}, "unexpected argument '--frob' (see morvena --help)"},
      {{"plot.png"}, "unexpected argument 'plot.png' (see morvena --help)"},
  };
  for (const auto& m : mistakes) {
    const TProgramRequest request = RequestOf(m.args);
    ASSERT_TRUE(std::holds_alternative<TUsageError>(request)) << m.message;
    EXPECT_EQ(std::get<TUsageError>(request).message, m.message);
  }
}

// As the test above shows, --k abc alone is a usage error. Here --version comes after it and must
// still win, so a mistake may not end the request before the later arguments are looked at.
TEST(ProgramOptions, HelpAndVersionAreAnsweredWhateverElseIsGiven) {
  const TProgramRequest version = RequestOf({"--k", "abc", "--version"});
  ASSERT_TRUE(std::holds_alternative<TAnswer>(version));
  EXPECT_EQ(std::get<TAnswer>(version).text, "morvena " MORVENA_VERSION "\n");
  const TProgramRequest help = RequestOf({"--help"});
  ASSERT_TRUE(std::holds_alternative<TAnswer>(help));
  EXPECT_TRUE(std::get<TAnswer>(help).text.starts_with("Usage: morvena "));
}

}  // namespace
}  // namespace morvena::win
