#pragma once
// One line of JSON, written a value at a time. The writer puts the commas and
// colons in; no caller joins JSON text by hand. Numbers are the shortest text
// that reads back to the same double, and a figure that is missing or not
// finite is null, so every reader accepts the line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvena::output {

class TJsonWriter {
 public:
  TJsonWriter& BeginObject();
  TJsonWriter& EndObject();
  TJsonWriter& BeginArray();
  TJsonWriter& EndArray();

  // The name of the next member of the open object.
  TJsonWriter& Key(std::string_view name);

  TJsonWriter& String(std::string_view text);
  TJsonWriter& Number(double value);
  TJsonWriter& Number(std::optional<double> value);
  TJsonWriter& Integer(std::int64_t value);
  TJsonWriter& Bool(bool value);
  TJsonWriter& Null();

  // An array of figures, each as Number writes it.
  template <typename Values>
  TJsonWriter& NumberArray(const Values& values) {
    BeginArray();
    for (const auto& value : values) Number(value);
    return EndArray();
  }

  // The text so far; a whole document once every object and array is closed.
  const std::string& Text() const { return text_; }
  std::string Take() { return std::move(text_); }

  void Reserve(std::size_t size) { text_.reserve(size); }

 private:
  // The comma before a value that follows another in the same container; a
  // member's value follows its key with no comma.
  void BeforeValue();

  std::string text_;
  // For each open container: whether it holds a value yet.
  std::vector<bool> holdsValue_;
  bool afterKey_ = false;
};

// The shortest text that reads back to exactly `value`.
std::string ShortestText(double value);

// `text` as a JSON string with its quotes: quote and backslash escaped, each
// control character (text/utf8_text.h: C0, DEL, C1 and the bidirectional
// controls) as "\u....", and each byte that is not part of well-formed UTF-8
// replaced by U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace morvena::output
