/*
 * Plays the pendulums' motion in a window with a note, a drawing view, transport buttons, a speed
 * slider and a box for the exact motion. The state of the playback lives in the form's session:
 * keys, buttons and slider change it there and then call Refresh, which copies it back to the
 * controls and starts or stops the repaint timer. The timer merely invalidates the view, and
 * PaintView asks the session for the picture at that moment. Closing hides the window; it is
 * destroyed with this object or with its owner.
 */
#include "win/motion_window.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <stdexcept>

#include "model/decimal_text.h"
#include "session/window_session.h"
#include "win/accessible_names.h"
#include "win/form1.h"
#include "win/motion_painting.h"
#include "win/text_measure.h"
#include "win/wide_text.h"
#include "win/window_class.h"

namespace morvena::win {

namespace {

constexpr UINT_PTR kRepaintTimer = 1;
// At 96 pixels per inch; scaled as the form is.
constexpr SIZE kInitialArea{600, 400};
constexpr SIZE kMinimumArea{240, 160};
// Counts only towards OneRowWidth: a window too narrow for it moves the slider to a second row.
constexpr int kMinimumSliderWidth = 100;
constexpr int kMargin = 6;
constexpr int kSpacing = 12;
// Added to a caption's text width to make the button's width.
constexpr int kButtonPadding = 16;
// The note's strip holds this many lines.
constexpr int kNoteLines = 2;

// The controls' identifiers; none is IDOK or IDCANCEL.
enum TControlId : int { kNoteId = 100, kViewId, kToStartId, kBackId, kPlayId, kForwardId, kSpeedLabelId, kSpeedId,
                        kSpeedShownId, kExactId };

// One button of the transport. The constructor, OneRowWidth and Arrange all walk the same table,
// so its order is the order on screen.
struct TTransportButton {
  TControlId id;
  const wchar_t* caption;
  const char* spokenName;
  const wchar_t* tip;
};

// The transport in words: a caption of arrow signs shows as a blank or a bar
// where the system's font has none.
constexpr TTransportButton kTransport[] = {
    {kToStartId, L"Start", "Back to the start", L"Back to the start (Home)"},
    {kBackId, L"Back", "One sample back", L"One sample back (Left)"},
    {kPlayId, L"Pause", "Play or pause", L"Play or pause (Space)"},
    {kForwardId, L"Forward", "One sample forward", L"One sample forward (Right)"},
};

std::wstring SpeedText(double speed) { return WideOf(ShortestDecimal(speed)) + L"\u00d7"; }

// The high bit of GetKeyState tells whether the key was down when the message being handled was
// queued.
bool Pressed(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// The controls need window_ as their parent, and Arrange and Refresh need all the controls, so the
// order of the steps matters.
TMotionWindow::TMotionWindow(TForm1& form) : form_(form), font_(MessageFont()) {
  const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(form.Handle(), GWLP_HINSTANCE));
  RegisterWindowClass(instance, kMotionClassName, RoutedProcedure<TMotionWindow>, ::GetSysColorBrush(COLOR_BTNFACE));
  // No background brush, because the view paints its whole area itself.
  RegisterWindowClass(instance, kMotionViewClassName, RoutedProcedure<TView>, nullptr);
  // WS_CLIPCHILDREN keeps the window's background from being drawn over the view, which would
  // flicker at every repaint.
  window_ = ::CreateWindowExW(0, kMotionClassName, kMotionCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form.Handle(), nullptr,
                              instance, this);
  if (window_ == nullptr) throw std::runtime_error("the motion window could not be made");

  note_ = MakeControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kNoteId);
  TellAssistiveTechnology(note_, "", "About the run shown");
  // The view is given viewProcedure_ rather than this, so that its messages go to TView::Handle.
  view_ = ::CreateWindowExW(0, kMotionViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kViewId)), instance, &viewProcedure_);
  TellAssistiveTechnology(view_, "Pendulums in motion", "", ROLE_SYSTEM_ANIMATION);

  // The controls take no keys (no tab stops, and the keys back to the window
  // after a click): the window's keys always mean the same.
  tips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance,
                            nullptr);
  const auto tell = [this](HWND control, const wchar_t* tip) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The control is identified by its handle, and the tooltip subclasses it to see the mouse by
    // itself; no messages need to be relayed.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // The field is not const, but adding a tool only reads the text.
    tool.lpszText = const_cast<wchar_t*>(tip);
    ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  };
  for (const TTransportButton& button : kTransport) {
    const HWND control = MakeControl(L"BUTTON", button.caption, BS_PUSHBUTTON, button.id);
    TellAssistiveTechnology(control, button.spokenName, "");
    tell(control, button.tip);
  }
  // The loop keeps no handles, so the buttons that other methods use are looked up by identifier.
  toStart_ = ::GetDlgItem(window_, kToStartId);
  back_ = ::GetDlgItem(window_, kBackId);
  play_ = ::GetDlgItem(window_, kPlayId);
  forward_ = ::GetDlgItem(window_, kForwardId);
  speedLabel_ = MakeControl(L"STATIC", L"Speed", SS_LEFT | SS_NOPREFIX, kSpeedLabelId);
  // The slider's position is an index into kPlaybackSpeeds, not a speed, so it runs from 0 to the
  // list's size less one.
  speed_ = MakeControl(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS, kSpeedId);
  ::SendMessageW(speed_, TBM_SETRANGE, FALSE, MAKELPARAM(0, static_cast<int>(kPlaybackSpeeds.size()) - 1));
  ::SendMessageW(speed_, TBM_SETPAGESIZE, 0, 1);
  TellAssistiveTechnology(speed_, "Speed", "");
  tell(speed_, L"Speed, 0.1\u00d7 to 10\u00d7 (+ and -)");
  speedShown_ = MakeControl(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kSpeedShownId);
  // An automatic box has already changed its own mark when BN_CLICKED arrives, which is why Handle
  // reads the mark instead of flipping it.
  exact_ = MakeControl(L"BUTTON", L"&Exact motion", BS_AUTOCHECKBOX, kExactId);
  tell(exact_, L"The exact solution of the equations instead of the samples (E)");
  // Before Refresh, whose ShowNote breaks the note to the width the strip is given here.
  Arrange();
  Refresh();
}

TMotionWindow::~TMotionWindow() {
  // window_ is null if the window has already gone, as when its owner was destroyed first.
  if (window_ != nullptr) ::DestroyWindow(window_);
}

// Creates a control with no size, since Arrange places it, and without WS_TABSTOP, so that Tab
// does not lead to it.
HWND TMotionWindow::MakeControl(const wchar_t* className, const wchar_t* text, DWORD style, int id) {
  const HWND control = ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE)),
                                         nullptr);
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

void TMotionWindow::PlayFromStart() {
  form_.Session().PlayMotionFromStart();
  Refresh();
}

void TMotionWindow::Apply(TMotionAction action) {
  form_.Session().ApplyMotion(action);
  Refresh();
}

void TMotionWindow::ToggleExactMotion() {
  // The key gets here even while the box is disabled, so the offer is checked again.
  if (!form_.Session().Motion().ExactMotionOffered()) return;
  form_.Session().ShowExactMotion(!form_.Session().Motion().ExactMotionShown());
  Refresh();
}

// Goes one way, from the session to the controls. Anything that changes the playback has to call
// it afterwards, or the captions, the slider and the timer keep their old state.
void TMotionWindow::Refresh() {
  const TWindowSession& session = form_.Session();
  // The box offers what the run offers, and shows what plays.
  ::EnableWindow(exact_, session.Motion().ExactMotionOffered() ? TRUE : FALSE);
  ::SendMessageW(exact_, BM_SETCHECK, session.Motion().ExactMotionShown() ? BST_CHECKED : BST_UNCHECKED, 0);
  ShowNote();
  const TPlayback& playback = session.Motion().Playback();
  // While playing, the play button reads Pause and the two single-step buttons are disabled.
  const bool playing = playback.Playing();
  ::SetWindowTextW(play_, playing ? L"Pause" : L"Play");
  ::EnableWindow(back_, playing ? FALSE : TRUE);
  ::EnableWindow(forward_, playing ? FALSE : TRUE);
  ::SendMessageW(speed_, TBM_SETPOS, TRUE, playback.SpeedIndex());
  ::SetWindowTextW(speedShown_, SpeedText(playback.Speed()).c_str());
  // The timer runs only while there is something moving to see. Setting it again under the same
  // identifier replaces it, so repeated calls do not add timers.
  repainting_ = playing && ::IsWindowVisible(window_) != FALSE && session.Motion().Run().has_value();
  if (repainting_) {
    ::SetTimer(window_, kRepaintTimer, kRepaintMilliseconds, nullptr);
  } else {
    ::KillTimer(window_, kRepaintTimer);
  }
  ::InvalidateRect(view_, nullptr, FALSE);
}

std::string TMotionWindow::NoteText() const { return form_.Session().MotionNote(); }

void TMotionWindow::ShowNote() {
  // What the strip holds; all of it for screen readers.
  RECT strip{};
  ::GetClientRect(note_, &strip);
  // The window text is fitted to the strip's width and kNoteLines lines, while the full note goes
  // to assistive technology below.
  const std::string note = NoteText();
  ::SetWindowTextW(note_, InLines(font_, WideOf(note), strip.right, kNoteLines).c_str());
  RetellAssistiveTechnology(note_, note, "About the run shown");
}

double TMotionWindow::ShownTime() const { return form_.Session().MotionTime(); }

std::optional<TMotionFrame> TMotionWindow::FrameNow() const {
  // The view's current client size is used, so the frame matches what a paint at this size would
  // show.
  RECT area{};
  ::GetClientRect(view_, &area);
  return form_.Session().MotionFrame({area.right, area.bottom});
}

int TMotionWindow::RowHeight() const { return LineHeight(font_) + form_.Scale().Scaled(10); }

int TMotionWindow::NoteHeight() const { return kNoteLines * LineHeight(font_) + form_.Scale().Scaled(4); }

// The client width from which all the controls fit in one row. It has to count the same parts as
// Arrange: unscaled, Arrange uses 48 of the 60 pixels set aside here for margins and spacings, so
// at exactly this width the slider gets 112 pixels.
int TMotionWindow::OneRowWidth() const {
  const int spacing = form_.Scale().Scaled(kSpacing);
  int width = 2 * form_.Scale().Scaled(kMargin);
  for (const TTransportButton& button : kTransport) {
    width += TextWidth(font_, button.caption) + form_.Scale().Scaled(kButtonPadding);
  }
  // Measured with the text for 10, the highest speed the slider's tip names, so the layout stays
  // put when the speed changes.
  width += TextWidth(font_, L"Speed") + form_.Scale().Scaled(kMinimumSliderWidth) + TextWidth(font_, SpeedText(10.0));
  width += TextWidth(font_, L"Exact motion") + form_.Scale().Scaled(kButtonPadding + 8);
  return width + 4 * spacing;
}

// Places the note at the top and the controls at the bottom, and gives the view the height between
// them. Runs at every change of size.
void TMotionWindow::Arrange() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const int margin = form_.Scale().Scaled(kMargin);
  const int spacing = form_.Scale().Scaled(kSpacing);
  const int row = RowHeight();
  const bool oneRow = client.right >= OneRowWidth();
  const int rows = oneRow ? 1 : 2;
  // Counted up from the bottom edge. With a client height of 500, rows of 25 and a margin of 6,
  // one row starts at 469 and two rows start at 438.
  const int controlsTop = client.bottom - margin - rows * row - (rows - 1) * margin;
  const auto put = [](HWND control, int x, int y, int w, int h) {
    ::SetWindowPos(control, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  put(note_, margin, margin / 2, std::max<int>(client.right - 2 * margin, 0), NoteHeight());
  const int viewTop = margin / 2 + NoteHeight();
  // The view reaches both side edges; its height stops at 0 when the window is too low, and
  // PaintView then draws nothing.
  put(view_, 0, viewTop, client.right, std::max<int>(controlsTop - margin - viewTop, 0));

  // The transport from the left; then the speed and the box, in the same row
  // or in one of their own below.
  int x = margin;
  for (const TTransportButton& button : kTransport) {
    const int width = TextWidth(font_, button.caption) + form_.Scale().Scaled(kButtonPadding);
    put(::GetDlgItem(window_, button.id), x, controlsTop, width, row);
    x += width;
  }
  const int exactWidth = TextWidth(font_, L"Exact motion") + form_.Scale().Scaled(kButtonPadding + 8);
  int speedLeft = x + spacing;
  int speedTop = controlsTop;
  // In one row the speed ends where the box begins, less a spacing.
  int speedRight = client.right - margin - exactWidth - spacing;
  // With two rows the box stays at the right of the transport's row, and the speed has the whole
  // second row between the margins.
  if (!oneRow) {
    put(exact_, client.right - margin - exactWidth, controlsTop, exactWidth, row);
    speedLeft = margin;
    speedTop = controlsTop + row + margin;
    speedRight = client.right - margin;
  } else {
    put(exact_, client.right - margin - exactWidth, controlsTop, exactWidth, row);
  }
  const int labelWidth = TextWidth(font_, L"Speed") + form_.Scale().Scaled(6);
  const int shownWidth = TextWidth(font_, SpeedText(10.0)) + form_.Scale().Scaled(6);
  // Centres the line of text on the row's height, level with the slider.
  const int textTop = speedTop + (row - LineHeight(font_)) / 2;
  put(speedLabel_, speedLeft, textTop, labelWidth, LineHeight(font_));
  put(speed_, speedLeft + labelWidth, speedTop, std::max<int>(speedRight - shownWidth - speedLeft - labelWidth, 1), row);
  // shownWidth includes a gap of 6, scaled. The slider ends at speedRight - shownWidth and the
  // text starts after the gap, so they do not touch.
  put(speedShown_, speedRight - shownWidth + form_.Scale().Scaled(6), textTop, shownWidth, LineHeight(font_));
  // The strip's width may have changed, so the note is broken into lines again.
  ShowNote();
}

// At least wide enough for one row of controls. The height adds up the same parts as Arrange,
// which leaves the view exactly the scaled kInitialArea.cy.
SIZE TMotionWindow::PreferredSize() const {
  const int margin = form_.Scale().Scaled(kMargin);
  const int width = std::max(form_.Scale().Scaled(kInitialArea.cx), OneRowWidth());
  const int height = margin / 2 + NoteHeight() + form_.Scale().Scaled(kInitialArea.cy) + 2 * margin + RowHeight();
  return OuterSizeOf({width, height});
}

SIZE TMotionWindow::MinimumSize() const {
  // With the controls in two rows.
  const int margin = form_.Scale().Scaled(kMargin);
  // The three margins lie above the controls, between their rows and below them; what is left for
  // the view is the scaled kMinimumArea.cy.
  const int height =
      margin / 2 + NoteHeight() + form_.Scale().Scaled(kMinimumArea.cy) + 3 * margin + 2 * RowHeight();
  return OuterSizeOf({form_.Scale().Scaled(kMinimumArea.cx), height});
}

// Takes the window's keys before they are dispatched, whichever of its controls has the focus.
// True means the key has been used and must not be dispatched; false leaves the message to the
// caller.
bool TMotionWindow::TakeMessage(MSG& message) {
  if (message.hwnd != window_ && ::IsChild(window_, message.hwnd) == FALSE) return false;
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  const bool alt = message.message == WM_SYSKEYDOWN;
  // Alt+E is let through because it is the mnemonic in the box's caption.
  if (alt && message.wParam != 'E') return false;  // Alt+F4 and the system menu are the system's
  // Combinations with Ctrl are left alone.
  if (Pressed(VK_CONTROL)) return false;
  switch (message.wParam) {
    case VK_SPACE:
      Apply(TMotionAction::kPlayOrPause);
      return true;
    case VK_HOME:
      Apply(TMotionAction::kToStart);
      return true;
    case VK_LEFT:
      Apply(TMotionAction::kSampleBack);
      return true;
    case VK_RIGHT:
      Apply(TMotionAction::kSampleForward);
      return true;
    case VK_ADD:
    // The key is matched without regard to Shift, so = works as well as +.
    case VK_OEM_PLUS:  // the key of + and =
      Apply(TMotionAction::kFaster);
      return true;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
      Apply(TMotionAction::kSlower);
      return true;
    case 'E':
      ToggleExactMotion();
      return true;
    case VK_ESCAPE:
      ::ShowWindow(window_, SW_HIDE);
      return true;
    default:
      return false;
  }
}

void TMotionWindow::PaintView(HWND view) {
  PAINTSTRUCT paint;
  const HDC dc = ::BeginPaint(view, &paint);
  RECT area{};
  ::GetClientRect(view, &area);
  // A view squeezed to nothing has no bitmap to draw into, but BeginPaint and EndPaint must still
  // validate it.
  if (area.right > 0 && area.bottom > 0) {
    // Drawn aside and shown at once, so a frame never shows half drawn.
    const HDC aside = ::CreateCompatibleDC(dc);
    // Made compatible with the view's context, not with `aside`: a new memory context holds a
    // monochrome bitmap, and one made to match it would have no colours.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(dc, area.right, area.bottom);
    // The former bitmap is put back before the clean-up, since a bitmap cannot be deleted while it
    // is selected.
    const HGDIOBJ before = ::SelectObject(aside, bitmap);
    PaintMotionPicture(aside, area, form_.Session().MotionPicture({area.right, area.bottom}), font_);
    ::BitBlt(dc, 0, 0, area.right, area.bottom, aside, 0, 0, SRCCOPY);
    ::SelectObject(aside, before);
    ::DeleteObject(bitmap);
    ::DeleteDC(aside);
  }
  ::EndPaint(view, &paint);
  // Counts every call, also one in which the view had no area.
  ++paints_;
}

LRESULT TMotionWindow::TView::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      owner.PaintView(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers all of it
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT TMotionWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Other notifications of the controls arrive here too and are ignored.
      if (HIWORD(wParam) == BN_CLICKED) {
        if (id == kToStartId) Apply(TMotionAction::kToStart);
        if (id == kBackId) Apply(TMotionAction::kSampleBack);
        if (id == kPlayId) Apply(TMotionAction::kPlayOrPause);
        if (id == kForwardId) Apply(TMotionAction::kSampleForward);
        if (id == kExactId) {
          // Passes on the mark the box has just given itself.
          form_.Session().ShowExactMotion(::SendMessageW(exact_, BM_GETCHECK, 0, 0) == BST_CHECKED);
          Refresh();
        }
        // The keys stay the window's.
        ::SetFocus(window);
      }
      return 0;
    }
    case WM_HSCROLL:
      // A trackbar reports to its parent as a scroll bar does, with its own handle in lParam.
      if (reinterpret_cast<HWND>(lParam) == speed_) {
        form_.Session().SetMotionSpeedIndex(static_cast<int>(::SendMessageW(speed_, TBM_GETPOS, 0, 0)));
        Refresh();
        // The focus returns only when the movement has ended, not at each step of a drag.
        if (LOWORD(wParam) == TB_ENDTRACK) ::SetFocus(window);
      }
      return 0;
    case WM_TIMER:
      // Only marks the view as out of date; the picture is asked for when WM_PAINT comes, so ticks
      // that pile up lead to a single paint.
      if (wParam == kRepaintTimer) ::InvalidateRect(view_, nullptr, FALSE);
      return 0;
    case WM_SHOWWINDOW:
      // Hidden, it does nothing at all. Shown again with the form (which was
      // minimized), it goes on where it was once it is visible; opened from
      // the menu, the opener plays it from the start.
      if (wParam == FALSE) {
        ::KillTimer(window, kRepaintTimer);
        repainting_ = false;
      } else if (lParam == SW_PARENTOPENING) {
        ::PostMessageW(window, WM_APP, 0, 0);
      }
      return 0;
    // Posted by WM_SHOWWINDOW, which comes before the window is visible: a Refresh made there
    // would find IsWindowVisible false and leave the timer off.
    case WM_APP:
      Refresh();
      return 0;
    case WM_ACTIVATE:
      // Keeps the focus on the window itself, away from the controls.
      if (LOWORD(wParam) != WA_INACTIVE) ::SetFocus(window);
      return 0;
    case WM_CLOSE:
      ::ShowWindow(window, SW_HIDE);
      return 0;
    case WM_SIZE:
      // view_ is still null when WM_SIZE arrives from inside the window's own creation.
      if (view_ != nullptr) Arrange();
      return 0;
    case WM_GETMINMAXINFO: {
      // Until the view exists the system's own limits apply.
      if (view_ == nullptr) break;
      KeepNoSmallerThan(lParam, MinimumSize());
      return 0;
    }
    case WM_NCDESTROY:
      // The handle is no longer valid after this message; clearing it keeps the destructor from
      // using it.
      window_ = nullptr;
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace morvena::win
