#include "win/tests/window_driver.h"

#include <stdexcept>
#include <thread>

#include "win/wide_text.h"
#include "win/window_program.h"

namespace morvena::win::testing {

namespace {

using TClock = std::chrono::steady_clock;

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

bool PumpUntil(TForm1& form, const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = TClock::now() + deadline;
  for (;;) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      if (message.message != WM_QUIT) DispatchFormMessage(form, message);
    }
    if (condition()) return true;
    if (TClock::now() >= end) return false;
    // Woken by the next message, or soon, to look at the condition again.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void ShowAndActivate(TForm1& form) {
  form.Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(form.Handle());
  const bool active = PumpUntil(form, [&form] {
    return ::GetForegroundWindow() == form.Handle() && ::IsChild(form.Handle(), ::GetFocus()) != FALSE;
  });
  if (!active) throw std::runtime_error("the window did not become active");
}

void PressKey(WORD key, bool shift) {
  std::vector<INPUT> inputs;
  if (shift) inputs.push_back(Key(VK_SHIFT, false));
  inputs.push_back(Key(key, false));
  inputs.push_back(Key(key, true));
  if (shift) inputs.push_back(Key(VK_SHIFT, true));
  Send(inputs);
}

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

std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  ::GetWindowTextW(window, text, 1024);
  return Utf8Of(text);
}

RECT RectInParent(HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int FontHeightOf(HWND control) {
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW description{};
  if (font == nullptr || ::GetObjectW(font, sizeof description, &description) == 0) return 0;
  return description.lfHeight;
}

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

std::vector<std::uint32_t> PixelsOnScreen(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  const int width = client.right;
  const int height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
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

std::string OutputOf(const std::wstring& commandLine) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  if (::CreatePipe(&reader, &writer, &inherited, 0) == FALSE) throw std::runtime_error("no pipe");
  ::SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writer;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine;
  const bool started =
      ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != FALSE;
  ::CloseHandle(writer);
  if (!started) {
    ::CloseHandle(reader);
    throw std::runtime_error("cannot start " + Utf8Of(commandLine));
  }
  std::string output;
  char buffer[65536];
  DWORD read = 0;
  while (::ReadFile(reader, buffer, sizeof buffer, &read, nullptr) != FALSE && read > 0) output.append(buffer, read);
  ::CloseHandle(reader);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  if (status != 0) throw std::runtime_error(Utf8Of(commandLine) + " ended with status " + std::to_string(status));
  return output;
}

std::wstring TestProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::wstring FreshFolder(const std::wstring& name) {
  wchar_t temporary[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temporary);
  const std::wstring folder = std::wstring(temporary) + L"morvena-window-tests-" + name;
  // What an earlier run left there goes first.
  std::wstring pattern = folder + L"\\*";
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring file = folder + L"\\" + found.cFileName;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) ::DeleteFileW(file.c_str());
    } while (::FindNextFileW(search, &found) != FALSE);
    ::FindClose(search);
  }
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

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
