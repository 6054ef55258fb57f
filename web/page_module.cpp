// The page's WebAssembly module: the page session behind plain C functions
// that the page's script calls.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>

#include "output/json_writer.h"
#include "web/page_session.h"

namespace {

morvena::TPageSession& Session() {
  static morvena::TPageSession session;
  return session;
}

}  // namespace

extern "C" {

// One press of "Rataj" with "k\nm1\n...\nt". Returns 0 when the run
// completed, 1 when it ended with a fault: morvena_message() says which.
EMSCRIPTEN_KEEPALIVE int morvena_press(const char* lines) {
  return Session().Press(morvena::FieldTextsOfLines(lines)) ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* morvena_message() { return Session().Message().c_str(); }

EMSCRIPTEN_KEEPALIVE const char* morvena_description() { return Session().Description().c_str(); }

// The surface's pixels as red, green, blue and alpha bytes (see
// TPageSession::RgbaPixels), valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* morvena_pixels() { return Session().RgbaPixels().data(); }

EMSCRIPTEN_KEEPALIVE void morvena_set_exact_solution(int shown) { Session().SetExactSolution(shown != 0); }

// The surface as an SVG document, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_svg() {
  static std::string document;
  document = Session().SvgOfSurface();
  return document.c_str();
}

// The last completed run as CSV (0) or JSON (1), valid until the next call;
// null before a run has completed.
EMSCRIPTEN_KEEPALIVE const char* morvena_data(int json) {
  static std::string data;
  const std::optional<std::string> text = Session().DataOfLastCompletedRun(json != 0);
  if (!text) return nullptr;
  data = *text;
  return data.c_str();
}

// The analysis of the last completed run as JSON, valid until the next call:
// {"figures": [["name", "value"], ...], "remarks": ["sentence", ...]}, or
// null before a run has completed.
EMSCRIPTEN_KEEPALIVE const char* morvena_analysis() {
  static std::string json;
  const std::optional<morvena::TAnalysisSummary> summary = Session().SummaryOfLastCompletedRun();
  if (!summary) {
    json = "null";
    return json.c_str();
  }
  morvena::output::TJsonWriter writer;
  writer.BeginObject().Key("figures").BeginArray();
  for (const morvena::TFigure& figure : summary->figures) {
    writer.BeginArray().String(figure.name).String(figure.value).EndArray();
  }
  writer.EndArray().Key("remarks").BeginArray();
  for (const std::string& remark : summary->remarks) writer.String(remark);
  writer.EndArray().EndObject();
  json = writer.Take();
  return json.c_str();
}

// One of the analysis window's plots (see TPageSession::AnalysisPlotRgba),
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* morvena_analysis_plot(int which) {
  return Session().AnalysisPlotRgba(which).data();
}

EMSCRIPTEN_KEEPALIVE int morvena_surface_side() { return morvena::TPageSession::kSurfaceSide; }

}  // extern "C"
