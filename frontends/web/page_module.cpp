// The page's WebAssembly module: the page's side of the window session
// (page_binding.h) behind plain C functions that the page's script calls.
// Texts handed back are valid until the next call that hands back a text.

#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "output/json_writer.h"
#include "run/field_options.h"
#include "run/mode_start.h"
#include "run/reading_notes.h"
#include "session/press_words.h"
#include "web/page_binding.h"

namespace {

// The last start's sentence on how much of the other mode it keeps, empty
// where it holds the shape exactly (run/mode_start.h).
std::string& ModeStartNote() {
  static std::string note;
  return note;
}

using morvena::output::TJsonWriter;

morvena::TPageBinding& Page() {
  static morvena::TPageBinding page;
  return page;
}

morvena::TWindowSession& Session() { return Page().Session(); }

const char* Handed(std::string text) {
  static std::string handed;
  handed = std::move(text);
  return handed.c_str();
}

morvena::TSaveKind SaveKindOf(int kind) { return kind == 1 ? morvena::TSaveKind::kData : morvena::TSaveKind::kPicture; }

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
  return Session().Press(morvena::FieldTextsOfLines(lines)).completed ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* morvena_message() { return Session().LastMessage().c_str(); }

EMSCRIPTEN_KEEPALIVE const char* morvena_description() { return Session().Description().c_str(); }

// Why the last press faulted, for the line below the form; empty unless it
// did (TWindowSession::FaultCause). Valid until the next call that hands
// back a text.
EMSCRIPTEN_KEEPALIVE const char* morvena_fault_cause() { return Handed(Session().FaultCause()); }

// The surface's pixels as red, green, blue and alpha bytes (see
// TPageBinding::SurfaceRgba), valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* morvena_pixels() { return Page().SurfaceRgba().data(); }

EMSCRIPTEN_KEEPALIVE int morvena_surface_side() { return morvena::TPageBinding::kSurfaceSide; }

// Switches the exact solution (TWindowSession::ShowExactSolution); 1 when the
// surface was drawn again.
EMSCRIPTEN_KEEPALIVE int morvena_set_exact_solution(int shown) {
  return Session().ShowExactSolution(shown != 0) ? 1 : 0;
}

// What the analysis shows (TPageBinding::AnalysisJson).
EMSCRIPTEN_KEEPALIVE const char* morvena_analysis() { return Handed(Page().AnalysisJson()); }

// One of the analysis's four plots, 0 to 3 in the order shown (see
// TPageBinding::AnalysisPlotRgba), valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* morvena_analysis_plot(int which) {
  if (which < 0 || which >= morvena::kAnalysisPlotCount) which = 0;
  return Page().AnalysisPlotRgba(static_cast<morvena::TAnalysisPlot>(which)).data();
}

// The glossary of the analysis's figures (TPageBinding: GlossaryJson), for
// the help.
EMSCRIPTEN_KEEPALIVE const char* morvena_glossary() { return Handed(morvena::GlossaryJson()); }

// The motion's actions by name: {"PlayOrPause": 0, ...}, the numbers that
// morvena_motion_control takes.
EMSCRIPTEN_KEEPALIVE const char* morvena_motion_actions() { return Handed(morvena::MotionActionsJson()); }

// The motion opened: the run shown from its start.
EMSCRIPTEN_KEEPALIVE void morvena_motion_from_start() { Session().PlayMotionFromStart(); }

EMSCRIPTEN_KEEPALIVE void morvena_motion_control(int action) {
  if (action < 0 || action >= morvena::kMotionActionCount) return;
  Session().ApplyMotion(static_cast<morvena::TMotionAction>(action));
}

// A run shown stands still at its start (1) where the user asked for less
// motion, or plays (0).
EMSCRIPTEN_KEEPALIVE void morvena_motion_still(int still) { Session().SetMotionStill(still != 0); }

EMSCRIPTEN_KEEPALIVE void morvena_motion_exact(int shown) { Session().ShowExactMotion(shown != 0); }

// The motion now, in an area of the given size (TPageBinding::MotionJson).
EMSCRIPTEN_KEEPALIVE const char* morvena_motion_picture(int width, int height) {
  return Handed(Page().MotionJson(width, height));
}

// The save box for a picture (0) or data (1) (TPageBinding::SaveBoxJson).
EMSCRIPTEN_KEEPALIVE const char* morvena_save_box(int kind) { return Handed(Page().SaveBoxJson(SaveKindOf(kind))); }

// The file a name typed in the save box stands for (TPageBinding::
// ChosenFileJson).
EMSCRIPTEN_KEEPALIVE const char* morvena_choose_file(const char* name, int type, int kind) {
  return Handed(Page().ChosenFileJson(name, type, SaveKindOf(kind)));
}

// The text of a saved file of that type: the SVG, CSV or JSON; null for PNG,
// which the page encodes from its canvas, and for data before a run has
// completed.
EMSCRIPTEN_KEEPALIVE const char* morvena_saved_text(int kind, int type) {
  const std::optional<std::string> bytes = Session().SavedBytes(SaveKindOf(kind), type);
  return bytes ? Handed(*bytes) : nullptr;
}

// The words where the browser does not let the page use the clipboard, and
// where a link's start values cannot be used (session/press_words.h).
EMSCRIPTEN_KEEPALIVE const char* morvena_picture_not_copied() { return Handed(morvena::PictureNotCopiedMessage()); }

EMSCRIPTEN_KEEPALIVE const char* morvena_link_not_copied() { return Handed(morvena::LinkNotCopiedMessage()); }

EMSCRIPTEN_KEEPALIVE const char* morvena_link_refused(const char* problem) {
  return Handed(morvena::LinkValuesRefusedMessage(problem));
}

// The line below the form after a press of "k\nm1\n...\nt": each field
// whose text was not a whole number and what it was read as; empty when
// every text was one. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_reading_notes(const char* lines) {
  static std::string line;
  line = morvena::ReadingNotesLine(morvena::ReadingNotes(morvena::FieldTextsOfLines(lines)));
  return line.c_str();
}

// Whether the fields "k\nm1\n...\nt" have modes to start in: 1 or 0.
EMSCRIPTEN_KEEPALIVE int morvena_has_modes(const char* lines) {
  return morvena::HasModesToStartIn(morvena::FieldTextsOfLines(lines)) ? 1 : 0;
}

// Why the fields "k\nm1\n...\nt" have no modes to start in, for the greyed
// items (session/press_words.h); valid until the next call that hands back a
// text.
EMSCRIPTEN_KEEPALIVE const char* morvena_no_modes_reason(const char* lines) {
  return Handed(morvena::NoModesToStartInReason(morvena::FieldTextsOfLines(lines)));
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

// What the page's address asks for (run/field_options.h): {"fields":
// ["k", ..., "t"], "named": n} with the initial texts where it names none,
// or {"error": "x2: '2.5' is not a whole number"}; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvena_fields_of_query(const char* query) {
  static std::string json;
  morvena::TFieldTexts texts = morvena::InitialFieldTexts();
  TJsonWriter writer;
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
