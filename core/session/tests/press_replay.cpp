// A row of presses on one surface as they must come out, for the browser
// page's tests: each line of standard input is one press, its nine texts
// separated by tabs in reading order (k m1 m2 l x1 v1 x2 v2 t); after press
// N the surface is written to DIR/N.ppm, the analysis's four plots of the
// last completed run to DIR/N-analysis-{0,1,2,3}.ppm, and one line to standard
// output: "ok" or the fault box's text. The surfaces are the press oracle's,
// worked out apart from the session the page runs.
//
// Usage: morvena_press_replay DIR < presses

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "canvas/pixel_map.h"
#include "plot/fresh_surface.h"
#include "session/analysis_content.h"
#include "session/tests/press_oracle.h"

namespace {

bool WritePpm(const std::string& path, const morvena::TImageCanvas& canvas) {
  std::ofstream file(path, std::ios::binary);
  const std::string bytes = morvena::EncodePpm(canvas);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

morvena::TFieldTexts TextsOfLine(const std::string& line) {
  morvena::TFieldTexts texts;
  std::size_t start = 0;
  for (std::string& text : texts) {
    const std::size_t end = line.find('\t', start);
    text = start <= line.size() ? line.substr(start, end == std::string::npos ? std::string::npos : end - start) : "";
    start = end == std::string::npos ? line.size() + 1 : end + 1;
  }
  return texts;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: morvena_press_replay DIR < presses\n";
    return 2;
  }
  std::vector<morvena::TFieldTexts> presses;
  for (std::string line; std::getline(std::cin, line);) presses.push_back(TextsOfLine(line));
  const std::vector<morvena::testing::TOraclePress> pictures = morvena::testing::ReplayPresses(presses);

  const std::string folder = argv[1];
  std::optional<morvena::TAnalysedRun> lastCompleted;
  morvena::TImageCanvas plot(morvena::kAnalysisPlotSize.width, morvena::kAnalysisPlotSize.height);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    std::cout << pictures[i].outcome << '\n';
    if (pictures[i].outcome == "ok") lastCompleted = morvena::AnalyseCompletedRun(morvena::ComputeRun(presses[i]));
    bool written = WritePpm(folder + "/" + n + ".ppm", pictures[i].surface);
    for (int which = 0; which < morvena::kAnalysisPlotCount; ++which) {
      morvena::MakeFreshSurface(plot, morvena::kAnalysisPlotSize);
      if (lastCompleted) {
        morvena::DrawAnalysisPlot(static_cast<morvena::TAnalysisPlot>(which), plot, morvena::kAnalysisPlotSize,
                                  *lastCompleted);
      }
      written = written && WritePpm(folder + "/" + n + "-analysis-" + std::to_string(which) + ".ppm", plot);
    }
    if (!written) {
      std::cerr << "morvena_press_replay: cannot write into " << folder << "\n";
      return 2;
    }
  }
  return 0;
}
