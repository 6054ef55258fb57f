#pragma once
// The motion window: the last completed run played back as two swinging
// pendulums joined by a spring. Non-modal, opened from the drawing surface's
// context menu with "Motion…", and following every run that completes.
//
// The run plays in real time (sample n at n * dt seconds, times the speed),
// linearly between the samples, or by the exact solution when one is offered
// for the run and "Exact motion" is switched on; it starts again after the
// last sample. Inside this window only:
//   Space       play / pause            Home        back to the start
//   Left/Right  one sample back/forward while paused
//   + / -       faster / slower, 0.1x to 10x
//   E           exact motion on / off, where the run has it (also Alt+E)
//   Escape      closes the window
// Opened from the menu it plays from the start, and every completed run
// plays from its start, even after a pause.
// While playing it repaints about every 16 ms; paused or hidden it does
// nothing at all. What it plays, its play head, its note and the exact
// motion are the session's (TWindowSession); the window only paints them and
// routes its controls and keys.

#include <QIcon>
#include <QObject>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "motion/motion_geometry.h"
#include "motion/playback.h"
#include "run/run_pipeline.h"
#include "session/motion_session.h"
#include "session/window_session.h"

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace morvena {

class TForm1;

inline constexpr int kRepaintMilliseconds = 16;

class TMotionWindow : public QWidget {
  Q_OBJECT

 public:
  // Shows the motion of `session`, which lives longer than the window.
  explicit TMotionWindow(TWindowSession& session, QWidget* parent = nullptr);
  ~TMotionWindow() override;

  TMotionWindow(const TMotionWindow&) = delete;
  TMotionWindow& operator=(const TMotionWindow&) = delete;

  // Brings the controls, the note and the picture in line with the session,
  // after a press.
  void Refresh();
  // Back to time 0 of the run shown, playing.
  void PlayFromStart();
  const std::optional<TRunResult>& Run() const { return session_.Motion().Run(); }

  // Where the exact solution comes from; without one "Exact motion" stays
  // off and disabled.
  void SetExactMotion(TExactMotion exactMotion);

  // What the drawing area shows now: the run's time and the frame painted
  // for it (none before the first run).
  double ShownTime() const;
  std::optional<TMotionFrame> FrameNow() const;

  const TPlayback& Playback() const { return session_.Motion().Playback(); }
  bool Repainting() const;

  QWidget* DrawingArea() const { return view_; }
  QPushButton* PlayButton() const { return playButton_; }
  QSlider* SpeedSlider() const { return speedSlider_; }
  QCheckBox* ExactMotionBox() const { return exactBox_; }
  // Above the pendulums, in a strip of two lines of its own: what the user
  // must know about the run shown, such as a press that failed since, cut
  // short with "…" where it runs on; empty while there is nothing to say.
  QLabel* Note() const { return note_; }
  // All of the note, as the tooltip and screen readers have it.
  QString NoteText() const;

  // With the controls in two rows.
  QSize minimumSizeHint() const override;


 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  void Apply(TMotionAction action);
  void BuildIcons();
  void ArrangeControls(bool oneRow);
  // How wide the window must be for the controls to fit in one row.
  int OneRowWidth() const;
  void SetSpeedIndex(int index);
  void ChooseSource();
  void ShowNote();

  TWindowSession& session_;

  QWidget* view_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QToolButton* startButton_ = nullptr;
  QToolButton* backButton_ = nullptr;
  QToolButton* forwardButton_ = nullptr;
  QIcon playIcon_;
  QIcon pauseIcon_;
  QSlider* speedSlider_ = nullptr;
  QLabel* speedLabel_ = nullptr;
  QCheckBox* exactBox_ = nullptr;
  QTimer* repaintTimer_ = nullptr;
  QLabel* note_ = nullptr;
  QWidget* transport_ = nullptr;
  QWidget* speed_ = nullptr;
  QGridLayout* controls_ = nullptr;
  std::optional<bool> oneRow_;
  QSize smallest_;
};

// The form's motion window, made when it is first opened: a window nobody
// opens costs the start nothing, its transport buttons' icons included.
// What it shows is the session's, which follows the presses whether the
// window exists or not, so a window made late shows what one made at start
// would: the last completed run, and the note after a press that failed.
class TMotionWindowHolder : public QObject {
  Q_OBJECT

 public:
  explicit TMotionWindowHolder(TForm1& form);

  // The window, made now if it was not yet, hidden until the menu opens it.
  TMotionWindow& Window();
  // The window if it has been made.
  TMotionWindow* Made() const { return window_; }

 private:
  TForm1& form_;
  TMotionWindow* window_ = nullptr;  // owned by the form
};

// Puts "Motion…" (M in the open menu) on the form's drawing-surface menu,
// which opens the form's motion window (made when first opened); the window
// follows every run the form completes and offers the exact solution of each
// run as "Exact motion" where it stays finite. After a press that fails it
// says so above the run it still plays. The motion plays by `clock` (tests
// drive one), or by the system's steady clock. The form owns the holder and
// the window.
TMotionWindowHolder& InstallMotionWindow(TForm1& form, std::unique_ptr<TPlaybackClock> clock = nullptr);

}  // namespace morvena
