#include "run/field_options.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace morvena {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

TFieldTexts With(std::initializer_list<std::pair<TField, const char*>> changes) {
  TFieldTexts texts = InitialFieldTexts();
  for (const auto& [field, text] : changes) texts[static_cast<std::size_t>(field)] = text;
  return texts;
}

struct TOptionsCase {
  std::vector<std::string_view> args;
  TFieldTexts expected;
  std::optional<std::string> problem;
};

TEST(FieldOptions, OptionsSetTheFieldsTheyNameAndLeaveTheRestAlone) {
  const TOptionsCase cases[] = {
      {{"--k", "25", "--x2", "-5"}, With({{TField::k, "25"}, {TField::x2, "-5"}}), std::nullopt},
      {{"--k=25", "--t=$1F"}, With({{TField::k, "25"}, {TField::t, "$1F"}}), std::nullopt},
      // the toolkit's own arguments, and options that name no field, are not ours
      {{"-platform", "offscreen", "--m1", "7", "--style", "fusion", "-5"}, With({{TField::m1, "7"}}), std::nullopt},
      {{}, InitialFieldTexts(), std::nullopt},
      // a bad value anywhere changes nothing at all
      {{"--k", "25", "--x2", "abc"}, InitialFieldTexts(), "--x2: 'abc' is not a whole number"},
      {{"--t", "2147483648"}, InitialFieldTexts(), "--t: '2147483648' is out of range (from -2147483648 to 2147483647)"},
      {{"--l="}, InitialFieldTexts(), "--l: '' is not a whole number"},
      {{"--k"}, InitialFieldTexts(), "--k needs a value"},
      // as morvena-cli says it: the second value would silently win
      {{"--x1", "1", "--x1", "2"}, InitialFieldTexts(), "--x1 is given more than once"},
      {{"--k", "--m1", "5"}, InitialFieldTexts(), "--k needs a value"},
  };
  for (const TOptionsCase& c : cases) {
    TFieldTexts texts = InitialFieldTexts();
    const std::optional<std::string> problem = ApplyFieldOptions(c.args, texts, Quoted);
    EXPECT_EQ(problem, c.problem) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(texts, c.expected) << (c.args.empty() ? "" : c.args[0]);
  }
}

struct TQueryCase {
  const char* query;
  TFieldTexts expected;
  std::optional<std::string> problem;
};

TEST(FieldOptions, AQueryIsReadAsTheOptionsAre) {
  const TQueryCase cases[] = {
      {"?k=25&x2=-5", With({{TField::k, "25"}, {TField::x2, "-5"}}), std::nullopt},
      {"k=25", With({{TField::k, "25"}}), std::nullopt},
      {"?t=%241F&lang=en&&x1=%2D7", With({{TField::t, "$1F"}, {TField::x1, "-7"}}), std::nullopt},
      {"?", InitialFieldTexts(), std::nullopt},
      {"", InitialFieldTexts(), std::nullopt},
      {"?k=25&x2=2.5", InitialFieldTexts(), "x2: '2.5' is not a whole number"},
      {"?k=%zz", InitialFieldTexts(), "k: '%zz' is not a whole number"},
      {"?m2", InitialFieldTexts(), "m2 needs a value"},
      // a field named twice, whatever the values and however the name is written
      {"?k=1&k=2", InitialFieldTexts(), "k is given more than once"},
      {"?x2=5&lang=en&x%32=5", InitialFieldTexts(), "x2 is given more than once"},
  };
  for (const TQueryCase& c : cases) {
    TFieldTexts texts = InitialFieldTexts();
    EXPECT_EQ(ApplyFieldQuery(c.query, texts, Quoted), c.problem) << c.query;
    EXPECT_EQ(texts, c.expected) << c.query;
  }
}

TEST(FieldOptions, ALinkAsksForARunWhereItNamesAField) {
  EXPECT_EQ(FieldsNamedIn(""), 0);
  EXPECT_EQ(FieldsNamedIn("?lang=en&kk=3"), 0);
  EXPECT_EQ(FieldsNamedIn("?k=10"), 1);
  EXPECT_EQ(FieldsNamedIn("?lang=en&k=25&x%32=-5&m2"), 3);
}

TEST(FieldOptions, TheQueryOfTheFieldsReadsBackToEveryField) {
  EXPECT_EQ(FieldQueryOf(InitialFieldTexts()), "");
  EXPECT_EQ(FieldQueryOf(With({{TField::k, "25"}, {TField::x2, "-5"}})), "k=25&x2=-5");
  const TFieldTexts every = {"-3", "$FF", "0x10", "250", " 12", "-2147483648", "2147483647", "+4", "7"};
  const std::string query = FieldQueryOf(every);
  EXPECT_EQ(query, "k=-3&m1=%24FF&m2=0x10&l=250&x1=%2012&v1=-2147483648&x2=2147483647&v2=%2B4&t=7");
  TFieldTexts read = InitialFieldTexts();
  EXPECT_EQ(ApplyFieldQuery("?" + query, read, Quoted), std::nullopt);
  EXPECT_EQ(read, every);
}

}  // namespace
}  // namespace morvena
