#include "session/window_session.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "plot/fresh_surface.h"
#include "session/fault_cause.h"
#include "session/press_words.h"

namespace morvena {

TWindowSession::TWindowSession(TCanvas& surface, TSurfaceSize size, TPictureEncoders encoders,
                               std::unique_ptr<TPlaybackClock> clock)
    : plot_(size),
      presses_(plot_, surface, size),
      encoders_(std::move(encoders)),
      clock_(clock ? std::move(clock) : std::make_unique<TSteadyPlaybackClock>()) {}

TPressOutcome TWindowSession::Press(const TFieldTexts& texts) {
  TPressOutcome outcome = presses_.Press(texts);
  lastPressFailed_ = !outcome.completed;
  lastMessage_ = outcome.message;
  if (AnalysisShowsARun()) analysed_.reset();
  if (!outcome.completed) return outcome;
  try {
    const double now = Now();
    motion_.ShowRun(*presses_.LastCompletedRun(), now);
    if (motionStill_) motion_.Playback().Pause(now);
  } catch (const std::exception& error) {
    // The picture is drawn, but there was no memory to follow the run in the
    // motion: the press is reported as failed, and the motion goes on with
    // the run it played, saying so.
    outcome.completed = false;
    outcome.message = ReportedMessage(MessageOfFailure(error));
    outcome.failure = std::current_exception();
    lastPressFailed_ = true;
    lastMessage_ = outcome.message;
  }
  return outcome;
}

bool TWindowSession::ShowExactSolution(bool shown) {
  TDrawOptions options = presses_.DrawOptions();
  options.exactSolution = shown;
  presses_.SetDrawOptions(options);
  return presses_.RedrawLastRun();
}

std::string TWindowSession::FaultCause() const {
  const std::optional<TPress>& last = presses_.LastPress();
  return last ? morvena::FaultCause(*last) : "";
}

bool TWindowSession::AnalysisShowsARun() const {
  const std::optional<TPress>& last = presses_.LastPress();
  return last && last->simulation && last == presses_.LastComputedPress();
}

const TAnalysedRun& TWindowSession::AnalysedRun() const {
  if (!analysed_) analysed_ = AnalyseCompletedRun(*presses_.LastComputedPress()->Run());
  return *analysed_;
}

TAnalysisContent TWindowSession::Analysis() const {
  TAnalysisContent content;
  content.plots = UndrawnAnalysisPlots();
  if (!AnalysisShowsARun()) {
    // No figures and no frames: a sentence says why.
    if (lastPressFailed_) {
      const std::string cause = FaultCause();
      content.heading = AnalysisStatusOfFailedRun(lastMessage_) + (cause.empty() ? "" : " " + cause);
      content.noPlots = NoPlotsAfterAFailedPress();
    } else {
      content.heading = AnalysisStatusBeforeAnyRun();
      content.noPlots = NoPlotsBeforeAnyRun();
    }
    return content;
  }
  const TPress& press = *presses_.LastComputedPress();
  const TAnalysedRun& run = AnalysedRun();
  content.heading = press.Completed() ? AnalysisStatusOfRun(press.texts)
                                      : RunWithoutPictureHeading(press.texts, lastMessage_,
                                                                 PictureFaultReason(*press.simulation));
  content.figures = run.summary.figures;
  content.remarks = AnalysisRemarksText(run.summary);
  // Every sample at one time: empty frames over a made-up time axis would
  // say nothing, and a sentence stands in their place.
  if (const std::optional<std::string> noPlots = WhyNoPlotsOverTime(run.run.params)) {
    content.noPlots = *noPlots;
    return content;
  }
  content.plotsDrawn = true;
  content.plots = AnalysisPlotsOf(run, ExactSolutionShown());
  return content;
}

TDrawnPlot TWindowSession::DrawAnalysisPlot(TAnalysisPlot which, TCanvas& canvas, TSurfaceSize size,
                                            const TTextMetrics& metrics) const {
  const TAnalysisContent content = Analysis();
  if (!content.plotsDrawn || !content.plots[static_cast<std::size_t>(which)].note.empty()) {
    MakeFreshSurface(canvas, size);
    return {};
  }
  return morvena::DrawAnalysisPlot(which, canvas, size, metrics, AnalysedRun(), ExactSolutionShown());
}

void TWindowSession::SetMotionClock(std::unique_ptr<TPlaybackClock> clock) {
  clock_ = std::move(clock);
  if (!motion_.Run()) return;
  const double now = Now();
  motion_.ShowRun(*motion_.Run(), now);
  if (motionStill_) motion_.Playback().Pause(now);
}

void TWindowSession::SetExactMotion(TExactMotion exactMotion) { motion_.SetExactMotion(std::move(exactMotion)); }

void TWindowSession::SetMotionStill(bool still) { motionStill_ = still; }

void TWindowSession::PlayMotionFromStart() {
  const double now = Now();
  motion_.PlayFromStart(now);
  if (motionStill_) motion_.Playback().Pause(now);
}

void TWindowSession::ApplyMotion(TMotionAction action) { motion_.Apply(action, Now()); }

void TWindowSession::SetMotionSpeedIndex(int index) { motion_.Playback().SetSpeedIndex(index, Now()); }

void TWindowSession::ShowExactMotion(bool shown) { motion_.SetExactMotionShown(shown); }

double TWindowSession::MotionTime() const { return motion_.TimeAt(Now()); }

std::optional<TMotionFrame> TWindowSession::MotionFrame(TMotionArea area) const {
  return motion_.FrameAt(area, Now());
}

TMotionPicture TWindowSession::MotionPicture(TMotionArea area) const { return motion_.PictureAt(area, Now()); }

std::string TWindowSession::MotionNote() const {
  if (!lastPressFailed_) return "";
  const std::optional<TPress>& completed = presses_.LastCompletedPress();
  return MotionAfterFaultNote(lastMessage_, completed ? &completed->texts : nullptr);
}

TSaveBox TWindowSession::SaveBox(TSaveKind kind) const {
  if (kind == TSaveKind::kPicture) {
    return {true, "Save picture", "", ProposedFileName(kind), FileTypesOf(kind), ""};
  }
  const bool offered = presses_.LastComputedPress().has_value();
  return {offered, presses_.SaveDataTitle(), presses_.SavedDataNote(), ProposedFileName(kind), FileTypesOf(kind),
          offered ? "" : SaveDataOffReason()};
}

TChosenFile TWindowSession::ChooseFile(std::string_view name, int type, TSaveKind kind) const {
  return ChooseFileType(name, type, kind);
}

std::optional<std::string> TWindowSession::SavedBytes(TSaveKind kind, int type) const {
  const std::vector<TFileType>& types = FileTypesOf(kind);
  const auto at = static_cast<std::size_t>(std::clamp(type, 0, static_cast<int>(types.size()) - 1));
  const std::string& extension = types[at].extension;
  if (kind == TSaveKind::kData) {
    return presses_.DataOfLastComputedRun(extension == "json" ? TDataFormat::kJson : TDataFormat::kCsv);
  }
  if (extension == "svg") {
    const TSurfaceSize size = presses_.SurfaceSize();
    return encoders_.svg(size.width, size.height, [this](TCanvas& canvas) { presses_.DrawShownPress(canvas); });
  }
  if (!encoders_.surfacePng) return std::nullopt;
  return encoders_.surfacePng();
}

}  // namespace morvena
