#include <gtest/gtest.h>

#include "session/save_choice.h"

namespace morvena {
namespace {

TEST(SaveChoice, OffersTheTypesAndTheNameTheWindowAndThePageShare) {
  EXPECT_EQ(ProposedFileName(TSaveKind::kPicture), "morvena.png");
  EXPECT_EQ(ProposedFileName(TSaveKind::kData), "morvena.csv");
  EXPECT_EQ(FileTypesOf(TSaveKind::kPicture),
            (std::vector<TFileType>{{"png", "PNG picture (*.png)", "PNG", "image/png"},
                                    {"svg", "SVG vector picture (*.svg)", "SVG", "image/svg+xml"}}));
  EXPECT_EQ(FileTypesOf(TSaveKind::kData), (std::vector<TFileType>{{"csv", "CSV table (*.csv)", "CSV", "text/csv"},
                                                                   {"json", "JSON (*.json)", "JSON", "application/json"}}));
}

TEST(SaveChoice, TheNamesExtensionDecidesWhereItNamesAnOfferedType) {
  struct TCase {
    const char* name;
    int chosenType;
    TSaveKind kind;
    TChosenFile expected;
  };
  const TCase cases[] = {
      {"run.svg", 0, TSaveKind::kPicture, {"run.svg", 1}},          // the extension over the type chosen
      {"RUN.PNG", 1, TSaveKind::kPicture, {"RUN.PNG", 0}},          // in any case
      {"run", 1, TSaveKind::kPicture, {"run.svg", 1}},              // none: the chosen type's is added
      {"run.txt", 1, TSaveKind::kData, {"run.txt", 1}},             // another one stays, the chosen type counts
      {"run.", 0, TSaveKind::kData, {"run..csv", 0}},               // an empty extension is none
      {"a.json/run", 0, TSaveKind::kData, {"a.json/run.csv", 0}},   // only the name's last part counts
      {"/tmp/.json", 0, TSaveKind::kData, {"/tmp/.json", 1}},
      {"run", 7, TSaveKind::kData, {"run.json", 1}},                // a type out of range is the nearest
      {"run", -1, TSaveKind::kPicture, {"run.png", 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseFileType(c.name, c.chosenType, c.kind), c.expected);
  }
}

}  // namespace
}  // namespace morvena
