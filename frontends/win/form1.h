#pragma once
// The main window on the Windows API: the drawing surface on the left; on
// the right a heading, nine labelled input fields and the button "Rataj". A
// press of the button runs the model on the fields' texts and draws the
// result on the surface through the press session, the same one the other
// windows use; a run that fails is reported in an error box, after which the
// window is as usable as before.
//
// The thirty controls are Windows' own (STATIC, EDIT, BUTTON) and the
// surface a window of ours, built from the form's table at the display's
// scale. Every control has a fixed place in the client area; resizing the
// window moves nothing, and a client area too small for the controls
// scrolls. The keyboard works as in a dialog: Tab and Shift+Tab in the form's
// tab order, a field reached by Tab has its text selected, Space or Enter on
// the button runs, Enter in a field and Escape do nothing.

#include "win/windows_api.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "canvas/image_canvas.h"
#include "run/run_params_reader.h"
#include "session/window_session.h"
#include "win/form_controls.h"
#include "win/form_fonts.h"
#include "win/form_scale.h"
#include "win/form_scrolling.h"

namespace morvena::win {

class TOpenedWindows;
class TPlotMenu;

inline constexpr const wchar_t* kFormClassName = L"TForm1";
inline constexpr const wchar_t* kFormCaption = L"Form1";
// The window's place and outer size, frame and title bar included, in
// screen pixels at any density.
inline constexpr POINT kFormPosition{329, 110};
inline constexpr SIZE kFormOuterSize{640, 480};

class TForm1 {
 public:
  // Builds the window, not yet shown, with its thirty controls at `scale`,
  // then runs FormCreate.
  TForm1(HINSTANCE instance, const TFormScale& scale);
  // At the display's own scale.
  explicit TForm1(HINSTANCE instance);
  ~TForm1();

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return window_; }

  // Makes this the program's main window: closing it ends the message loop
  // (WM_QUIT with code 0).
  void EndLoopWhenClosed() { endsLoop_ = true; }

  // Shows the window as the program's start-up request asks: maximized for
  // SW_SHOWMAXIMIZED, minimized for SW_SHOWMINNOACTIVE, in the normal state
  // at its place otherwise.
  void Show(int startupShow);

  // One of the thirty by its name in the form ("Edit1", "Image1"); throws
  // std::out_of_range for any other name.
  HWND Control(std::string_view name) const;
  HWND Image1() const { return Control("Image1"); }
  HWND Button1() const { return Control("Button1"); }

  // The nine fields in the order the input stage reads them (TField): k, m1,
  // m2, l, x1, v1, x2, v2, t.
  std::array<HWND, kFieldCount> Fields() const;
  TFieldTexts FieldTexts() const;
  // Puts the texts into the fields, leaving alone those that hold them.
  void FillFields(const TFieldTexts& texts);

  const TFormScale& Scale() const { return scale_; }
  const TFormFonts& Fonts() const { return fonts_; }

  // Gives Image1 a white surface of Image1's size and keeps it as
  // PlotCanvas. Called once, by the constructor.
  void FormCreate();

  // The run command: reads the nine fields, simulates, and draws the result
  // on PlotCanvas through the session; Image1 shows it once the message
  // loop runs again. Throws TFloatingPointFault where the run fails, leaving
  // on the surface what had been drawn until then.
  void Button1Click();

  // Everything the window and the windows opened from it show after the
  // presses: the surface's presses, the analysis, the motion, the save boxes
  // (session/window_session.h).
  TWindowSession& Session() { return *session_; }
  const TWindowSession& Session() const { return *session_; }
  const TImageCanvas& PlotCanvas() const { return *plotCanvas_; }

  // Shows the exact solution under the traces, or no longer: the last
  // completed run is drawn again at once, and the windows opened from the
  // form follow.
  void ShowExactSolution(bool shown);

  // The drawing surface's context menu: opened by a right click on the
  // surface, and by the menu key or Shift+F10 wherever the focus is.
  TPlotMenu& PlotMenu() { return *plotMenu_; }

  // The windows opened from the menu (Analysis, Motion, Help), each made
  // when it is first opened.
  TOpenedWindows& Windows() { return *windows_; }

  // What the window, and the windows opened from it, do with a message
  // before the focused control sees it: the dialog keys (Tab, Enter,
  // Escape, the arrows) and each window's own. True when the message was
  // taken; the message loop dispatches the others.
  bool TakeFormMessage(MSG& message);

  // The window procedure's (window_class.h).
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void BuildControls(HINSTANCE instance);
  HWND BuildControl(HINSTANCE instance, std::size_t index);
  void OnActivate(WPARAM wParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnControlColor(HDC dc, HWND control);
  void OnContextMenu(HWND target, LPARAM at);
  void ShowFocusedButtonAsDefault(bool focused);

  // Runs Button1Click for a press of the button and reports a failed run.
  void RunFromButton();

  HWND window_ = nullptr;
  TFormScale scale_;
  TFormFonts fonts_;
  std::array<HWND, kControlCount> controls_{};
  TFormScroller scroller_;
  // The control that had the focus when the window was last deactivated;
  // none until it is first activated.
  HWND focusedControl_ = nullptr;
  std::unique_ptr<TImageCanvas> plotCanvas_;
  std::unique_ptr<TWindowSession> session_;  // over PlotCanvas, from FormCreate on
  std::unique_ptr<TOpenedWindows> windows_;
  std::unique_ptr<TPlotMenu> plotMenu_;
  bool endsLoop_ = false;
};

// The identifier of the control at `index` in FormControls(); none is IDOK
// or IDCANCEL, which the dialog keys send for Enter and Escape.
int ControlId(std::size_t index);

}  // namespace morvena::win
