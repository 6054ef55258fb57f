#include "run/field_options.h"

#include <algorithm>
#include <cstddef>

#include "run/whole_number.h"

namespace morvena {
namespace {

std::size_t Index(TField field) { return static_cast<std::size_t>(field); }

// One name and value, checked and set; the problem if any.
std::optional<std::string> SetField(std::string_view label, TField field, std::string_view value, TFieldTexts& texts,
                                    TQuote quote) {
  if (std::optional<std::string> problem = FieldValueProblem(value)) {
    return std::string(label) + ": " + quote(value) + *problem;
  }
  texts[Index(field)] = std::string(value);
  return std::nullopt;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "+" is a blank and "%XX" a byte; a "%" without two hexadecimal digits
// stands for itself.
std::string Decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Every byte but the unreserved ones of an address as "%XX".
std::string Encoded(std::string_view text) {
  constexpr const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// One "name=value" of a query, decoded; no value where there is no "=".
struct TQueryPair {
  std::string name;
  std::optional<std::string> value;
};

std::vector<TQueryPair> QueryPairs(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<TQueryPair> pairs;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    pairs.push_back({Decoded(pair.substr(0, equals)), equals == std::string_view::npos
                                                          ? std::nullopt
                                                          : std::optional(Decoded(pair.substr(equals + 1)))});
  }
  return pairs;
}

}  // namespace

std::optional<TField> FieldNamed(std::string_view name) {
  for (int i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<TField>(i);
    if (name == FieldName(field)) return field;
  }
  return std::nullopt;
}

std::optional<std::string> FieldValueProblem(std::string_view value) {
  if (ParseWholeNumber(value)) return std::nullopt;
  return IsWholeNumberOutOfRange(value) ? " is out of range (from -2147483648 to 2147483647)" : " is not a whole number";
}

std::optional<std::string> ApplyFieldOptions(const std::vector<std::string_view>& args, TFieldTexts& texts,
                                             TQuote quote) {
  TFieldTexts result = texts;
  std::vector<TField> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!args[i].starts_with("--")) continue;
    std::string_view name = args[i].substr(2);
    std::optional<std::string_view> value;
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const std::optional<TField> field = FieldNamed(name);
    if (!field) continue;
    const std::string option = "--" + std::string(name);
    // The second of two values would silently win: a field is given once, as
    // morvena-cli takes its options.
    if (std::find(given.begin(), given.end(), *field) != given.end()) return option + " is given more than once";
    given.push_back(*field);
    if (!value) {
      // "--k --m1 5" is a forgotten value, not a value of "--m1".
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return option + " needs a value";
      value = args[++i];
    }
    if (std::optional<std::string> problem = SetField(option, *field, *value, result, quote)) return problem;
  }
  texts = result;
  return std::nullopt;
}

std::optional<std::string> ApplyFieldQuery(std::string_view query, TFieldTexts& texts, TQuote quote) {
  TFieldTexts result = texts;
  std::vector<TField> given;
  for (const TQueryPair& pair : QueryPairs(query)) {
    const std::optional<TField> field = FieldNamed(pair.name);
    if (!field) continue;
    // As the options: "?k=1&k=2" is refused, not read as either value.
    if (std::find(given.begin(), given.end(), *field) != given.end()) return pair.name + " is given more than once";
    given.push_back(*field);
    if (!pair.value) return pair.name + " needs a value";
    if (std::optional<std::string> problem = SetField(pair.name, *field, *pair.value, result, quote)) return problem;
  }
  texts = result;
  return std::nullopt;
}

int FieldsNamedIn(std::string_view query) {
  int named = 0;
  for (const TQueryPair& pair : QueryPairs(query)) {
    if (FieldNamed(pair.name)) ++named;
  }
  return named;
}

std::string FieldQueryOf(const TFieldTexts& texts) {
  const TFieldTexts initial = InitialFieldTexts();
  std::string query;
  for (int i = 0; i < kFieldCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (texts[index] == initial[index]) continue;
    if (!query.empty()) query += '&';
    query += std::string(FieldName(static_cast<TField>(i))) + '=' + Encoded(texts[index]);
  }
  return query;
}

}  // namespace morvena
