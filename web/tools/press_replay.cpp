// The browser page's presses run on this machine, for the page's tests: each
// line of standard input is one press, its nine texts separated by tabs in
// reading order (k m1 m2 l x1 v1 x2 v2 t); after press N the surface is
// written to DIR/N.ppm, the analysis window's four plots of the last
// completed run to DIR/N-analysis-{0,1,2,3}.ppm, and one line to standard
// output: "ok" or the fault box's text.
//
// Usage: morvena_press_replay DIR < presses

#include <fstream>
#include <iostream>
#include <string>

#include "canvas/pixel_map.h"
#include "web/page_session.h"

namespace {

bool WritePpm(const std::string& path, const morvena::TImageCanvas& canvas) {
  std::ofstream file(path, std::ios::binary);
  const std::string bytes = morvena::EncodePpm(canvas);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: morvena_press_replay DIR < presses\n";
    return 2;
  }
  morvena::TPageSession session;
  std::string line;
  for (int n = 1; std::getline(std::cin, line); ++n) {
    for (char& c : line) {
      if (c == '\t') c = '\n';
    }
    const bool completed = session.Press(morvena::FieldTextsOfLines(line));
    std::cout << (completed ? std::string("ok") : session.Message()) << '\n';
    const std::string folder = argv[1];
    bool written = WritePpm(folder + "/" + std::to_string(n) + ".ppm", session.Surface());
    for (int plot = 0; plot < 4; ++plot) {
      written = written && WritePpm(folder + "/" + std::to_string(n) + "-analysis-" + std::to_string(plot) + ".ppm",
                                    session.AnalysisPlot(plot));
    }
    if (!written) {
      std::cerr << "morvena_press_replay: cannot write into " << folder << "\n";
      return 2;
    }
  }
  return 0;
}
