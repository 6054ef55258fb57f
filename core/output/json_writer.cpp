#include "output/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/decimal_text.h"
#include "text/utf8_text.h"

namespace morvena::output {

std::string ShortestText(double value) { return ShortestDecimal(value); }

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  ForEachUtf8Character(text, [&out](const TUtf8Character& character) {
    if (!character.wellFormed) {
      out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
    } else if (character.codePoint == '"' || character.codePoint == '\\') {
      out += '\\';
      out += character.bytes;
    } else if (IsControlCharacter(character)) {
      // JSON must escape the C0 controls; the others are escaped too, so a
      // line read on a terminal obeys none of them.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character.codePoint));
      out += escaped;
    } else {
      out += character.bytes;
    }
  });
  return out + '"';
}

void TJsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!holdsValue_.empty()) {
    if (holdsValue_.back()) text_ += ',';
    holdsValue_.back() = true;
  }
}

TJsonWriter& TJsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  holdsValue_.push_back(false);
  return *this;
}

TJsonWriter& TJsonWriter::EndObject() {
  text_ += '}';
  holdsValue_.pop_back();
  return *this;
}

TJsonWriter& TJsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  holdsValue_.push_back(false);
  return *this;
}

TJsonWriter& TJsonWriter::EndArray() {
  text_ += ']';
  holdsValue_.pop_back();
  return *this;
}

TJsonWriter& TJsonWriter::Key(std::string_view name) {
  BeforeValue();
  text_ += JsonString(name);
  text_ += ':';
  afterKey_ = true;
  return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view text) {
  BeforeValue();
  text_ += JsonString(text);
  return *this;
}

TJsonWriter& TJsonWriter::Number(double value) {
  // JSON has no infinities or NaNs; a finished run never holds one, but a
  // parameter given to the library directly might.
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  text_ += ShortestText(value);
  return *this;
}

TJsonWriter& TJsonWriter::Number(std::optional<double> value) { return value ? Number(*value) : Null(); }

TJsonWriter& TJsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, result.ptr);
  return *this;
}

TJsonWriter& TJsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

TJsonWriter& TJsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

}  // namespace morvena::output
