// The page's binding to the window session: its presses leave the oracle's
// pictures, analysis and motion note, handed over as the page's script takes
// them (image data, JSON text), and its save boxes are the session's.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "run/tests/field_texts.h"
#include "session/press_words.h"
#include "session/tests/press_oracle.h"
#include "web/page_binding.h"

namespace morvena {
namespace {

using testing::DefaultsWith;
using testing::FaultsInTheRedTrace;

constexpr int kPixels = TPageBinding::kSurfaceSide * TPageBinding::kSurfaceSide;

// The nine texts as the page's script hands them over.
std::string LinesOf(const TFieldTexts& texts) {
  std::string lines = texts[0];
  for (std::size_t i = 1; i < texts.size(); ++i) lines += "\n" + texts[i];
  return lines;
}

bool Press(TPageBinding& page, const TFieldTexts& texts) {
  return page.Session().Press(FieldTextsOfLines(LinesOf(texts))).completed;
}

// A canvas as the image data the page is handed.
std::vector<std::uint8_t> RgbaOf(const TImageCanvas& canvas) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < canvas.Width() * canvas.Height(); ++i) {
    const std::uint32_t pixel = canvas.Bits()[i];
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                             static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)});
  }
  return rgba;
}

TEST(PageBinding, TheFrontEndsPressesHandThePageTheOraclesPicturesAnalysisAndNote) {
  const std::vector<TFieldTexts> presses = testing::FrontEndPresses();
  const std::vector<testing::TOraclePress> expected = testing::ReplayPresses(presses);
  TPageBinding page;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    EXPECT_EQ(Press(page, presses[i]), expected[i].outcome == "ok");
    EXPECT_EQ(page.Session().LastMessage(), expected[i].outcome == "ok" ? "" : expected[i].outcome);
    EXPECT_EQ(page.SurfaceRgba(), RgbaOf(expected[i].surface));

    const nlohmann::json analysis = nlohmann::json::parse(page.AnalysisJson());
    EXPECT_EQ(analysis["heading"], expected[i].analysis.heading);
    std::vector<std::vector<std::string>> rows;
    for (const TFigure& figure : expected[i].analysis.figures) rows.push_back({figure.name, figure.value, figure.meaning});
    EXPECT_EQ(analysis["figures"], rows);
    EXPECT_EQ(analysis["remarks"], expected[i].analysis.remarks);
    EXPECT_EQ(analysis["noPlots"], expected[i].analysis.noPlots);
    EXPECT_EQ(analysis["plotsDrawn"], expected[i].analysis.plotsDrawn);
    for (std::size_t which = 0; which < expected[i].analysis.plots.size(); ++which) {
      const TAnalysisPlotContent& plot = expected[i].analysis.plots[which];
      EXPECT_EQ(analysis["plots"][which], (nlohmann::json{{"caption", plot.caption},
                                                          {"description", plot.description},
                                                          {"note", plot.note}}));
    }
    for (int which = 0; which < kAnalysisPlotCount; ++which) {
      EXPECT_EQ(page.AnalysisPlotRgba(static_cast<TAnalysisPlot>(which)), RgbaOf(expected[i].analysisPlots[which]))
          << "plot " << which;
    }
    EXPECT_EQ(nlohmann::json::parse(page.MotionJson(520, 340))["note"], expected[i].motionNote);
    EXPECT_EQ(page.Session().FaultCause(), expected[i].faultCause);
  }
}

TEST(PageBinding, PressesLeaveTheOraclesPicturesFromThePenCarriedOver) {
  // A fault while drawing the red trace leaves its pen; a model fault keeps
  // it; the next run is drawn from it.
  const std::vector<TFieldTexts> presses = {InitialFieldTexts(), FaultsInTheRedTrace(), DefaultsWith(TField::l, "0"),
                                            InitialFieldTexts(), DefaultsWith(TField::x2, "-5")};
  const std::vector<testing::TOraclePress> expected = testing::ReplayPresses(presses);
  TPageBinding page;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    EXPECT_EQ(Press(page, presses[i]), expected[i].outcome == "ok");
    EXPECT_TRUE(std::equal(page.Surface().Bits(), page.Surface().Bits() + kPixels, expected[i].surface.Bits()));
  }
}

TEST(PageBinding, TheExactSolutionSwitchKeepsThePictureOfAFaultWhileDrawing) {
  TPageBinding page;
  ASSERT_TRUE(Press(page, InitialFieldTexts()));
  ASSERT_FALSE(Press(page, FaultsInTheRedTrace()));
  const std::vector<std::uint8_t> faulted = page.SurfaceRgba();
  EXPECT_FALSE(page.Session().ShowExactSolution(true));
  EXPECT_EQ(page.SurfaceRgba(), faulted);
  EXPECT_FALSE(page.Session().ShowExactSolution(false));
  EXPECT_EQ(page.SurfaceRgba(), faulted);
}

TEST(PageBinding, ImageDataIsTheSurfaceInRedGreenBlueAlpha) {
  TPageBinding page;
  ASSERT_TRUE(Press(page, InitialFieldTexts()));
  const std::vector<std::uint8_t>& rgba = page.SurfaceRgba();
  ASSERT_EQ(rgba.size(), 4U * kPixels);
  for (const int at : {0, 200 * 400 + 120, kPixels - 1}) {
    const std::uint32_t pixel = page.Surface().Bits()[at];
    EXPECT_EQ(rgba[4 * at], (pixel >> 16) & 0xFF);
    EXPECT_EQ(rgba[4 * at + 1], (pixel >> 8) & 0xFF);
    EXPECT_EQ(rgba[4 * at + 2], pixel & 0xFF);
    EXPECT_EQ(rgba[4 * at + 3], 0xFF);
  }
}

TEST(PageBinding, SaveBoxesAndTheMotionsSwitchAsThePageReadsThem) {
  TPageBinding page;
  const nlohmann::json dataBox = {{"offered", false},
                                   {"title", "Save data"},
                                   {"note", ""},
                                   {"proposed", "morvena.csv"},
                                   {"types", nlohmann::json::array({{"csv", "CSV table (*.csv)"}, {"json", "JSON (*.json)"}})},
                                   {"offReason", SaveDataOffReason()}};
  EXPECT_EQ(nlohmann::json::parse(page.SaveBoxJson(TSaveKind::kData)), dataBox);
  const nlohmann::json chosen = {{"name", "plot.svg"}, {"type", 1}, {"extension", "svg"}, {"mediaType", "image/svg+xml"}};
  EXPECT_EQ(nlohmann::json::parse(page.ChosenFileJson("plot", 1, TSaveKind::kPicture)), chosen);
  // The page encodes the surface's PNG from its own canvas.
  EXPECT_FALSE(page.Session().SavedBytes(TSaveKind::kPicture, 0));

  nlohmann::json motion = nlohmann::json::parse(page.MotionJson(520, 340));
  EXPECT_EQ(motion["exactOffered"], false);
  ASSERT_TRUE(Press(page, InitialFieldTexts()));
  ASSERT_FALSE(Press(page, DefaultsWith(TField::l, "0")));
  EXPECT_EQ(nlohmann::json::parse(page.SaveBoxJson(TSaveKind::kData))["note"],
            "The last press faulted, so this file will hold the last completed run instead: k = 10, m1 = 1000, "
            "m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 100.");
  page.Session().ShowExactMotion(true);
  motion = nlohmann::json::parse(page.MotionJson(520, 340));
  EXPECT_EQ(motion["exactOffered"], true);
  EXPECT_EQ(motion["exactShown"], true);
  EXPECT_EQ(motion["playing"], true);
}

TEST(PageBinding, TheGlossaryIsTheAnalysissOwn) {
  const nlohmann::json glossary = nlohmann::json::parse(GlossaryJson());
  EXPECT_EQ(glossary["heading"], GlossaryHeading());
  EXPECT_EQ(glossary["columns"], (nlohmann::json{"Term", "Unit", "What it means"}));
  const nlohmann::json& terms = glossary["terms"];
  ASSERT_EQ(terms.size(), AnalysisGlossary().size());
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const TGlossaryEntry& entry = AnalysisGlossary()[i];
    EXPECT_EQ(terms[i], (nlohmann::json{entry.term, entry.unit, entry.meaning}));
  }
}

TEST(PageBinding, TextsComeAsOneLineEach) {
  const TFieldTexts texts = FieldTextsOfLines("10\n1000\n\n 5\nx");
  EXPECT_EQ(texts, (TFieldTexts{"10", "1000", "", " 5", "x", "", "", "", ""}));
}

}  // namespace
}  // namespace morvena
