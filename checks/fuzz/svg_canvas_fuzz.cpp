// Fuzz target: any sequence of drawing calls with any 64-bit coordinates on
// the SVG canvas. The arithmetic that clips far-away shapes must neither
// overflow (the sanitizers watch it) nor let a far coordinate into the
// document: every number written lies near the surface, so a document grows
// with the number of calls, never with the distances in them.
//
// The input is a list of calls, each a byte choosing the call and the bytes
// of its arguments; a coordinate is one byte for a value near the surface or
// near either end of the 64-bit range, or a marker byte and eight bytes for
// any value.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "canvas/image_canvas.h"
#include "canvas/svg_canvas.h"
#include "fuzz/finding.h"

namespace morvena::fuzz {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// The farthest a number in the document may lie from the surface: the
// widest pen's reach and the clipping margin, with room for a character's
// cell.
constexpr double kReach = 2.0 * kMaxPenWidth + 64.0;

class TReader {
 public:
  explicit TReader(std::string_view input) : input_(input) {}
  bool Empty() const { return input_.empty(); }

  std::uint8_t Byte() {
    if (input_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(input_.front());
    input_.remove_prefix(1);
    return byte;
  }

  std::int64_t Coordinate() {
    const std::uint8_t kind = Byte();
    if (kind < 128) return std::int64_t{kind} - 40;
    if (kind < 160) return std::numeric_limits<std::int64_t>::max() - (kind - 128);
    if (kind < 192) return std::numeric_limits<std::int64_t>::min() + (kind - 160);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    return static_cast<std::int64_t>(bits);
  }

  std::string_view Text() {
    const std::size_t length = std::min<std::size_t>(Byte() % 16, input_.size());
    const std::string_view text = input_.substr(0, length);
    input_.remove_prefix(length);
    return text;
  }

 private:
  std::string_view input_;
};

// The first number in the document, outside colours, that lies farther from
// the surface than any shape reaches; empty when there is none.
std::string FarNumber(const std::string& document) {
  const std::size_t body = document.find("<rect");
  for (std::size_t i = body; i < document.size(); ++i) {
    const char c = document[i];
    if (c == '>') {
      i = document.find('<', i);  // character data is text, not a coordinate
      if (i == std::string::npos) break;
      continue;
    }
    if (c == '#') {
      i += 6;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) continue;
    std::size_t end = i;
    while (end < document.size() &&
           (std::isdigit(static_cast<unsigned char>(document[end])) != 0 || document[end] == '.')) {
      ++end;
    }
    const std::string number = document.substr(i, end - i);
    const double value = std::strtod(number.c_str(), nullptr);
    if (value > kWidth + kHeight + kReach) return number;
    i = end;
  }
  return "";
}

}  // namespace
}  // namespace morvena::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvena;
  using namespace morvena::fuzz;
  TReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
  TSvgCanvas canvas(kWidth, kHeight);
  while (!reader.Empty()) {
    switch (reader.Byte() % 7) {
      case 0:
        canvas.SetPenColor(TColor{reader.Byte()} | TColor{reader.Byte()} << 8 | TColor{reader.Byte()} << 16);
        break;
      case 1:
        canvas.SetPenStyle(reader.Byte() % 2 == 0 ? TPenStyle::psSolid : TPenStyle::psDot);
        break;
      case 2:
        canvas.SetPenWidth(static_cast<int>(reader.Coordinate() % 2000));
        break;
      case 3: {
        const std::int64_t x = reader.Coordinate();
        canvas.MoveTo({x, reader.Coordinate()});
        break;
      }
      case 4: {
        const std::int64_t x = reader.Coordinate();
        canvas.LineTo({x, reader.Coordinate()});
        break;
      }
      case 5: {
        const std::int64_t left = reader.Coordinate();
        const std::int64_t top = reader.Coordinate();
        const std::int64_t right = reader.Coordinate();
        canvas.Rectangle({left, top}, {right, reader.Coordinate()});
        break;
      }
      default: {
        const std::int64_t x = reader.Coordinate();
        const std::int64_t y = reader.Coordinate();
        canvas.TextOut({x, y}, reader.Text());
        break;
      }
    }
  }
  const std::string document = canvas.Document();
  if (const std::string far = FarNumber(document); !far.empty()) {
    ReportFinding("the document holds the far-away number " + far + " for the calls " +
                  Quoted(std::string_view(reinterpret_cast<const char*>(data), size)));
  }
  return 0;
}
