// The page's WebAssembly module: the page session behind plain C functions
// that the page's script calls. Texts handed back are valid until the next
// call that hands back a text.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "run/field_options.h"
#include "run/reading_notes.h"
#include "output/json_writer.h"
#include "run/mode_start.h"
#include "session/save_choice.h"
#include "web/page_session.h"

namespace {

// The last start's sentence on how much of the other mode it keeps, empty
// where it holds the shape exactly (run/mode_start.h).
std::string& ModeStartNote() {
  static std::string note;
  return note;
}

using morvena::output::TJsonWriter;

morvena::TPageSession& Session() {
  static morvena::TPageSession session;
  return session;
}

const char* Handed(std::string text) {
  static std::string handed;
  handed = std::move(text);
  return handed.c_str();
}

morvena::TSaveKind SaveKindOf(int kind) { return kind == 1 ? morvena::TSaveKind::kData : morvena::TSaveKind::kPicture; }

void Write(TJsonWriter& writer, morvena::TScenePoint p) { writer.BeginArray().Number(p.x).Number(p.y).EndArray(); }

void Write(TJsonWriter& writer, morvena::TPictureColour colour) {
  writer.String("rgb(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
                std::to_string(colour.blue) + ")");
}

void Write(TJsonWriter& writer, const morvena::TPictureStroke& stroke) {
  writer.BeginObject().Key("colour");
  Write(writer, stroke.colour);
  writer.Key("width").Number(stroke.width).EndObject();
}

// One shape of a motion picture as the page's script paints it:
// {"shape": "rectangle" | "polyline" | "circle" | "text", ...}.
void Write(TJsonWriter& writer, const morvena::TPictureShape& shape) {
  writer.BeginObject();
  std::visit(
      [&writer](const auto& each) {
        using TShape = std::decay_t<decltype(each)>;
        if constexpr (std::is_same_v<TShape, morvena::TFilledRectangle>) {
          writer.Key("shape").String("rectangle").Key("topLeft");
          Write(writer, each.topLeft);
          writer.Key("bottomRight");
          Write(writer, each.bottomRight);
          writer.Key("fill");
          Write(writer, each.fill);
        } else if constexpr (std::is_same_v<TShape, morvena::TPolyline>) {
          writer.Key("shape").String("polyline").Key("points").BeginArray();
          for (const morvena::TScenePoint& point : each.points) Write(writer, point);
          writer.EndArray().Key("stroke");
          Write(writer, each.stroke);
        } else if constexpr (std::is_same_v<TShape, morvena::TCircle>) {
          writer.Key("shape").String("circle").Key("centre");
          Write(writer, each.centre);
          writer.Key("radius").Number(each.radius).Key("fill");
          if (each.fill) Write(writer, *each.fill); else writer.Null();
          writer.Key("outline");
          if (each.outline) Write(writer, *each.outline); else writer.Null();
        } else {
          constexpr const char* kPlaces[] = {"topLeft", "topRight", "bottomLeft", "centre"};
          writer.Key("shape").String("text").Key("text").String(each.text);
          writer.Key("place").String(kPlaces[static_cast<int>(each.place)]).Key("colour");
          Write(writer, each.colour);
        }
      },
      shape);
  writer.EndObject();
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

EMSCRIPTEN_KEEPALIVE const char* morvena_description() { return Session().Presses().Description().c_str(); }

// The surface's pixels as red, green, blue and alpha bytes (see
// TPageSession::RgbaPixels), valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* morvena_pixels() { return Session().RgbaPixels().data(); }

EMSCRIPTEN_KEEPALIVE void morvena_set_exact_solution(int shown) { Session().SetExactSolution(shown != 0); }

// The surface as an SVG document.
EMSCRIPTEN_KEEPALIVE const char* morvena_svg() { return Handed(Session().Presses().SvgOfSurface()); }

// The last completed run as CSV (0) or JSON (1); null before a run has
// completed.
EMSCRIPTEN_KEEPALIVE const char* morvena_data(int json) {
  const std::optional<std::string> text =
      Session().Presses().DataOfLastCompletedRun(json != 0 ? morvena::TDataFormat::kJson : morvena::TDataFormat::kCsv);
  return text ? Handed(*text) : nullptr;
}

// 1 once a run has completed: there is data to save.
EMSCRIPTEN_KEEPALIVE int morvena_has_completed_run() { return Session().Presses().LastCompletedPress() ? 1 : 0; }

// The save box's title for the data.
EMSCRIPTEN_KEEPALIVE const char* morvena_save_data_title() { return Handed(Session().Presses().SaveDataTitle()); }

// What the save box offers for a picture (0) or data (1):
// {"proposed": "morvena.png", "types": [["png", "PNG picture (*.png)"], ...]}.
EMSCRIPTEN_KEEPALIVE const char* morvena_file_types(int kind) {
  TJsonWriter writer;
  writer.BeginObject().Key("proposed").String(morvena::ProposedFileName(SaveKindOf(kind))).Key("types").BeginArray();
  for (const morvena::TFileType& type : morvena::FileTypesOf(SaveKindOf(kind))) {
    writer.BeginArray().String(type.extension).String(type.filter).EndArray();
  }
  writer.EndArray().EndObject();
  return Handed(writer.Take());
}

// The file a name typed in the save box stands for, with the type chosen
// there: {"name": "...", "extension": "png"}.
EMSCRIPTEN_KEEPALIVE const char* morvena_choose_file(const char* name, int type, int kind) {
  const morvena::TChosenFile chosen = morvena::ChooseFileType(name, type, SaveKindOf(kind));
  const auto& types = morvena::FileTypesOf(SaveKindOf(kind));
  TJsonWriter writer;
  writer.BeginObject().Key("name").String(chosen.name);
  writer.Key("extension").String(types[static_cast<std::size_t>(chosen.type)].extension).EndObject();
  return Handed(writer.Take());
}

// What the analysis shows: after a press that did not complete (1), that it
// did not; otherwise (0) the last completed run, or that none has completed.
// {"status": "...", "figures": [["name", "value"], ...], "remarks": "..."}.
EMSCRIPTEN_KEEPALIVE const char* morvena_analysis(int afterFailedPress) {
  const std::optional<morvena::TAnalysedRun>& analysed = Session().AnalysedRun();
  TJsonWriter writer;
  writer.BeginObject().Key("status");
  if (afterFailedPress != 0) {
    writer.String(morvena::AnalysisStatusOfFailedRun(Session().Message()));
  } else {
    writer.String(analysed ? morvena::AnalysisStatusOfRun(Session().Presses().LastCompletedPress()->texts)
                           : morvena::AnalysisStatusBeforeAnyRun());
  }
  const bool shown = afterFailedPress == 0 && analysed;
  writer.Key("run").Bool(shown).Key("figures").BeginArray();
  if (shown) {
    for (const morvena::TFigure& figure : analysed->summary.figures) {
      writer.BeginArray().String(figure.name).String(figure.value).EndArray();
    }
  }
  writer.EndArray().Key("remarks").String(shown ? morvena::AnalysisRemarksText(analysed->summary) : "");
  writer.EndObject();
  return Handed(writer.Take());
}

// One of the analysis's plots, 0 to 2 in the order shown (see
// TPageSession::AnalysisPlotRgba), valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* morvena_analysis_plot(int which) {
  return Session().AnalysisPlotRgba(static_cast<morvena::TAnalysisPlot>(which)).data();
}

// The motion's actions by name: {"PlayOrPause": 0, ...}, the numbers that
// morvena_motion_control takes.
EMSCRIPTEN_KEEPALIVE const char* morvena_motion_actions() {
  TJsonWriter writer;
  writer.BeginObject();
  for (int action = 0; action < morvena::kMotionActionCount; ++action) {
    writer.Key(morvena::MotionActionName(static_cast<morvena::TMotionAction>(action))).Number(action);
  }
  writer.EndObject();
  return Handed(writer.Take());
}

// The motion of the last completed run from its start, playing (1, or 0 when
// no run has completed), at a clock reading in seconds.
EMSCRIPTEN_KEEPALIVE int morvena_motion_show_last_run(double now) {
  return Session().ShowLastRunInMotion(now) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void morvena_motion_control(int action, double now) {
  if (action < 0 || action >= morvena::kMotionActionCount) return;
  Session().Motion().Apply(static_cast<morvena::TMotionAction>(action), now);
}

// {"playing": bool, "speed": x, "picture": {"background": colour, "inset": n,
// "shapes": [...]}} at a clock reading, in an area of the given size; points
// are [x, y] in pixels of the area.
EMSCRIPTEN_KEEPALIVE const char* morvena_motion_picture(int width, int height, double now) {
  morvena::TMotionSession& motion = Session().Motion();
  const morvena::TMotionPicture picture = motion.PictureAt({width, height}, now);
  TJsonWriter writer;
  writer.BeginObject().Key("playing").Bool(motion.Playback().Playing());
  writer.Key("speed").Number(motion.Playback().Speed()).Key("picture").BeginObject().Key("background");
  Write(writer, picture.background);
  writer.Key("inset").Number(picture.textInset).Key("shapes").BeginArray();
  for (const morvena::TPictureShape& shape : picture.shapes) Write(writer, shape);
  writer.EndArray().EndObject().EndObject();
  return Handed(writer.Take());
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

// Whether the fields "k\nm1\n...\nt" have modes to start in: 1 or 0.
EMSCRIPTEN_KEEPALIVE int morvena_has_modes(const char* lines) {
  return morvena::HasModesToStartIn(morvena::FieldTextsOfLines(lines)) ? 1 : 0;
}

// The fields that start in mode 1 (0) or 2 (1), as "k\nm1\n...\nt", or null
// where there are no modes (run/mode_start.h); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_start_in_mode(const char* lines, int mode) {
  static std::string texts;
  const auto started = morvena::StartInMode(morvena::FieldTextsOfLines(lines), mode == 1 ? 1 : 0);
  ModeStartNote() = started ? started->note : std::string();
  if (!started) return nullptr;
  texts = LinesOf(started->texts);
  return texts.c_str();
}

// That sentence of the last morvena_start_in_mode; valid until its next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_mode_start_note() { return ModeStartNote().c_str(); }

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
