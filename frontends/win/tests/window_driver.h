#pragma once
// Drives the window in the tests' own process as a user would, through the
// system's input queue, and reads back what the system shows: the keys and
// clicks go through SendInput, and every wait pumps the thread's messages
// through the window's own message handling until a condition holds or a
// deadline passes.

#include "win/windows_api.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "win/form1.h"

namespace morvena::win::testing {

using namespace std::chrono_literals;

// Long enough for a slow machine under load; a test that needs it has
// failed anyway.
inline constexpr std::chrono::milliseconds kDeadline = 20s;

// Pumps the thread's messages through the form's keys until `condition`
// holds; false when the deadline passed first.
bool PumpUntil(TForm1& form, const std::function<bool()>& condition, std::chrono::milliseconds deadline = kDeadline);

// Pumps until no key or mouse input waits in the thread's queue: what a
// test sent has all been handled, and none of it reaches the next test's
// windows. Sent input is queued for the thread of the focused window when
// SendInput returns.
void SettleInput(TForm1& form);

// Shows the form in the normal state and waits until it is the active
// window with the focus in it.
void ShowAndActivate(TForm1& form);

// A key pressed and let go, with Shift, Ctrl or Alt held around it when
// asked.
void PressKey(WORD key, bool shift = false, bool control = false, bool alt = false);
// A click of the left or right button at a point of the screen.
void ClickAt(POINT onScreen, bool right = false);
POINT CentreOnScreen(HWND window);

// How the keyboard opens the form's surface menu.
enum class TMenuOpener { kShiftF10, kMenuKey };

// Opens an item of the form's surface menu by its letter from the keyboard
// (Shift+F10 or the menu key, with the form made active first) and pumps
// until `opened` holds; false after the deadline.
bool ChooseFromMenu(TForm1& form, WORD letter, const std::function<bool()>& opened,
                    TMenuOpener opener = TMenuOpener::kShiftF10);

// Whether a window is shown (it and the windows it is in).
bool Shown(HWND window);

// A window's text in UTF-8.
std::string TextOf(HWND window);
// A control's rectangle in its parent's client area.
RECT RectInParent(HWND control);
// The character height of the font a control writes in (negative, as the
// font was asked for) and its face.
int FontHeightOf(HWND control);
std::wstring FontFaceOf(HWND control);

// A window's class name.
std::wstring ClassOf(HWND window);
// "(left, top, width x height)".
std::string Describe(const RECT& rect);
bool Same(const RECT& a, const RECT& b);
// The size a label's caption takes in the label's font, measured apart from
// the window: its advance across, the font's height down.
SIZE CaptionSizeOf(HWND label);

// The pixels a window shows, read from the screen through its device
// context, as 0xFFRRGGBB words row after row from the top.
std::vector<std::uint32_t> PixelsOnScreen(HWND window);
// A canvas's pixels as the same words.
std::vector<std::uint32_t> PixelsOf(const TImageCanvas& canvas);

// The first visible top-level window of this process whose class and
// caption are these, waited for on any thread; null after the deadline.
HWND WaitForWindow(const wchar_t* className, const std::wstring& caption,
                   std::chrono::milliseconds deadline = kDeadline);
// Every child window of `parent` of a class, in z-order.
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className);

// What a modal box showed: its caption, its text, its buttons' texts, and
// whether the window under it took input while it was open.
struct TSeenBox {
  std::wstring caption;
  std::wstring text;
  std::vector<std::wstring> buttons;
  bool ownerEnabled = true;
  bool errorIcon = false;
};

// What a context menu showed: each item's text and whether it was enabled
// and checked; a separator as kSeenSeparator.
struct TSeenMenuItem {
  std::wstring text;
  bool enabled = false;
  bool checked = false;
  friend bool operator==(const TSeenMenuItem&, const TSeenMenuItem&) = default;
};
inline const TSeenMenuItem kSeenSeparator{L"----", false, false};
void PrintTo(const TSeenMenuItem& item, std::ostream* out);

// What to do in the system's save dialog: the name to type, the file type
// to choose (an index into its list, or the one it proposes), or cancel.
struct TSaveAnswer {
  std::wstring caption;  // the dialog to wait for
  std::wstring fileName;
  int type = -1;
  bool cancel = false;
};

// What the save dialog showed: the name it proposed, its file types, and
// every static text in it.
struct TSeenSaveDialog {
  bool found = false;
  std::wstring proposedName;
  std::vector<std::wstring> types;
  std::vector<std::wstring> texts;
};

// A thread of the test's own that waits for what a modal step of the window
// opens (a box, a menu, a dialog) and answers it, while the window's own
// thread is inside that step. Its steps run once; Done() is true after
// them. Ended early, its waits give up at once.
class TWatcher {
 public:
  class TSteps;
  explicit TWatcher(std::function<void(const TWatcher& watcher)> steps);
  ~TWatcher();
  TWatcher(const TWatcher&) = delete;
  TWatcher& operator=(const TWatcher&) = delete;

  bool Done() const;
  // For the steps: what `find` gives once it gives a window; null after
  // the deadline or once the watcher is ended.
  HWND WaitFor(const std::function<HWND()>& find) const;

 private:
  struct TState;
  std::shared_ptr<TState> state_;
};

// What the window's modal steps open, found as they are open now (null
// when they are not): a message box of this process; a popup menu; a save
// dialog of that caption, ready for its file name, other than `other`.
HWND OpenBox();
HWND OpenMenu();
HWND OpenSaveDialog(const std::wstring& caption, HWND other = nullptr);

// Reads a box and presses its button `id` (IDOK, IDYES, IDNO).
TSeenBox AnswerBox(HWND box, HWND owner, int id);
// Reads a menu and presses a key (Escape closes it, an item's letter
// chooses the item).
std::vector<TSeenMenuItem> AnswerMenu(HWND menu, WORD key);
// Reads a save dialog and answers it.
TSeenSaveDialog AnswerSaveDialog(HWND dialog, const TSaveAnswer& answer);

// The next box, answered with `button`.
class TBoxWatcher {
 public:
  explicit TBoxWatcher(HWND owner, int button = IDOK);
  bool Done() const { return watcher_.Done(); }
  const TSeenBox& Seen() const { return seen_; }  // once Done()

 private:
  TSeenBox seen_;
  TWatcher watcher_;
};

// The next popup menu, answered with `key`; closed with Escape where the
// key leaves it open.
class TMenuWatcher {
 public:
  explicit TMenuWatcher(WORD key);
  bool Done() const { return watcher_.Done(); }
  const std::vector<TSeenMenuItem>& Seen() const { return seen_; }  // once Done()

 private:
  std::vector<TSeenMenuItem> seen_;
  TWatcher watcher_;
};

// The next save dialog, answered as told.
class TSaveDialogWatcher {
 public:
  explicit TSaveDialogWatcher(TSaveAnswer answer);
  bool Done() const { return watcher_.Done(); }
  const TSeenSaveDialog& Seen() const { return seen_; }  // once Done()

 private:
  TSeenSaveDialog seen_;
  TWatcher watcher_;
};

// What a screen reader is told of a window, asked as a screen reader asks
// (its accessible object): its name, description and role.
struct TSpoken {
  std::wstring name;
  std::wstring description;
  long role = 0;
};
TSpoken SpokenOf(HWND window);

// A press of the button with these texts in the fields, as a click does it;
// the box a failed press opens is noted and closed. Returns the box's text,
// or nothing after a press that completed.
std::wstring PressWith(TForm1& form, const TFieldTexts& texts);

// Runs a program of the build to its end (under the same Wine) and returns
// what it wrote to standard output; throws when it cannot start or fails.
std::string OutputOf(const std::wstring& commandLine);

// What morvena-cli.exe of this build prints with these arguments.
std::string MorvenaCli(const std::wstring& arguments);

// The folder of this test program, where the build puts morvena-cli.exe's
// neighbours; and a fresh empty folder for a test's files.
std::wstring TestProgramFolder();
std::wstring FreshFolder(const std::wstring& name);
std::string FileBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);

}  // namespace morvena::win::testing
