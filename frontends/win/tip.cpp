/*
 * Shows a tooltip where and when the caller says, not when the mouse hovers: the tip window holds
 * one tracking tool, which messages switch on and off. Show sets text and place before switching
 * it on, and for reading starts a timer whose callback puts the tip away; Hide does so at once.
 */
#include "win/tip.h"

#include <commctrl.h>

#include "win/wide_text.h"

namespace morvena::win {

namespace {

constexpr UINT_PTR kToolId = 1;
constexpr UINT_PTR kReadTimer = 1;
// Wide enough for a sentence a line, narrow enough to read.
constexpr int kTipWidth = 360;
// Ten seconds and 40 ms a character: a slow reader's time.
constexpr UINT kReadingBase = 10000;
// A text of 50 UTF-16 units stays 10000 + 40 * 50 = 12000 ms.
constexpr UINT kReadingPerCharacter = 40;

// Owner and id together name the tool, so later messages must carry the pair it was added with.
TTTOOLINFOW ToolOf(HWND owner, wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = owner;
  tool.uId = kToolId;
  tool.lpszText = text;
  return tool;
}

void CALLBACK PutAway(HWND tip, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
  ::KillTimer(tip, timer);
  // The callback is given no TTip, so the owner is read back from the tip window.
  TTTOOLINFOW tool = ToolOf(::GetWindow(tip, GW_OWNER), nullptr);
  ::SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

TTip::TTip(HWND owner)
    : owner_(owner),
      tip_(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(owner, GWLP_HINSTANCE)), nullptr)) {
  wchar_t empty[] = L"";
  TTTOOLINFOW tool = ToolOf(owner_, empty);
  ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
}

TTip::~TTip() {
  // Windows destroys owned windows with their owner, so the tip may already be gone.
  if (::IsWindow(tip_) != FALSE) ::DestroyWindow(tip_);
}

void TTip::Show(const std::string& text, POINT onScreen, bool forReading) {
  std::wstring wide = WideOf(text);
  TTTOOLINFOW tool = ToolOf(owner_, wide.data());
  ::SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(onScreen.x, onScreen.y));
  ::SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  ::KillTimer(tip_, kReadTimer);
  // The kill above keeps an earlier text's timer from closing this one; without forReading no
  // timer ends the tip.
  if (forReading) {
    ::SetTimer(tip_, kReadTimer, kReadingBase + kReadingPerCharacter * static_cast<UINT>(wide.size()), PutAway);
  }
}

void TTip::Hide() {
  ::KillTimer(tip_, kReadTimer);
  TTTOOLINFOW tool = ToolOf(owner_, nullptr);
  ::SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool TTip::Shown() const { return ::IsWindowVisible(tip_) != FALSE; }

std::string TTip::Text() const {
  // A longer text comes back cut to 1023 characters.
  wchar_t text[1024] = {};
  ::GetWindowTextW(tip_, text, 1024);
  return Utf8Of(text);
}

}  // namespace morvena::win
