// The page's WebAssembly module: the page session behind plain C functions
// that the page's script calls.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>

#include "input/reading_notes.h"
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

// The line below the form after a press of "k\nm1\n...\nt": each field
// whose text was not a whole number and what it was read as; empty when
// every text was one. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_reading_notes(const char* lines) {
  static std::string line;
  line = morvena::ReadingNotesLine(morvena::ReadingNotes(morvena::FieldTextsOfLines(lines)));
  return line.c_str();
}

EMSCRIPTEN_KEEPALIVE int morvena_surface_side() { return morvena::TPageSession::kSurfaceSide; }

}  // extern "C"
