#pragma once
// What a window of the program shows, after each press of "Rataj" and in
// between, the same in every front end (the Qt window, the browser page, a
// window on the Windows API): the presses on the drawing surface
// (press_session.h) and the exact solution under their traces; the analysis
// of the last completed run (the sentence over it, its figures and remarks,
// its four plots or the sentence in their place); the motion (the run it
// plays, its play head and picture, the note over it after a failed press,
// the exact motion); the save boxes (title, note, file types and the bytes of
// each type). The words of the remaining messages are in press_words.h.
//
// A front end owns one over its surface, turns its events into the calls
// below and paints what they give back: plain values and texts, and
// pictures drawn on a canvas it hands over or described as shapes. No
// toolkit and no concrete canvas: the session draws through the canvas
// interface only, and the front end hands it the file encoders of the
// canvases it links (TPictureEncoders).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analysis_plot/analysis_plots.h"
#include "canvas/canvas.h"
#include "motion/motion_geometry.h"
#include "motion/motion_picture.h"
#include "motion/playback.h"
#include "plot/unit2.h"
#include "run/run_params_reader.h"
#include "session/analysis_content.h"
#include "session/motion_session.h"
#include "session/press_session.h"
#include "session/save_choice.h"

namespace morvena {

// How a saved picture becomes the bytes of its file, by the canvases the
// front end links (drawing/canvas).
struct TPictureEncoders {
  // What a drawing makes on the vector canvas of width x height pixels, as
  // an SVG document (canvas/svg_canvas.h: SvgDocumentOf).
  std::function<std::string(int width, int height, const TDrawing& draw)> svg;
  // The surface's pixels as a PNG file (canvas/png/png_writer.h); none where
  // the front end encodes them itself (a browser, from its canvas element).
  std::function<std::string()> surfacePng;
};

class TWindowSession {
 public:
  // Over the front end's surface: presses draw on `surface` (the front
  // end's, living longer than the session), of `size`. The motion plays by
  // `clock`, or by the system's steady clock.
  TWindowSession(TCanvas& surface, TSurfaceSize size, TPictureEncoders encoders,
                 std::unique_ptr<TPlaybackClock> clock = nullptr);

  TWindowSession(const TWindowSession&) = delete;
  TWindowSession& operator=(const TWindowSession&) = delete;

  // One press with the nine texts in reading order (press_session.h). The
  // analysis and the motion follow it: a completed run plays from its start.
  TPressOutcome Press(const TFieldTexts& texts);
  const TPressSession& Presses() const { return presses_; }
  // The last press did not complete (a fault, or a failure of its own such
  // as no memory); false before the first.
  bool LastPressFailed() const { return lastPressFailed_; }
  // The fault box's text of the last press; empty unless it failed.
  const std::string& LastMessage() const { return lastMessage_; }
  // Why the last press faulted, for the line below a form and the analysis
  // (session/fault_cause.h); empty unless it faulted.
  std::string FaultCause() const;
  // The surface told in words for screen readers.
  const std::string& Description() const { return presses_.Description(); }

  // The exact solution under the traces and beside the modes' swings; off at
  // start. Switching it draws the surface again at once when the last press
  // completed (white, with a black pen: the picture morvena-cli --png
  // [--exact] draws of its fields); after a press that faulted its picture
  // stays and the switch applies from the next press. True when the surface
  // was drawn again.
  bool ExactSolutionShown() const { return presses_.DrawOptions().exactSolution; }
  bool ShowExactSolution(bool shown);

  // What the analysis shows: the last press's run where the model completed
  // it (and after a fault in its picture, that it could not be drawn and
  // why), or that none has completed yet; after a press the model faulted
  // in, that it failed and why.
  TAnalysisContent Analysis() const;
  // Draws one of its plots on `canvas` (of `size`, the text measured by
  // `metrics`) and says where the parts went: white, with no parts, where
  // the analysis shows no run or a sentence in that plot's place.
  TDrawnPlot DrawAnalysisPlot(TAnalysisPlot which, TCanvas& canvas, TSurfaceSize size,
                              const TTextMetrics& metrics) const;

  // The motion of the last completed run: the run shown, the play head and
  // whether the exact motion is offered and shown (motion_session.h).
  const TMotionSession& Motion() const { return motion_; }
  // Another clock for the motion (tests drive one); the run shown plays
  // from its start by it.
  void SetMotionClock(std::unique_ptr<TPlaybackClock> clock);
  // Where the exact motion comes from (motion_session.h: ExactMotionOf).
  void SetExactMotion(TExactMotion exactMotion);
  // With `still`, a run shown stands at its start until asked to play, for a
  // user who asked for less motion; off at start.
  void SetMotionStill(bool still);
  // The motion opened: the run shown from its start, playing (unless still).
  void PlayMotionFromStart();
  void ApplyMotion(TMotionAction action);
  // One of kPlaybackSpeeds by index (playback.h).
  void SetMotionSpeedIndex(int index);
  // Plays the exact motion instead of the samples, where the run offers it.
  void ShowExactMotion(bool shown);
  // The run's time shown now, the geometry of the moment in an area of that
  // size (none before a run), and how it looks.
  double MotionTime() const;
  std::optional<TMotionFrame> MotionFrame(TMotionArea area) const;
  TMotionPicture MotionPicture(TMotionArea area) const;
  // Above the pendulums: empty, or after a press that failed which run they
  // still swing (session/press_words.h: MotionAfterFaultNote).
  std::string MotionNote() const;

  // The save box for a picture or the data: the data of the last run the
  // model completed, even where its picture faulted; none before one, and
  // then why not.
  TSaveBox SaveBox(TSaveKind kind) const;
  // The file a name chosen in the box stands for, with the type chosen there
  // (save_choice.h).
  TChosenFile ChooseFile(std::string_view name, int type, TSaveKind kind) const;
  // The bytes of a saved file of FileTypesOf(kind)[type] (out of range: the
  // nearest), made when asked: the surface's PNG or SVG, the last completed
  // computed run's CSV or JSON. None for data before a run is computed, and for PNG
  // where the front end encodes the surface itself.
  std::optional<std::string> SavedBytes(TSaveKind kind, int type) const;

 private:
  double Now() const { return clock_->NowSeconds(); }
  // The analysis of the last computed run, made when first needed.
  const TAnalysedRun& AnalysedRun() const;
  // The last press's run is what the analysis shows: the model completed it.
  bool AnalysisShowsARun() const;

  Unit2 plot_;  // the plotting state the presses draw through
  TPressSession presses_;
  TPictureEncoders encoders_;
  std::unique_ptr<TPlaybackClock> clock_;
  TMotionSession motion_;
  bool motionStill_ = false;
  bool lastPressFailed_ = false;
  std::string lastMessage_;
  mutable std::optional<TAnalysedRun> analysed_;
};

}  // namespace morvena
