// A row of presses on one window as they must come out, for the browser
// page's tests: each line of standard input is one press, its nine texts
// separated by tabs in reading order (k m1 m2 l x1 v1 x2 v2 t). After press
// N the surface is written to DIR/N.ppm, the analysis's four plots to
// DIR/N-analysis-{0,1,2,3}.ppm, what the analysis and the motion say to
// DIR/N-words.json ({"heading": ..., "figures": [[name, value, meaning],
// ...], "remarks": ..., "noPlots": ..., "plots": [{"caption": ...,
// "description": ..., "note": ...}, ...], "motionNote": ..., "faultCause":
// ...}), and one line to
// standard output: "ok" or the fault box's text. All of it is the press
// oracle's, worked out apart from the session the page runs.
//
// Usage: morvena_press_replay DIR < presses

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "canvas/pixel_map.h"
#include "output/json_writer.h"
#include "session/tests/press_oracle.h"

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

std::string WordsOf(const morvena::testing::TOraclePress& press) {
  morvena::output::TJsonWriter writer;
  writer.BeginObject().Key("heading").String(press.analysis.heading).Key("figures").BeginArray();
  for (const morvena::TFigure& figure : press.analysis.figures) {
    writer.BeginArray().String(figure.name).String(figure.value).String(figure.meaning).EndArray();
  }
  writer.EndArray().Key("remarks").String(press.analysis.remarks).Key("noPlots").String(press.analysis.noPlots);
  writer.Key("plots").BeginArray();
  for (const morvena::TAnalysisPlotContent& plot : press.analysis.plots) {
    writer.BeginObject().Key("caption").String(plot.caption).Key("description").String(plot.description);
    writer.Key("note").String(plot.note).EndObject();
  }
  writer.EndArray().Key("motionNote").String(press.motionNote).Key("faultCause").String(press.faultCause).EndObject();
  return writer.Take() + "\n";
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
  const std::vector<morvena::testing::TOraclePress> replayed = morvena::testing::ReplayPresses(presses);

  const std::string folder = argv[1];
  for (std::size_t i = 0; i < replayed.size(); ++i) {
    const std::string n = folder + "/" + std::to_string(i + 1);
    std::cout << replayed[i].outcome << '\n';
    bool written = WriteFile(n + ".ppm", morvena::EncodePpm(replayed[i].surface));
    for (std::size_t which = 0; which < replayed[i].analysisPlots.size(); ++which) {
      written = written && WriteFile(n + "-analysis-" + std::to_string(which) + ".ppm",
                                     morvena::EncodePpm(replayed[i].analysisPlots[which]));
    }
    written = written && WriteFile(n + "-words.json", WordsOf(replayed[i]));
    if (!written) {
      std::cerr << "morvena_press_replay: cannot write into " << folder << "\n";
      return 2;
    }
  }
  return 0;
}
