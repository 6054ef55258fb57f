#pragma once
// The motion window: the last completed run played back as two swinging
// pendulums joined by a spring, a separate, non-modal window owned by the
// form, opened from the surface's menu with "Motion…", made when it is
// first opened. What it plays, its play head, the note over it after a
// failed press and the exact motion are the session's (TWindowSession); the
// window paints the session's picture with GDI and routes its controls and
// keys:
//   Space       play / pause            Home        back to the start
//   Left/Right  one sample back/forward while paused
//   + / -       faster / slower, 0.1x to 10x
//   E           exact motion on / off, where the run has it (also Alt+E)
//   Escape      closes the window
// The buttons, the speed and the box "Exact motion" do the same with the
// mouse; they take no keys, so the keys mean the same wherever the mouse
// was. Opened, it plays from the start, and every completed run plays from
// its start. While playing it repaints about every 16 ms; paused or hidden
// it does nothing at all.
//
// The note has a strip of two lines of its own above the picture, cut with
// "…" where it runs on (a screen reader hears all of it), so that it moves
// nothing; the controls stand below the picture, clear of its scale text.

#include "win/windows_api.h"

#include <optional>
#include <string>

#include "motion/motion_geometry.h"
#include "motion/playback.h"
#include "session/motion_session.h"

namespace morvena::win {

class TForm1;

inline constexpr const wchar_t* kMotionClassName = L"TMotionWindow";
inline constexpr const wchar_t* kMotionViewClassName = L"TMotionView";
inline constexpr const wchar_t* kMotionCaption = L"Motion";
inline constexpr UINT kRepaintMilliseconds = 16;

class TMotionWindow {
 public:
  // Made hidden, owned by the form's window, over the form's session.
  explicit TMotionWindow(TForm1& form);
  ~TMotionWindow();
  TMotionWindow(const TMotionWindow&) = delete;
  TMotionWindow& operator=(const TMotionWindow&) = delete;

  HWND Handle() const { return window_; }

  // Brings the controls, the note and the picture in line with the session,
  // after a press.
  void Refresh();
  // Back to time 0 of the run shown, playing.
  void PlayFromStart();

  // The outer size it opens at, and the smallest it can be made.
  SIZE PreferredSize() const;
  SIZE MinimumSize() const;

  // The window's keys. True when the message was taken.
  bool TakeMessage(MSG& message);

  // What the drawing area shows now: the run's time and the geometry of the
  // frame painted for it (none before the first run).
  double ShownTime() const;
  std::optional<TMotionFrame> FrameNow() const;
  bool Repainting() const { return repainting_; }
  // How many times the drawing area has been painted.
  int PaintCount() const { return paints_; }

  HWND View() const { return view_; }
  HWND PlayButton() const { return play_; }
  HWND SpeedSlider() const { return speed_; }
  HWND SpeedShown() const { return speedShown_; }
  HWND ExactMotionBox() const { return exact_; }
  // The note as its strip shows it, and all of it.
  HWND Note() const { return note_; }
  std::string NoteText() const;

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The drawing area's own procedure: it paints the session's picture.
  struct TView {
    TMotionWindow& owner;
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  };

 private:
  HWND MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, int id);
  void Apply(TMotionAction action);
  void ToggleExactMotion();
  void ShowNote();
  void PaintView(HWND view);
  // Places the parts for the client area as it is now.
  void Arrange();
  // How wide the controls are in one row, and their row's height.
  int OneRowWidth() const;
  int RowHeight() const;
  int NoteHeight() const;

  TForm1& form_;
  HFONT font_ = nullptr;  // the system's, not ours
  HWND window_ = nullptr;
  HWND note_ = nullptr;
  HWND view_ = nullptr;
  HWND toStart_ = nullptr;
  HWND back_ = nullptr;
  HWND play_ = nullptr;
  HWND forward_ = nullptr;
  HWND speedLabel_ = nullptr;
  HWND speed_ = nullptr;
  HWND speedShown_ = nullptr;
  HWND exact_ = nullptr;
  HWND tips_ = nullptr;
  TView viewProcedure_{*this};
  bool repainting_ = false;
  int paints_ = 0;
};

}  // namespace morvena::win
