// The page's WebAssembly module: the page session behind plain C functions
// that the page's script calls.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input/field_options.h"
#include "output/json_writer.h"
#include "run/mode_start.h"
#include "web/page_session.h"

namespace {

morvena::TPageSession& Session() {
  static morvena::TPageSession session;
  return session;
}

// Texts as the page shows them in its fault box: quoted, as typed.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The texts as FieldTextsOfLines reads them.
std::string LinesOf(const morvena::TFieldTexts& texts) {
  std::string lines = texts[0];
  for (std::size_t i = 1; i < texts.size(); ++i) lines += "\n" + texts[i];
  return lines;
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

// The motion of the last completed run: back to its start (1, or 0 when no
// run has completed), a control of the play head, and the picture's geometry
// as JSON at a clock reading in seconds.
EMSCRIPTEN_KEEPALIVE int morvena_motion_restart(double now) { return Session().RestartMotion(now) ? 1 : 0; }

// 0 play or pause, 1 to the start, 2 a sample on, 3 a sample back, 4 faster,
// 5 slower.
EMSCRIPTEN_KEEPALIVE void morvena_motion_control(int action, double now) {
  morvena::TPlayback& playback = Session().Playback();
  if (action == 0) playback.TogglePlaying(now);
  if (action == 1) playback.GoToStart(now);
  if (action == 2) playback.StepSamples(1, now);
  if (action == 3) playback.StepSamples(-1, now);
  if (action == 4) playback.SetSpeedIndex(playback.SpeedIndex() + 1, now);
  if (action == 5) playback.SetSpeedIndex(playback.SpeedIndex() - 1, now);
}

// {"playing": bool, "speed": x, "frame": {...} or null}, valid until the next
// call; points are [x, y] in pixels of the area.
EMSCRIPTEN_KEEPALIVE const char* morvena_motion_frame(int width, int height, double now) {
  static std::string json;
  morvena::output::TJsonWriter writer;
  const auto point = [&writer](morvena::TScenePoint p) { writer.BeginArray().Number(p.x).Number(p.y).EndArray(); };
  writer.BeginObject().Key("playing").Bool(Session().Playback().Playing());
  writer.Key("speed").Number(Session().Playback().Speed()).Key("frame");
  const std::optional<morvena::TMotionFrame> frame = Session().MotionFrame({width, height}, now);
  if (!frame) {
    writer.Null();
  } else {
    writer.BeginObject().Key("ceiling").BeginArray();
    point(frame->ceilingTopLeft);
    point(frame->ceilingBottomRight);
    writer.EndArray().Key("pendulums").BeginArray();
    for (const morvena::TPendulumPose& pose : frame->pendulums) {
      writer.BeginObject().Key("pivot");
      point(pose.pivot);
      writer.Key("bob");
      point(pose.bobCentre);
      writer.Key("radius").Number(pose.bobRadius).Key("hollow").Bool(pose.hollow).EndObject();
    }
    writer.EndArray().Key("coil").BeginArray();
    for (const morvena::TScenePoint& p : frame->coil) point(p);
    writer.EndArray();
    writer.Key("time").String(frame->timeText).Key("sample").String(frame->sampleText);
    writer.Key("scale").String(frame->scaleText).EndObject();
  }
  writer.EndObject();
  json = writer.Take();
  return json.c_str();
}

// The save box's title for the data, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_save_data_title() {
  static std::string title;
  title = Session().SaveDataTitle();
  return title.c_str();
}

EMSCRIPTEN_KEEPALIVE int morvena_surface_side() { return morvena::TPageSession::kSurfaceSide; }

// Whether the fields "k\nm1\n...\nt" have modes to start in: 1 or 0.
EMSCRIPTEN_KEEPALIVE int morvena_has_modes(const char* lines) {
  return morvena::HasModesToStartIn(morvena::FieldTextsOfLines(lines)) ? 1 : 0;
}

// The fields that start in mode 1 (0) or 2 (1), as "k\nm1\n...\nt", or null
// where there are no modes (run/mode_start.h); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_start_in_mode(const char* lines, int mode) {
  static std::string texts;
  const auto started = morvena::StartInModeTexts(morvena::FieldTextsOfLines(lines), mode == 1 ? 1 : 0);
  if (!started) return nullptr;
  texts = LinesOf(*started);
  return texts.c_str();
}

// What the page's address asks for (input/field_options.h): {"fields":
// ["k", ..., "t"], "named": n} with the initial texts where it names none,
// or {"error": "x2: '2.5' is not a whole number"}; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_fields_of_query(const char* query) {
  static std::string json;
  morvena::TFieldTexts texts = morvena::InitialFieldTexts();
  morvena::output::TJsonWriter writer;
  writer.BeginObject();
  if (const std::optional<std::string> problem = morvena::ApplyFieldQuery(query, texts, Quoted)) {
    writer.Key("error").String(*problem);
  } else {
    writer.Key("fields").BeginArray();
    for (const std::string& text : texts) writer.String(text);
    writer.EndArray().Key("named").Integer(morvena::FieldsNamedIn(query));
  }
  writer.EndObject();
  json = writer.Take();
  return json.c_str();
}

// The query of an address that gives the fields "k\nm1\n...\nt":
// "k=25&x2=-5", empty for the initial texts; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_query_of_fields(const char* lines) {
  static std::string query;
  query = morvena::FieldQueryOf(morvena::FieldTextsOfLines(lines));
  return query.c_str();
}

}  // extern "C"
