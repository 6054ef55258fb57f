#include "win/form1.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/png/png_writer.h"
#include "canvas/svg_canvas.h"
#include "model/fault.h"
#include "win/accessible_names.h"
#include "win/error_box.h"
#include "win/image_surface.h"
#include "win/opened_windows.h"
#include "win/plot_menu.h"
#include "win/window_class.h"
#include "win/wide_text.h"

namespace morvena::win {

namespace {

constexpr int kFirstControlId = 100;
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;

// The order the controls are made in, which is the order the keyboard and a
// screen reader meet them: the surface and the heading, then the focusable
// controls in tab order, each field between its caption and its unit (the
// labels at the field's top).
std::vector<std::size_t> CreationOrder() {
  const auto& controls = FormControls();
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind == TControlKind::kImage || controls[i].font == TFontRole::kHeading) order.push_back(i);
  }
  const auto rowLabels = [&controls](const TControlPlace& field, bool before) {
    std::vector<std::size_t> labels;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const TControlPlace& label = controls[i];
      if (label.kind == TControlKind::kLabel && label.font == TFontRole::kPanel && label.rect.top == field.rect.top &&
          (label.rect.left < field.rect.left) == before) {
        labels.push_back(i);
      }
    }
    return labels;
  };
  for (int tab = 0; tab < kTabStopCount; ++tab) {
    const auto stop = std::find_if(controls.begin(), controls.end(),
                                   [tab](const TControlPlace& control) { return control.tabOrder == tab; });
    const auto index = static_cast<std::size_t>(stop - controls.begin());
    if (stop->kind != TControlKind::kField) {
      order.push_back(index);
      continue;
    }
    for (const std::size_t label : rowLabels(*stop, true)) order.push_back(label);
    order.push_back(index);
    for (const std::size_t label : rowLabels(*stop, false)) order.push_back(label);
  }
  return order;
}

std::string TextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return Utf8Of(text);
}

RECT RectInClient(HWND control, HWND window) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A request for a context menu from the keyboard (the menu key, Shift+F10)
// carries no point.
bool FromKeyboard(LPARAM at) { return LOWORD(at) == 0xFFFF && HIWORD(at) == 0xFFFF; }

// The fields and the button hand a request for their context menu from the
// keyboard to the window, which opens the surface's: the surface takes no
// focus, and a field's own menu is still one right click away.
LRESULT CALLBACK HandMenuKeysToTheForm(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                       DWORD_PTR /*data*/) {
  if (message == WM_CONTEXTMENU && FromKeyboard(lParam)) {
    return ::SendMessageW(::GetParent(control), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), lParam);
  }
  if (message == WM_NCDESTROY) ::RemoveWindowSubclass(control, HandMenuKeysToTheForm, 0);
  return ::DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

int ControlId(std::size_t index) { return kFirstControlId + static_cast<int>(index); }

TForm1::TForm1(HINSTANCE instance) : TForm1(instance, MeasureFormScale()) {}

TForm1::TForm1(HINSTANCE instance, const TFormScale& scale)
    : scale_(scale), fonts_(scale) {
  RegisterWindowClass(instance, kFormClassName, RoutedProcedure<TForm1>, ::GetSysColorBrush(COLOR_BTNFACE));
  RegisterImageClass(instance);
  // The place and outer size are the screen's pixels at any density.
  window_ = ::CreateWindowExW(0, kFormClassName, kFormCaption, kFormStyle, kFormPosition.x, kFormPosition.y,
                              kFormOuterSize.cx, kFormOuterSize.cy, nullptr, nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("the window could not be made");
  BuildControls(instance);
  NameForAssistiveTechnology(*this);
  FormCreate();
  windows_ = std::make_unique<TOpenedWindows>(*this);
  plotMenu_ = std::make_unique<TPlotMenu>(*this);
}

TForm1::~TForm1() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

void TForm1::BuildControls(HINSTANCE instance) {
  for (const std::size_t index : CreationOrder()) controls_[index] = BuildControl(instance, index);
  // Scroll bars appear once the client area is smaller than this.
  SIZE extent{};
  for (const HWND control : controls_) {
    const RECT rect = RectInClient(control, window_);
    extent.cx = std::max(extent.cx, rect.right);
    extent.cy = std::max(extent.cy, rect.bottom);
  }
  scroller_.SetExtent(extent);
  scroller_.Fit(window_);
}

HWND TForm1::BuildControl(HINSTANCE instance, std::size_t index) {
  const TControlPlace& place = FormControls()[index];
  const HFONT font = fonts_.Of(place.font);
  const std::wstring text = WideOf(InitialTextOf(place));
  TControlRect rect = scale_.Scaled(place.rect);
  const wchar_t* className = nullptr;
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD extendedStyle = 0;
  switch (place.kind) {
    case TControlKind::kImage:
      className = kImageClassName;
      break;
    case TControlKind::kLabel: {
      className = L"STATIC";
      style |= SS_LEFT | SS_NOPREFIX;
      // A label is as large as its caption in its font, which in the face
      // the form was laid out in is the form's own size. A face that writes
      // narrower (Wine's "MS Sans Serif" does, by up to 4 pixels) keeps the
      // form's size, so that nothing stands elsewhere than designed; one
      // that writes wider widens the label, so that no caption is cut.
      const SIZE extent = CaptionExtent(font, text);
      rect.width = std::max(rect.width, static_cast<int>(extent.cx));
      rect.height = std::max(rect.height, static_cast<int>(extent.cy));
      break;
    }
    case TControlKind::kField:
      className = L"EDIT";
      style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
      extendedStyle = WS_EX_CLIENTEDGE;
      break;
    case TControlKind::kButton:
      className = L"BUTTON";
      // BS_NOTIFY: the button tells when it gets and loses the focus.
      style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
      break;
  }
  const HWND control = ::CreateWindowExW(
      extendedStyle, className, text.c_str(), style, rect.left, rect.top, rect.width, rect.height, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(index))), instance, nullptr);
  if (control == nullptr) throw std::runtime_error(std::string("the control ") + place.name + " could not be made");
  if (font != nullptr) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (place.kind == TControlKind::kField || place.kind == TControlKind::kButton) {
    ::SetWindowSubclass(control, HandMenuKeysToTheForm, 0, 0);
  }
  if (place.kind == TControlKind::kField) {
    // A field holds text of any length: a number may come with any number
    // of leading zeros, and a cut text would be read as another number.
    ::SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
  }
  return control;
}

void TForm1::Show(int startupShow) {
  int show = SW_SHOWNORMAL;
  if (startupShow == SW_SHOWMAXIMIZED) show = SW_SHOWMAXIMIZED;
  if (startupShow == SW_SHOWMINNOACTIVE) show = SW_SHOWMINNOACTIVE;
  ::ShowWindow(window_, show);
  ::UpdateWindow(window_);
}

HWND TForm1::Control(std::string_view name) const {
  const auto& controls = FormControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (name == controls[i].name) return controls_[i];
  }
  throw std::out_of_range("no control is named " + std::string(name));
}

std::array<HWND, kFieldCount> TForm1::Fields() const {
  std::array<HWND, kFieldCount> fields{};
  const auto& controls = FormControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].field) fields[static_cast<std::size_t>(*controls[i].field)] = controls_[i];
  }
  return fields;
}

TFieldTexts TForm1::FieldTexts() const {
  const std::array<HWND, kFieldCount> fields = Fields();
  TFieldTexts texts;
  for (std::size_t i = 0; i < fields.size(); ++i) texts[i] = TextOf(fields[i]);
  return texts;
}

void TForm1::FillFields(const TFieldTexts& texts) {
  const std::array<HWND, kFieldCount> fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (TextOf(fields[i]) != texts[i]) ::SetWindowTextW(fields[i], WideOf(texts[i]).c_str());
  }
}

void TForm1::FormCreate() {
  RECT client{};
  ::GetClientRect(Image1(), &client);
  plotCanvas_ = std::make_unique<TImageCanvas>(client.right, client.bottom);
  ShowCanvas(Image1(), plotCanvas_.get());
  // The picture's files: SVG drawn again on the vector canvas, PNG of the
  // surface's own pixels.
  TPictureEncoders encoders{SvgDocumentOf, [this] { return EncodePng(*plotCanvas_); }};
  session_ = std::make_unique<TWindowSession>(*plotCanvas_, TSurfaceSize{plotCanvas_->Width(), plotCanvas_->Height()},
                                              std::move(encoders));
}

void TForm1::Button1Click() {
  // Shown when the message loop runs again: after the run, or behind the
  // error box of a failed one, with what was drawn before the fault.
  ::InvalidateRect(Image1(), nullptr, FALSE);
  const TPressOutcome outcome = session_->Press(FieldTexts());
  DescribeSurface(Image1(), session_->Description());
  // The windows opened from the form show what follows the press, behind
  // the error box of a failed one too.
  windows_->FollowPress();
  if (!outcome.completed) {
    if (outcome.failure) std::rethrow_exception(outcome.failure);
    throw TFloatingPointFault(*outcome.fault);
  }
}

void TForm1::ShowExactSolution(bool shown) {
  if (session_->ShowExactSolution(shown)) ::InvalidateRect(Image1(), nullptr, FALSE);
  windows_->FollowExactSolution();
}

void TForm1::RunFromButton() {
  // An exception must not travel through the system's code that called the
  // window procedure: a failed run is reported here, where the button
  // starts it.
  try {
    Button1Click();
  } catch (const std::exception& error) {
    // Not only the arithmetic faults: a lack of memory is reported in the
    // same box, and the window goes on.
    ShowFailedRunBox(window_, MessageOfFailure(error));
  }
}

bool TForm1::TakeFormMessage(MSG& message) {
  if (windows_->TakeMessage(message)) return true;
  if (message.hwnd != window_ && ::IsChild(window_, message.hwnd) == FALSE) return false;
  // A key or a click in the form puts away the note over the surface.
  if (message.message == WM_KEYDOWN || message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN) {
    plotMenu_->OnFormInput();
  }
  return ::IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT TForm1::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // The controls are made once the window exists.
      window_ = window;
      break;
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_SETFOCUS:
      // The window itself takes no keys: the control that had them does.
      if (focusedControl_ != nullptr) ::SetFocus(focusedControl_);
      return 0;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case DM_GETDEFID:
      // No default button: Enter runs only when the button has the focus.
      if (::GetFocus() == Button1()) return MAKELRESULT(::GetDlgCtrlID(Button1()), DC_HASDEFID);
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
      return 0;
    case WM_MENUSELECT:
      if (plotMenu_) plotMenu_->OnMenuSelect(reinterpret_cast<HMENU>(lParam), LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_EXITMENULOOP:
      if (plotMenu_) plotMenu_->OnMenuClosed();
      return 0;
    case WM_SIZE:
      scroller_.Fit(window);
      return 0;
    case WM_DESTROY:
      if (endsLoop_) ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      return 0;
    default:
      if (scroller_.TakeScrollMessage(window, message, wParam)) return 0;
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void TForm1::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam) != 0) return;  // leaving, or minimized
  if (focusedControl_ == nullptr) {
    // The first time: the first control in tab order, its text selected.
    focusedControl_ = Control("Edit1");
    ::SendMessageW(focusedControl_, EM_SETSEL, 0, -1);
  }
  ::SetFocus(focusedControl_);
}

void TForm1::OnCommand(WPARAM wParam, LPARAM lParam) {
  const auto control = reinterpret_cast<HWND>(lParam);
  const WORD code = HIWORD(wParam);
  if (control == nullptr) return;  // IDOK and IDCANCEL from Enter and Escape: the window has no such buttons
  // The control that has the focus, kept for the window's next activation:
  // a box over the window takes it away.
  if (code == EN_SETFOCUS || (control == Button1() && code == BN_SETFOCUS)) focusedControl_ = control;
  if (control != Button1()) return;
  switch (code) {
    case BN_CLICKED:
    // A button that tells of its focus tells of a second click soon after
    // the first as a double click, and of no click: it is a press as well.
    case BN_DOUBLECLICKED:
      RunFromButton();
      break;
    case BN_SETFOCUS:
      ShowFocusedButtonAsDefault(true);
      break;
    case BN_KILLFOCUS:
      ShowFocusedButtonAsDefault(false);
      break;
    default:
      break;
  }
}

void TForm1::ShowFocusedButtonAsDefault(bool focused) {
  // A focused push button is drawn with the default button's heavier
  // border, as in any dialog, though the window has no default button.
  ::SendMessageW(Button1(), BM_SETSTYLE, (focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_NOTIFY, TRUE);
}

LRESULT TForm1::OnControlColor(HDC dc, HWND control) {
  const bool heading = control == Control("Label9");
  ::SetTextColor(dc, heading ? static_cast<COLORREF>(kHeadingColor) : ::GetSysColor(COLOR_WINDOWTEXT));
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

void TForm1::OnContextMenu(HWND target, LPARAM at) {
  if (FromKeyboard(at)) {
    plotMenu_->OpenAtSurface();
    return;
  }
  if (target != Image1()) return;
  plotMenu_->Open(POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))});
}

}  // namespace morvena::win
