// The glyph table made at build time against FreeType's rendering of the
// font file it was made from: the same bitmaps and the same pictures, which
// the programs drew when they rendered the font at run time, and exactly the
// characters the plot writes.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis_plot/analysis_plots.h"
#include "canvas/glyph_font.h"
#include "canvas/image_canvas.h"
#include "canvas/glyphs/glyph_table.h"
#include "canvas/glyphs/glyph_table_source.h"
#include "canvas/glyphs/tools/freetype_glyph_source.h"
#include "model/fault.h"
#include "plot/label_text.h"
#include "plot/result_drawing.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

const TGlyphSource& FreeTypeGlyphSource() {
  static const TFreeTypeGlyphSource source(MORVENA_GLYPH_FONT);
  return source;
}

std::vector<std::uint32_t> PixelsOf(const TImageCanvas& canvas) {
  return {canvas.Bits(), canvas.Bits() + static_cast<std::size_t>(canvas.Width()) * canvas.Height()};
}

std::string TableCharacters() {
  std::string characters;
  for (std::size_t i = 0; i < kGeneratedGlyphTable.count; ++i) {
    characters += static_cast<char>(kGeneratedGlyphTable.entries[i].character);
  }
  return characters;
}

TEST(GlyphTableTest, IsTheFontAtTheCanvasSizeInAscendingOrder) {
  EXPECT_STREQ(kGeneratedGlyphTable.family, kFontFamily);
  EXPECT_EQ(kGeneratedGlyphTable.pixelSize, kFontPixelSize);
  ASSERT_GT(kGeneratedGlyphTable.count, 0u);
  for (std::size_t i = 0; i < kGeneratedGlyphTable.count; ++i) {
    const TGlyphTableEntry& entry = kGeneratedGlyphTable.entries[i];
    if (i > 0) {
      EXPECT_LT(kGeneratedGlyphTable.entries[i - 1].character, entry.character);
    }
    EXPECT_EQ(std::strlen(entry.ink), static_cast<std::size_t>(entry.width * entry.height))
        << "character " << static_cast<int>(entry.character);
  }
}

// Each character alone, and all of them in one line, on a canvas of each
// source: the same glyph metrics and bitmap, the same pixels.
TEST(GlyphTableTest, DrawsEveryCharacterAsFreeTypeRendersIt) {
  const TGlyphSource& freeType = FreeTypeGlyphSource();
  const TGlyphSource& table = GlyphTableSource();
  EXPECT_EQ(table.Ascent(), freeType.Ascent());
  EXPECT_EQ(table.LineHeight(), freeType.LineHeight());
  const std::string characters = TableCharacters();
  std::vector<std::string> texts;
  for (const char character : characters) {
    texts.emplace_back(1, character);
  }
  texts.push_back(characters);
  for (const std::string& text : texts) {
    if (text.size() == 1) {
      const auto character = static_cast<unsigned char>(text[0]);
      EXPECT_EQ(table.Glyph(character), freeType.Glyph(character)) << "character " << static_cast<int>(character);
    }
    EXPECT_EQ(TextExtent(text, &GlyphTableSource), TextExtent(text, &FreeTypeGlyphSource)) << '"' << text << '"';
    TImageCanvas fromTable(200, 20, &GlyphTableSource);
    TImageCanvas fromFreeType(200, 20, &FreeTypeGlyphSource);
    fromTable.TextOut({2, 3}, text);
    fromFreeType.TextOut({2, 3}, text);
    EXPECT_EQ(PixelsOf(fromTable), PixelsOf(fromFreeType)) << '"' << text << '"';
    EXPECT_EQ(fromTable.PenPos(), fromFreeType.PenPos()) << '"' << text << '"';
  }
}

// Labels of every kind of double and T texts of every size, and the
// characters the analysis plots print: together they use each character of
// the table, and none outside it.
TEST(GlyphTableTest, HoldsExactlyTheCharactersThePlotWrites) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.04,
                                -0.04,
                                0.25,
                                9.96,
                                99.95,
                                1e15,
                                1e16,
                                -1e16,
                                1e300,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 bits(20);
  for (int i = 0; i < 100000; ++i) {
    values.push_back(std::bit_cast<double>(bits()));
  }
  std::vector<std::string> texts;
  for (const double value : values) {
    texts.push_back(FormatLabel(value));
  }
  for (const double T : {0.0, 0.4, 2.0, 19.87, -3.0, 1e6, 9.2e18, -9.2e18}) {
    texts.push_back(FormatTText(T));
  }
  std::set<unsigned char> written(kAnalysisPlotCharacters.begin(), kAnalysisPlotCharacters.end());
  for (const std::string& text : texts) {
    written.insert(text.begin(), text.end());
  }
  const std::string table = TableCharacters();
  EXPECT_EQ(written, std::set<unsigned char>(table.begin(), table.end()));
}

// The picture of each run, plain and with the exact solution, and the frames
// the analysis plots draw for their ranges: byte for byte the same with
// either source. A run that faults leaves the part it drew.
TEST(GlyphTableTest, DrawsTheSamePicturesAsFreeType) {
  const auto texts = [](std::initializer_list<const char*> fields) {
    TFieldTexts result;
    std::size_t i = 0;
    for (const char* field : fields) result[i++] = field;
    return result;
  };
  const std::vector<TFieldTexts> runs = {
      InitialFieldTexts(),
      texts({"10", "1000", "1000", "100", "5", "0", "-5", "0", "100"}),   // opposite phase
      texts({"10", "1000", "1000", "100", "5", "0", "0", "0", "366"}),    // beyond the stable step
      texts({"-50", "1000", "1000", "100", "5", "0", "0", "0", "100"}),   // a growing mode
      texts({"0", "1000", "1000", "1", "1", "0", "0", "0", "10"}),        // T rounds to 0
      texts({"10", "1000", "1000", "9999", "20", "30", "-7", "2", "999"}),  // a long T
      texts({"10", "1000", "1000", "0", "5", "0", "0", "0", "100"}),      // faults: l = 0
      texts({"10", "0", "0", "100", "5", "0", "0", "0", "100"}),          // faults: no mass
  };
  for (const bool exact : {false, true}) {
    for (const TFieldTexts& run : runs) {
      std::vector<std::uint32_t> pictures[2];
      int source = 0;
      for (const TGlyphSourceAccess glyphs : {&GlyphTableSource, &FreeTypeGlyphSource}) {
        TImageCanvas canvas(400, 400, glyphs);
        Unit2 plot(TSurfaceSize{400, 400});
        try {
          RunAndDraw(run, plot, canvas, {.exactSolution = exact});
        } catch (const TFloatingPointFault&) {
        }
        pictures[source++] = PixelsOf(canvas);
      }
      EXPECT_EQ(pictures[0], pictures[1]) << run[0] << " " << run[3] << " " << run[8] << (exact ? " exact" : "");
    }
  }
  for (const double range : {0.5, 1.0, 2.0, 5.0, 20.0, 500.0, 1e4, 1e12}) {
    std::vector<std::uint32_t> pictures[2];
    int source = 0;
    for (const TGlyphSourceAccess glyphs : {&GlyphTableSource, &FreeTypeGlyphSource}) {
      TImageCanvas canvas(300, 180, glyphs);
      Unit2 plot(TSurfaceSize{300, 180});
      plot.DrawFrame(canvas, 5, 4, 0.0, 100.0, -range, range);
      pictures[source++] = PixelsOf(canvas);
    }
    EXPECT_EQ(pictures[0], pictures[1]) << "range " << range;
  }
}

}  // namespace
}  // namespace morvena
