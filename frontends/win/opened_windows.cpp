/*
 * Makes the three windows on first use and passes presses and messages on to those that exist.
 * PlaceBesideForm runs once per window, after its pointer is set and before Raise shows it, so a
 * later opening leaves its position alone. The pointers start null, and the Follow methods and
 * TakeMessage test them before use.
 */
#include "win/opened_windows.h"

#include <vector>

#include "session/window_placement.h"
#include "win/analysis_window.h"
#include "win/form1.h"
#include "win/help_window.h"
#include "win/motion_window.h"

namespace morvena::win {

namespace {

// Edges become a corner and a size: left 100 and right 500 give left 100, width 400.
TScreenRect ScreenRectOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

RECT WindowRectOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

// A minimized window still counts as visible here.
bool Visible(HWND window) { return window != nullptr && ::IsWindowVisible(window) != FALSE; }

}  // namespace

TOpenedWindows::TOpenedWindows(TForm1& form) : form_(form) {}

// Defined here because deleting through the unique_ptrs needs the complete window classes, which
// the header only declares.
TOpenedWindows::~TOpenedWindows() = default;

void TOpenedWindows::Raise(HWND window) {
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ::SetForegroundWindow(window);
}

void TOpenedWindows::OpenAnalysis() {
  if (!analysis_) {
    analysis_ = std::make_unique<TAnalysisWindow>(form_);
    PlaceBesideForm(analysis_->Handle(), analysis_->PreferredSize(), analysis_->MinimumSize());
  } else {
    analysis_->Refresh();
  }
  Raise(analysis_->Handle());
}

void TOpenedWindows::OpenMotion() {
  if (!motion_) {
    motion_ = std::make_unique<TMotionWindow>(form_);
    PlaceBesideForm(motion_->Handle(), motion_->PreferredSize(), motion_->MinimumSize());
  }
  // Read before Raise, which makes the window visible: read after it, a reopened motion would not
  // start over.
  const bool open = Visible(motion_->Handle());
  Raise(motion_->Handle());
  // Opened, it plays from the start; already open, it is only raised.
  if (open) {
    motion_->Refresh();
  } else {
    motion_->PlayFromStart();
  }
}

void TOpenedWindows::OpenHelp() {
  if (!help_) {
    help_ = std::make_unique<THelpWindow>(form_);
    PlaceBesideForm(help_->Handle(), help_->PreferredSize(), help_->MinimumSize());
  }
  Raise(help_->Handle());
}

void TOpenedWindows::FollowPress() {
  // A hidden analysis is brought up to date when it is opened again.
  if (analysis_ && Visible(analysis_->Handle())) analysis_->Refresh();
  // Refreshed even while hidden, since OpenMotion calls only PlayFromStart when it shows the
  // window again.
  if (motion_) motion_->Refresh();
}

void TOpenedWindows::FollowExactSolution() {
  if (analysis_ && Visible(analysis_->Handle())) analysis_->RedrawPlots();
}

bool TOpenedWindows::TakeMessage(MSG& message) {
  // The first window to take the message ends the search, so the others don't see it.
  return (analysis_ && analysis_->TakeMessage(message)) || (motion_ && motion_->TakeMessage(message)) ||
         (help_ && help_->TakeMessage(message));
}

void TOpenedWindows::PlaceBesideForm(HWND window, SIZE preferred, SIZE minimum) const {
  std::vector<TScreenRect> taken;
  for (const HWND other : {analysis_ ? analysis_->Handle() : nullptr, motion_ ? motion_->Handle() : nullptr,
                           help_ ? help_->Handle() : nullptr}) {
    // The window being placed is already in its pointer, so it must be skipped or it would count
    // as an obstacle to itself.
    if (other != window && Visible(other)) taken.push_back(ScreenRectOf(WindowRectOf(other)));
  }
  const RECT form = WindowRectOf(form_.Handle());
  // The part of the plot in view: a form that scrolls shows less of it.
  RECT plot{};
  const RECT surface = WindowRectOf(form_.Image1());
  if (::IntersectRect(&plot, &surface, &form) == FALSE) plot = RECT{};
  MONITORINFO monitor{};
  // GetMonitorInfoW needs the size set before the call.
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(form_.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  const TScreenRect placed = PlaceBeside(ScreenRectOf(form), ScreenRectOf(plot), {preferred.cx, preferred.cy},
                                         {minimum.cx, minimum.cy}, ScreenRectOf(monitor.rcWork), taken);
  ::SetWindowPos(window, nullptr, placed.left, placed.top, placed.width, placed.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace morvena::win
