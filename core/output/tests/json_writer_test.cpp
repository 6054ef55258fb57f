// The JSON writer: commas and colons in nested objects and arrays, strings
// escaped so that every reader takes any bytes, and non-finite or missing
// figures as null.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "output/json_writer.h"

namespace morvena::output {
namespace {

TEST(JsonWriter, NestsObjectsAndArraysWithCommasOnlyBetweenValues) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("a").Integer(-7);
  json.Key("empty").BeginArray().EndArray();
  json.Key("list").BeginArray();
  json.BeginObject().Key("x").Bool(true).EndObject();
  json.BeginObject().EndObject();
  json.BeginArray().Number(0.5).Null().EndArray();
  json.EndArray();
  json.Key("b").String("t");
  json.EndObject();
  EXPECT_EQ(json.Text(), R"({"a":-7,"empty":[],"list":[{"x":true},{},[0.5,null]],"b":"t"})");
  EXPECT_EQ(nlohmann::json::parse(json.Text())["list"][2][0], 0.5);
}

TEST(JsonWriter, WritesTheShortestNumberThatReadsBackAndNullForNoFigure) {
  const double inf = std::numeric_limits<double>::infinity();
  TJsonWriter json;
  json.BeginArray();
  json.Number(0.1).Number(1e21).Number(-0.0).Number(5e-324).Number(1.0);
  json.Number(inf).Number(-inf).Number(std::numeric_limits<double>::quiet_NaN());
  json.Number(std::optional<double>()).Number(std::optional<double>(2.5)).Number(std::optional<double>(inf));
  json.EndArray();
  EXPECT_EQ(json.Text(), "[0.1,1e+21,-0,5e-324,1,null,null,null,null,2.5,null]");
}

TEST(JsonWriter, EscapesStringsSoThatAnyBytesMakeValidJson) {
  struct TCase {
    std::string text;
    std::string json;
  };
  const std::vector<TCase> cases = {
      {"plain", "\"plain\""},
      {"q\"b\\", R"("q\"b\\")"},
      {std::string("\0\n\t\x1f\x7f", 5), R"("\u0000\u000a\u0009\u001f\u007f")"},
      {"/ and ~", "\"/ and ~\""},
      // The other controls a terminal obeys: C1 (CSI) and the bidirectional
      // ones (RLO), as any reader reads them back.
      {"\xC2\x9b" "1\xE2\x80\xAE" "2", R"("\u009b1\u202e2")"},
      // Well-formed UTF-8 of every length is kept.
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      // A lone continuation byte, a lead without its continuation, an
      // overlong form, a surrogate and a code point above U+10FFFF: each
      // byte that begins no sequence becomes U+FFFD.
      {"\x80", "\"\xEF\xBF\xBD\""},
      {"\xC3z", "\"\xEF\xBF\xBDz\""},
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.json) << c.text;
    TJsonWriter json;
    json.BeginObject().Key(c.text).String(c.text).EndObject();
    EXPECT_EQ(json.Text(), "{" + c.json + ":" + c.json + "}");
    const nlohmann::json parsed = nlohmann::json::parse(json.Text());
    EXPECT_TRUE(parsed.is_object()) << c.text;
  }
}

}  // namespace
}  // namespace morvena::output
