// Writes the C++ source of a glyph table (glyphs/glyph_table.h): the given
// characters rendered from the font file by FreeType. Run when the program
// is built.
//
// Usage: glyph_table_generator FONT OUTPUT CHARACTERS
//   FONT        the font file, Liberation Sans Regular
//   OUTPUT      the source file to write
//   CHARACTERS  the characters of the table, as bytes (Latin-1)
//
// The same font and characters give the same bytes on every run: the
// characters are written in ascending order, each once, and nothing else
// about the build or the machine enters the file.

#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string_view>
#include <sstream>
#include <string>

#include "canvas/glyph_font.h"
#include "canvas/glyphs/tools/freetype_glyph_source.h"

namespace {

using morvena::TGlyph;
using morvena::TGlyphSource;

std::string CharacterComment(unsigned char character) {
  if (character >= 0x20 && character < 0x7F && character != '\\') {
    return std::string("'") + static_cast<char>(character) + "'";
  }
  constexpr const char* kHexDigits = "0123456789ABCDEF";
  return std::string("0x") + kHexDigits[character >> 4] + kHexDigits[character & 0xF];
}

std::string TableSource(const TGlyphSource& font, const std::set<unsigned char>& characters) {
  std::ostringstream out;
  out << "// The glyphs of \"" << morvena::kFontFamily << "\" at " << morvena::kFontPixelSize
      << " pixels that the plot writes, rendered with FreeType\n"
         "// by canvas/glyphs/tools/glyph_table_generator.cpp when the program was built. Do not edit.\n"
         "\n"
         "#include <iterator>\n"
         "\n"
         "#include \"canvas/glyphs/glyph_table.h\"\n"
         "\n"
         "namespace morvena {\n"
         "namespace {\n"
         "\n"
         "constexpr TGlyphTableEntry kEntries[] = {\n";
  for (const unsigned char character : characters) {
    const TGlyph& glyph = font.Glyph(character);
    out << "    // " << CharacterComment(character) << "\n"
        << "    {" << static_cast<int>(character) << ", " << glyph.advance << ", " << glyph.left << ", " << glyph.top
        << ", " << glyph.width << ", " << glyph.height << ",";
    if (glyph.ink.empty()) {
      out << " \"\"";
    }
    for (int y = 0; y < glyph.height; ++y) {
      out << "\n     \"";
      for (int x = 0; x < glyph.width; ++x) {
        out << (glyph.ink[static_cast<std::size_t>(y * glyph.width + x)] != 0 ? '#' : '.');
      }
      out << '"';
    }
    out << "},\n";
  }
  out << "};\n"
         "\n"
         "}  // namespace\n"
         "\n"
         "const TGlyphTable kGeneratedGlyphTable{\""
      << morvena::kFontFamily << "\", " << morvena::kFontPixelSize << ", " << font.Ascent() << ", "
      << font.LineHeight()
      << ", kEntries, std::size(kEntries)};\n"
         "\n"
         "}  // namespace morvena\n";
  return out.str();
}

// The characters as the build files write them, in UTF-8, each turned into
// the Latin-1 byte the canvases draw it by ('×' is 0xD7); nothing when a
// character is beyond Latin-1 or the text is no UTF-8.
std::optional<std::set<unsigned char>> Latin1Characters(std::string_view utf8) {
  std::set<unsigned char> characters;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      characters.insert(lead);
      continue;
    }
    // Two bytes, 110000xx 10xxxxxx, spell U+0080 .. U+00FF.
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 == utf8.size()) {
      return std::nullopt;
    }
    const auto trail = static_cast<unsigned char>(utf8[++i]);
    if ((trail & 0xC0) != 0x80) {
      return std::nullopt;
    }
    characters.insert(static_cast<unsigned char>(((lead & 0x03) << 6) | (trail & 0x3F)));
  }
  return characters;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || argv[3][0] == '\0') {
    std::cerr << "usage: glyph_table_generator FONT OUTPUT CHARACTERS\n";
    return 2;
  }
  const char* const font = argv[1];
  const char* const output = argv[2];
  const std::optional<std::set<unsigned char>> characters = Latin1Characters(argv[3]);
  if (!characters) {
    std::cerr << "glyph_table_generator: the characters are not UTF-8 of Latin-1 characters\n";
    return 2;
  }
  try {
    const std::string source = TableSource(morvena::TFreeTypeGlyphSource(font), *characters);
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << source;
    file.close();
    if (!file) {
      std::cerr << "glyph_table_generator: cannot write " << output << "\n";
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "glyph_table_generator: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
