#pragma once
// A tip: Windows' own tooltip control showing a text at a place of the
// screen, for what the menu and the surface say beside themselves (why an
// item is greyed, the note after a mode start). It shows until it is put
// away, or for as long as it takes to read; a screen reader reads it as it
// appears, and its window text is what it says.

#include "win/windows_api.h"

#include <string>

namespace morvena::win {

class TTip {
 public:
  // A tip of `owner`'s, which it follows into the background and out of
  // existence.
  explicit TTip(HWND owner);
  ~TTip();
  TTip(const TTip&) = delete;
  TTip& operator=(const TTip&) = delete;

  // Shows `text` with its top-left corner at `onScreen`, wrapped to a
  // readable width; `forReading` puts it away again after the time a reader
  // needs for it.
  void Show(const std::string& text, POINT onScreen, bool forReading = false);
  void Hide();

  bool Shown() const;
  std::string Text() const;
  HWND Handle() const { return tip_; }

 private:
  HWND owner_;
  HWND tip_;
};

}  // namespace morvena::win
