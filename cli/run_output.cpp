#include "cli/run_output.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <initializer_list>

#include "model/extended.h"
#include "plot/result_drawing.h"

namespace morvena::cli {
namespace {

// The time of sample n, n * dt, rounded once.
double TimeOf(int n, double dt) { return Store(Extended(n) * Extended(dt)); }

void AppendNumber(std::string& out, double value) {
  // JSON has no infinities or NaNs; a finished run never holds one, but a
  // parameter given to the library directly might.
  out += std::isfinite(value) ? ShortestText(value) : "null";
}

void AppendSeries(std::string& out, const TSampleArray& series) {
  out += '[';
  for (std::size_t n = 0; n < series.size(); ++n) {
    if (n > 0) out += ',';
    AppendNumber(out, series[n]);
  }
  out += ']';
}

struct TNamedNumber {
  const char* name;
  double value;
};

// "name":value pairs separated by commas.
void AppendFields(std::string& out, std::initializer_list<TNamedNumber> fields) {
  bool first = true;
  for (const TNamedNumber& field : fields) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += field.name;
    out += "\":";
    AppendNumber(out, field.value);
  }
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0
// when it starts with a byte that begins none (overlong forms, surrogates
// and code points above U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// A JSON string of any bytes: control characters escaped, and each byte that
// is not part of well-formed UTF-8 replaced by U+FFFD, so that every reader
// accepts the line.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const char c = text.front();
    const auto code = static_cast<unsigned char>(c);
    std::size_t taken = 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (code < 0x20 || code == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
      out += escaped;
    } else if (code < 0x80) {
      out += c;
    } else if (const std::size_t length = Utf8SequenceLength(text); length > 0) {
      out.append(text.substr(0, length));
      taken = length;
    } else {
      out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
    }
    text.remove_prefix(taken);
  }
  return out + '"';
}

}  // namespace

std::string ShortestText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string CsvOf(const TRunParams& params, const TSimulation& run) {
  std::string out = "n,t_s,x1_m,x2_m\n";
  out.reserve(101 * 64);
  for (int n = 0; n < kSampleCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    out += std::to_string(n);
    out += ',';
    out += ShortestText(TimeOf(n, params.dt));
    out += ',';
    out += ShortestText(run.x1[i]);
    out += ',';
    out += ShortestText(run.x2[i]);
    out += '\n';
  }
  return out;
}

std::string JsonOf(const TRunParams& params, const TSimulation& run) {
  std::string out;
  out.reserve(5000);
  out += "{\"params\":{\"k\":" + std::to_string(params.k) + ',';
  AppendFields(out, {{"l", params.l},
                     {"m1", params.m1},
                     {"m2", params.m2},
                     {"x1_0", params.x1_0},
                     {"x2_0", params.x2_0},
                     {"v1", params.v1},
                     {"v2", params.v2},
                     {"dt", params.dt}});
  out += "},";
  AppendFields(out, {{"T", run.T}});
  out += ",\"t_text\":" + JsonString(FormatTText(run.T));
  out += ",\"coefficients\":{";
  AppendFields(out, {{"a11", run.coupling.a11},
                     {"a12", run.coupling.a12},
                     {"a21", run.coupling.a21},
                     {"a22", run.coupling.a22}});
  out += "},\"x1\":";
  AppendSeries(out, run.x1);
  out += ",\"x2\":";
  AppendSeries(out, run.x2);
  out += '}';
  return out;
}

std::string JsonError(std::string_view message) { return "{\"error\":" + JsonString(message) + "}"; }

}  // namespace morvena::cli
