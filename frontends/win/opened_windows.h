#pragma once
// The windows opened from the form's menu: Analysis, Motion and Help, each
// owned by the form (above it, minimized and closed with it), each made when
// it is first opened, so that a window nobody opens costs the start nothing.
// What they show is the session's, which follows the presses whether they
// exist or not: a window made late shows what one made at start would.
// Opened for the first time, a window goes beside the form where the screen
// has room, clear of the form's plot and of the other windows
// (session/window_placement.h); closed, it is hidden, and opens again where
// the user left it.

#include "win/windows_api.h"

#include <memory>

namespace morvena::win {

class TAnalysisWindow;
class TForm1;
class THelpWindow;
class TMotionWindow;

class TOpenedWindows {
 public:
  explicit TOpenedWindows(TForm1& form);
  ~TOpenedWindows();
  TOpenedWindows(const TOpenedWindows&) = delete;
  TOpenedWindows& operator=(const TOpenedWindows&) = delete;

  // Shows the window, made now if it was not yet, active and on top. The
  // motion plays from its start when its window was not open.
  void OpenAnalysis();
  void OpenMotion();
  void OpenHelp();

  // The windows made so far; null before they are first opened.
  TAnalysisWindow* Analysis() const { return analysis_.get(); }
  TMotionWindow* Motion() const { return motion_.get(); }
  THelpWindow* Help() const { return help_.get(); }

  // After each press, and after the exact solution was switched.
  void FollowPress();
  void FollowExactSolution();

  // What the windows do with a message before the control it is for sees
  // it: their keys. True when one of them took it.
  bool TakeMessage(MSG& message);

 private:
  // Gives `window` its first place and size beside the form.
  void PlaceBesideForm(HWND window, SIZE preferred, SIZE minimum) const;
  static void Raise(HWND window);

  TForm1& form_;
  std::unique_ptr<TAnalysisWindow> analysis_;
  std::unique_ptr<TMotionWindow> motion_;
  std::unique_ptr<THelpWindow> help_;
};

}  // namespace morvena::win
