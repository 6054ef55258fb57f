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

// Shows the form in the normal state and waits until it is the active
// window with the focus in it.
void ShowAndActivate(TForm1& form);

// A key pressed and let go, with Shift held around it when asked.
void PressKey(WORD key, bool shift = false);
// A click of the left or right button at a point of the screen.
void ClickAt(POINT onScreen, bool right = false);
POINT CentreOnScreen(HWND window);

// A window's text in UTF-8.
std::string TextOf(HWND window);
// A control's rectangle in its parent's client area.
RECT RectInParent(HWND control);
// The character height of the font a control writes in (negative, as the
// font was asked for) and its face.
int FontHeightOf(HWND control);
std::wstring FontFaceOf(HWND control);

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

// Runs a program of the build to its end (under the same Wine) and returns
// what it wrote to standard output; throws when it cannot start or fails.
std::string OutputOf(const std::wstring& commandLine);

// The folder of this test program, where the build puts morvena-cli.exe's
// neighbours; and a fresh empty folder for a test's files.
std::wstring TestProgramFolder();
std::wstring FreshFolder(const std::wstring& name);
std::string FileBytes(const std::wstring& path);

}  // namespace morvena::win::testing
