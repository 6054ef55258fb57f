/*
 * Reports failures in modal error boxes, each captioned with a title worked out afresh from the
 * running program's path; one box goes through the ANSI code page, the other through UTF-16.
 */
#include "win/error_box.h"

#include <vector>

#include "model/fault.h"
#include "win/wide_text.h"

namespace morvena::win {

namespace {

constexpr UINT kBoxStyle = MB_ICONERROR | MB_OK;

}  // namespace

std::wstring ApplicationTitle(std::wstring_view programPath) {
  const std::size_t folderEnd = programPath.find_last_of(L"\\/");
  std::wstring name(folderEnd == std::wstring_view::npos ? programPath : programPath.substr(folderEnd + 1));
  name = name.substr(0, name.find(L'.'));  // the whole name when it has no full stop
  // A name of one character or none has nothing after its first to lower.
  if (name.size() > 1) ::CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  return name;
}

std::wstring RunningProgramTitle() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit returns the full buffer size, so only a smaller length proves it
    // whole; otherwise the buffer doubles, from 260 to 520, and so on.
    if (length < path.size()) return ApplicationTitle(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

void ShowFailedRunBox(HWND owner, std::string_view message) {
  const std::string text = ReportedMessage(message);
  ::MessageBoxA(owner, text.c_str(), NarrowOf(RunningProgramTitle(), CP_ACP).c_str(), kBoxStyle);
}

void ShowErrorBox(HWND owner, std::string_view text) {
  ::MessageBoxW(owner, WideOf(text).c_str(), RunningProgramTitle().c_str(), kBoxStyle);
}

}  // namespace morvena::win
