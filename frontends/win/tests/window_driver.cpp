/*
 * Drives the real form as a user would and reads back what it shows: input goes in through
 * SendInput, and the test's thread pumps messages until a condition holds. A modal menu, box or
 * dialog keeps that thread inside its own loop, so a watcher has to be started before the action
 * that opens one; its second thread finds the window, notes the contents and answers it. What a
 * watcher has seen is ready to read once Done() is true. Expected bytes come from running
 * morvena-cli and reading its output through a pipe.
 */
#include "win/tests/window_driver.h"

#include <oleacc.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "win/wide_text.h"
#include "win/window_program.h"

namespace morvena::win::testing {

namespace {

using TClock = std::chrono::steady_clock;

// The events go in with one call, so no other input can fall between a press and its release.
// SendInput returns how many events it inserted; a shortfall throws here, where the cause is
// plain, instead of showing up later as a wait that ran out.
void Send(std::vector<INPUT> inputs) {
  const auto count = static_cast<UINT>(inputs.size());
  if (::SendInput(count, inputs.data(), sizeof(INPUT)) != count) throw std::runtime_error("SendInput refused input");
}

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

// GoogleTest finds this by the argument's namespace and uses it when two menus differ. A greyed
// item with a tick prints as its quoted text followed by " greyed checked".
void PrintTo(const TSeenMenuItem& item, std::ostream* out) {
  *out << '"' << Utf8Of(item.text) << '"' << (item.enabled ? "" : " greyed") << (item.checked ? " checked" : "");
}

// Messages go through the form's own dispatch. The queue is emptied before the condition is looked
// at, so the condition sees the effect of what was waiting. A modal loop entered by a dispatch
// holds this function inside it: neither the condition nor the deadline is looked at until that
// loop ends.
bool PumpUntil(TForm1& form, const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = TClock::now() + deadline;
  for (;;) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      // A WM_QUIT is taken out and dropped, so a form that closes does not end the waiting.
      if (message.message != WM_QUIT) DispatchFormMessage(form, message);
    }
    // Looked at before the deadline, so even a deadline of zero gives the condition one chance.
    if (condition()) return true;
    if (TClock::now() >= end) return false;
    // Woken by the next message, or soon, to look at the condition again.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

// The high word of GetQueueStatus tells what is in the queue now, the low word what came since the
// last call. Waiting for the former to be free of input keeps one test's keys and clicks from
// reaching the next test's window.
void SettleInput(TForm1& form) {
  const bool settled = PumpUntil(form, [] { return (HIWORD(::GetQueueStatus(QS_INPUT)) & QS_INPUT) == 0; });
  if (!settled) throw std::runtime_error("input kept waiting in the queue");
}

void ShowAndActivate(TForm1& form) {
  form.Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(form.Handle());
  // SendInput's keys go to the focus of the foreground window, so both are waited for. IsChild is
  // false for the form itself: the focus has to have reached one of its controls.
  const bool active = PumpUntil(form, [&form] {
    return ::GetForegroundWindow() == form.Handle() && ::IsChild(form.Handle(), ::GetFocus()) != FALSE;
  });
  if (!active) throw std::runtime_error("the window did not become active");
}

// Modifiers go down in the order Shift, Control, Alt and come up in reverse: with shift and
// control, S gives Shift down, Control down, S down, S up, Control up, Shift up. As SendInput is
// not tied to a thread, the watchers use this too.
void PressKey(WORD key, bool shift, bool control, bool alt) {
  std::vector<INPUT> inputs;
  const WORD held[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
  const bool holding[] = {shift, control, alt};
  for (int i = 0; i < 3; ++i) {
    if (holding[i]) inputs.push_back(Key(held[i], false));
  }
  inputs.push_back(Key(key, false));
  inputs.push_back(Key(key, true));
  for (int i = 2; i >= 0; --i) {
    if (holding[i]) inputs.push_back(Key(held[i], true));
  }
  Send(inputs);
}

bool ChooseFromMenu(TForm1& form, WORD letter, const std::function<bool()>& opened, TMenuOpener opener) {
  // The keys go to the window that is active: in another one, Shift+F10
  // opens no menu of the form's, and its F10 puts that window in menu mode.
  ::SetForegroundWindow(form.Handle());
  if (!PumpUntil(form, [&form] { return ::GetForegroundWindow() == form.Handle(); })) return false;
  // The watcher has to be running before the menu is asked for: the menu's loop runs inside the
  // pumping below, and then its thread alone can press the letter.
  TMenuWatcher menu(letter);
  if (opener == TMenuOpener::kMenuKey) {
    PressKey(VK_APPS);
  } else {
    PressKey(VK_F10, true);
  }
  // An answered menu does not prove that its item was carried out; `opened` is what tells that,
  // and it is not asked before the menu is done.
  return PumpUntil(form, [&] { return menu.Done() && opened(); });
}

// The button events carry no position and act where the cursor is, so the cursor is moved first.
void ClickAt(POINT onScreen, bool right) {
  ::SetCursorPos(onScreen.x, onScreen.y);
  INPUT down{};
  down.type = INPUT_MOUSE;
  down.mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  INPUT up = down;
  up.mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  Send({down, up});
}

POINT CentreOnScreen(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool Shown(HWND window) { return ::IsWindowVisible(window) != FALSE; }

std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  ::GetWindowTextW(window, text, 1024);
  return Utf8Of(text);
}

// A RECT is laid out as two POINTs, so one call maps both corners from the screen to the parent's
// client area.
RECT RectInParent(HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Negative for a font asked for by character height, as usual: 9 points at 96 dots per inch is
// -12. A control without a font of its own gives 0.
int FontHeightOf(HWND control) {
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW description{};
  if (font == nullptr || ::GetObjectW(font, sizeof description, &description) == 0) return 0;
  return description.lfHeight;
}

// Asks the device context, not the font's description, so a face that the system put in place of
// the requested one shows under its real name.
std::wstring FontFaceOf(HWND control) {
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  const HDC dc = ::GetDC(control);
  const HGDIOBJ before = ::SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  ::GetTextFaceW(dc, LF_FACESIZE, face);
  ::SelectObject(dc, before);
  ::ReleaseDC(control, dc);
  return face;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

// Gives width and height in place of right and bottom: {10, 20, 110, 50} prints as (10, 20, 100 x
// 30).
std::string Describe(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
         std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top) + ")";
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

SIZE CaptionSizeOf(HWND label) {
  wchar_t caption[64] = {};
  ::GetWindowTextW(label, caption, 64);
  const HDC dc = ::GetDC(label);
  // A fresh device context holds the system font, so the label's own has to be selected for the
  // size to be that of the text as drawn.
  const HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, caption, ::lstrlenW(caption), &size);
  ::SelectObject(dc, before);
  ::ReleaseDC(label, dc);
  return size;
}

std::vector<std::uint32_t> PixelsOnScreen(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  const int width = client.right;
  const int height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap's first row the top one, the order in which PixelsOf gives
  // the canvas's rows. With a positive height the two would compare upside down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC source = ::GetDC(window);
  const HDC copy = ::CreateCompatibleDC(source);
  const HBITMAP bitmap = ::CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ before = ::SelectObject(copy, bitmap);
  ::BitBlt(copy, 0, 0, width, height, source, 0, 0, SRCCOPY);
  ::GdiFlush();
  const auto* words = static_cast<const std::uint32_t*>(bits);
  // Copied out before the bitmap is deleted, as its memory goes with it. The flush above comes
  // first because GDI may hold drawing calls back in a batch, and the copy would then miss the
  // blit.
  std::vector<std::uint32_t> pixels(words, words + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ::SelectObject(copy, before);
  ::DeleteObject(bitmap);
  ::DeleteDC(copy);
  ::ReleaseDC(window, source);
  // The unused top byte is the canvas's 0xFF.
  for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
  return pixels;
}

std::vector<std::uint32_t> PixelsOf(const TImageCanvas& canvas) {
  return {canvas.Bits(), canvas.Bits() + static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height())};
}

// Sleeps without pumping, so the window must be open already or come from another thread; one that
// the caller's own messages would open never appears here. Windows of other processes with the
// same class and caption are passed over.
HWND WaitForWindow(const wchar_t* className, const std::wstring& caption, std::chrono::milliseconds deadline) {
  const auto end = TClock::now() + deadline;
  for (;;) {
    for (HWND window = ::FindWindowExW(nullptr, nullptr, className, caption.c_str()); window != nullptr;
         window = ::FindWindowExW(nullptr, window, className, caption.c_str())) {
      DWORD process = 0;
      ::GetWindowThreadProcessId(window, &process);
      if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) != FALSE) return window;
    }
    if (TClock::now() >= end) return nullptr;
    std::this_thread::sleep_for(10ms);
  }
}

// Finds descendants at any depth, and compares class names without regard to case, so "Button"
// also matches "BUTTON". The callback is a plain function pointer and can capture nothing, so the
// search travels in the LPARAM.
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className) {
  struct TSearch {
    const wchar_t* className;
    std::vector<HWND> found;
  } search{className, {}};
  ::EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(data);
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        if (::lstrcmpiW(name, s->className) == 0) s->found.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Shared by two threads, hence the atomics: the watcher's thread sets `done`, the owner's sets
// `stop`.
struct TWatcher::TState {
  std::thread thread;
  std::atomic<bool> done{false};
  std::atomic<bool> stop{false};
};

// The thread starts in the body, when state_ is already set. It keeps `this`, so the watcher must
// stay where it is. Done() turns true when the steps end, also when they gave up without finding a
// window; what they noted was written before that.
TWatcher::TWatcher(std::function<void(const TWatcher& watcher)> steps) : state_(std::make_shared<TState>()) {
  state_->thread = std::thread([this, steps = std::move(steps)] {
    steps(*this);
    state_->done = true;
  });
}

// `stop` ends a WaitFor at its next look, within about 10 ms, so an unneeded watcher does not hold
// up the test for its deadline. The join is needed because destroying a running std::thread ends
// the program.
TWatcher::~TWatcher() {
  state_->stop = true;
  if (state_->thread.joinable()) state_->thread.join();
}

bool TWatcher::Done() const { return state_->done; }

// Looks at least once, and returns null at the deadline or on `stop`. Any handle that is not null
// ends the wait, so a caller that waits for something other than a window returns some valid
// handle as its yes.
HWND TWatcher::WaitFor(const std::function<HWND()>& find) const {
  const auto end = TClock::now() + kDeadline;
  HWND window = nullptr;
  while ((window = find()) == nullptr && TClock::now() < end && !state_->stop) std::this_thread::sleep_for(10ms);
  return window;
}

namespace {

// The visible windows of this process of a class (and caption), in z-order.
std::vector<HWND> OpenWindows(const wchar_t* className, const wchar_t* caption = nullptr) {
  std::vector<HWND> windows;
  // A null caption matches any title. Each search resumes behind the window found last.
  for (HWND window = ::FindWindowExW(nullptr, nullptr, className, caption); window != nullptr;
       window = ::FindWindowExW(nullptr, window, className, caption)) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) != FALSE) windows.push_back(window);
  }
  return windows;
}

// Within one process this sends WM_GETTEXT, so it reads edits and statics as well as titles. From
// a watcher it needs the window's thread to answer, which a modal loop does.
std::wstring WideTextOf(HWND window) {
  wchar_t text[2048] = {};
  ::GetWindowTextW(window, text, 2048);
  return text;
}

// The save dialog's own controls: the file name (an edit, or a combo box
// with one) and the list of file types.
constexpr int kFileNameBox = 0x047C;
constexpr int kFileNameEdit = 0x0480;
constexpr int kFileTypes = 0x0470;

// The combo box is tried first, then the plain edit. Null tells OpenSaveDialog that a window is
// not a save dialog, or has not built its controls yet.
HWND FileNameOf(HWND dialog) {
  const HWND box = ::GetDlgItem(dialog, kFileNameBox);
  return box != nullptr ? box : ::GetDlgItem(dialog, kFileNameEdit);
}

}  // namespace

HWND OpenBox() {
  // A box has its text in a static of the identifier -1, and no list of
  // file types as a save dialog has.
  for (const HWND window : OpenWindows(L"#32770")) {
    // 0xFFFF is that -1 in sixteen bits. Both controls are checked because boxes and save dialogs
    // share the class #32770.
    if (::GetDlgItem(window, 0xFFFF) != nullptr && ::GetDlgItem(window, kFileTypes) == nullptr) return window;
  }
  return nullptr;
}

// The system's menu windows have the class #32768; the front one is the topmost.
HWND OpenMenu() {
  const std::vector<HWND> menus = OpenWindows(L"#32768");
  return menus.empty() ? nullptr : menus.front();
}

// Passing the dialog already answered as `other` skips it, as it may still be visible, so that a
// wait for the dialog asking again finds the new one.
HWND OpenSaveDialog(const std::wstring& caption, HWND other) {
  for (const HWND window : OpenWindows(L"#32770", caption.c_str())) {
    if (window != other && FileNameOf(window) != nullptr) return window;
  }
  return nullptr;
}

// Everything is noted before the click, which closes the box and destroys its controls. A modal
// box disables its owner, so ownerEnabled tells whether the box was modal to it.
TSeenBox AnswerBox(HWND box, HWND owner, int id) {
  TSeenBox seen;
  seen.caption = WideTextOf(box);
  seen.text = WideTextOf(::GetDlgItem(box, 0xFFFF));
  seen.ownerEnabled = ::IsWindowEnabled(owner) != FALSE;
  for (const HWND button : ChildrenOfClass(box, L"Button")) {
    if (::IsWindowVisible(button) != FALSE) seen.buttons.push_back(WideTextOf(button));
  }
  // LoadIconW returns the system's shared icon, the same handle every time, so comparing handles
  // is enough. A static without an icon answers null.
  const HICON error = ::LoadIconW(nullptr, IDI_ERROR);
  for (const HWND picture : ChildrenOfClass(box, L"Static")) {
    const auto shown = reinterpret_cast<HICON>(::SendMessageW(picture, STM_GETICON, 0, 0));
    if (shown != nullptr && shown == error) seen.errorIcon = true;
  }
  ::SendMessageW(::GetDlgItem(box, id), BM_CLICK, 0, 0);
  return seen;
}

// The key is pressed last because it may close the menu, and the items could then no longer be
// read. If the window gives no menu handle the list stays empty, but the key is still pressed.
std::vector<TSeenMenuItem> AnswerMenu(HWND window, WORD key) {
  constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
  std::vector<TSeenMenuItem> seen;
  const auto menu = reinterpret_cast<HMENU>(::SendMessageW(window, kGetMenu, 0, 0));
  for (int i = 0; menu != nullptr && i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if ((state & MF_SEPARATOR) != 0) {
      seen.push_back(kSeenSeparator);
      continue;
    }
    // An item counts as enabled when it is neither greyed nor disabled: a state of MF_GRAYED |
    // MF_CHECKED is noted as not enabled, but checked.
    seen.push_back({text, (state & (MF_GRAYED | MF_DISABLED)) == 0, (state & MF_CHECKED) != 0});
  }
  PressKey(key);
  return seen;
}

// Notes the dialog as it opened, then answers it in a fixed order: type, name, button. The name is
// set after the type, so whatever a change of type does to the name box is overwritten.
TSeenSaveDialog AnswerSaveDialog(HWND dialog, const TSaveAnswer& answer) {
  TSeenSaveDialog seen;
  seen.found = true;
  const HWND name = FileNameOf(dialog);
  seen.proposedName = WideTextOf(name);
  const HWND types = ::GetDlgItem(dialog, kFileTypes);
  const auto typeCount = static_cast<int>(::SendMessageW(types, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < typeCount; ++i) {
    wchar_t text[256] = {};
    ::SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    seen.types.push_back(text);
  }
  for (const HWND text : ChildrenOfClass(dialog, L"Static")) seen.texts.push_back(WideTextOf(text));
  if (answer.cancel) {
    ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    return seen;
  }
  // A negative type keeps the one proposed. CB_SETCURSEL sends the parent no notification, so
  // without the two messages below the dialog would not learn of the new type.
  if (answer.type >= 0) {
    ::SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(answer.type), 0);
    // As a choice with the mouse or the keys ends: changed, then taken.
    for (const int code : {CBN_SELCHANGE, CBN_SELENDOK}) {
      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kFileTypes, code), reinterpret_cast<LPARAM>(types));
    }
  }
  ::SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer.fileName.c_str()));
  ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  return seen;
}

// If no box opens in time, seen_ keeps its initial value and the watcher is still done.
TBoxWatcher::TBoxWatcher(HWND owner, int button)
    : watcher_([this, owner, button](const TWatcher& watcher) {
        if (const HWND box = watcher.WaitFor(OpenBox)) seen_ = AnswerBox(box, owner, button);
      }) {}

TMenuWatcher::TMenuWatcher(WORD key)
    : watcher_([this, key](const TWatcher& watcher) {
        const HWND menu = watcher.WaitFor(OpenMenu);
        // Without a menu the key is not pressed: it would go to the form and act there.
        if (menu == nullptr) return;
        seen_ = AnswerMenu(menu, key);
        // A key the menu does not take leaves it open, and the form's thread
        // inside it, where no deadline of the test's is looked at: Escape
        // closes it, and the test fails on what the key should have done.
        const auto closed = [] { return OpenMenu() == nullptr ? ::GetDesktopWindow() : nullptr; };
        // WaitFor also returns null when the watcher is stopped, and the menu may close just after
        // the last look. The second look keeps the Escape from reaching the form when no menu is
        // left to take it.
        if (watcher.WaitFor(closed) == nullptr && OpenMenu() != nullptr) PressKey(VK_ESCAPE);
      }) {}

TSaveDialogWatcher::TSaveDialogWatcher(TSaveAnswer answer)
    : watcher_([this, answer = std::move(answer)](const TWatcher& watcher) {
        // The search is by caption, so a dialog with another title is left unanswered and `found`
        // is not set. The answer is moved into the steps and lives as long as they do.
        const HWND dialog = watcher.WaitFor([&answer] { return OpenSaveDialog(answer.caption); });
        if (dialog != nullptr) seen_ = AnswerSaveDialog(dialog, answer);
      }) {}

// Reads the control through Active Accessibility, as a screen reader does. If the object or one of
// its properties is refused, that part of the result keeps its initial value.
TSpoken SpokenOf(HWND window) {
  IAccessible* object = nullptr;
  TSpoken spoken;
  if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
    return spoken;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(self, &text)) && text != nullptr) spoken.name = text;
  ::SysFreeString(text);
  // The string was just freed, and the next call may fail without touching the pointer; left as it
  // was, it would be freed twice.
  text = nullptr;
  if (SUCCEEDED(object->get_accDescription(self, &text)) && text != nullptr) spoken.description = text;
  ::SysFreeString(text);
  VARIANT role{};
  // A role may also come as a string; one of that kind is not taken.
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) spoken.role = role.lVal;
  object->Release();
  return spoken;
}

// Returns an empty text for a completed run, and otherwise the text of the box, which the watcher
// has closed.
std::wstring PressWith(TForm1& form, const TFieldTexts& texts) {
  form.FillFields(texts);
  TBoxWatcher watcher(form.Handle());
  // The press, and the box of a failed one, are over when the click returns.
  ::SendMessageW(form.Button1(), BM_CLICK, 0, 0);
  const auto& last = form.Session().Presses().LastPress();
  // No box is coming after a completed run; leaving here destroys the watcher, which stops its
  // wait.
  if (last && last->Completed()) return L"";
  // The box is gone by now, but the watcher's thread may still be returning from its click, and
  // seen_ may be read only after Done().
  if (!PumpUntil(form, [&] { return watcher.Done(); })) throw std::runtime_error("the failed press showed no box");
  return watcher.Seen().text;
}

std::string OutputOf(const std::wstring& commandLine) {
  // The child can use the writing end only if it inherits it. The reading end is taken out of the
  // inheritance below, as the child has no use for it.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  if (::CreatePipe(&reader, &writer, &inherited, 0) == FALSE) throw std::runtime_error("no pipe");
  ::SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writer;
  // Error messages go to the test's own error stream and stay out of the output that is compared.
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring line = commandLine;
  const bool started =
      ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != FALSE;
  ::CloseHandle(writer);
  if (!started) {
    ::CloseHandle(reader);
    throw std::runtime_error("cannot start " + Utf8Of(commandLine));
  }
  // Output is read to its end before the process is waited for: a child that filled the pipe would
  // block, and neither side would go on. The end comes when the last writing handle closes, which
  // is why ours was closed above. The bytes are kept as they come, so a PNG passes unchanged.
  std::string output;
  char buffer[65536];
  DWORD read = 0;
  while (::ReadFile(reader, buffer, sizeof buffer, &read, nullptr) != FALSE && read > 0) output.append(buffer, read);
  ::CloseHandle(reader);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  // Starts as a failure, so an exit code that cannot be read is not taken for success.
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  if (status != 0) throw std::runtime_error(Utf8Of(commandLine) + " ended with status " + std::to_string(status));
  return output;
}

// The program's path is quoted in case it holds spaces; the arguments go on as written, so a
// caller quotes its own.
std::string MorvenaCli(const std::wstring& arguments) {
  return OutputOf(L"\"" MORVENA_CLI_EXE L"\" " + arguments);
}

std::wstring TestProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  // The result has no separator at its end: C:\build\tests.exe gives C:\build.
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::wstring FreshFolder(const std::wstring& name) {
  wchar_t temporary[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temporary);
  // GetTempPathW ends its path with a backslash, so the name follows directly: "save" gives a
  // folder morvena-window-tests-save. Tests that pass the same name share a folder and empty it
  // for each other.
  const std::wstring folder = std::wstring(temporary) + L"morvena-window-tests-" + name;
  // What an earlier run left there goes first.
  std::wstring pattern = folder + L"\\*";
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring file = folder + L"\\" + found.cFileName;
      // Folders are left, among them the entries "." and "..". The folder itself therefore stays,
      // and creating it again below fails harmlessly.
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) ::DeleteFileW(file.c_str());
    } while (::FindNextFileW(search, &found) != FALSE);
    ::FindClose(search);
  }
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// CREATE_ALWAYS empties a file that exists, so no tail of longer old contents remains.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + Utf8Of(path));
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
}

// A missing file throws with its path, so a save that wrote nothing is not mistaken for an empty
// file, which gives an empty string.
std::string FileBytes(const std::wstring& path) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read " + Utf8Of(path));
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE && read > 0) bytes.append(buffer, read);
  ::CloseHandle(file);
  return bytes;
}

}  // namespace morvena::win::testing
