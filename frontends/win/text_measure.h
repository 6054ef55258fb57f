#pragma once
// Texts in the windows opened from the form: the system's own font for
// dialogs and messages (which has the Greek letters and signs the analysis
// writes, where the form's bitmap face has none), and how tall a text is
// when a static control wraps it to a width, or what of it fits in a few
// lines.

#include "win/windows_api.h"

#include <string>

namespace morvena::win {

// The system's message font at the display's density; it lives as long as
// the program.
HFONT MessageFont();

// The height of `text` in `font` wrapped at `width` pixels, as a static
// control with SS_LEFT writes it (a line break in the text starts a line);
// 0 for no text.
int WrappedHeight(HFONT font, const std::wstring& text, int width);

// The height of one line of `font`.
int LineHeight(HFONT font);

// The width of `text` on one line in `font`.
int TextWidth(HFONT font, const std::wstring& text);

// As much of `text` as `lines` lines of `width` pixels hold, broken at
// blanks, the last line cut with "…" where the text runs on.
std::wstring InLines(HFONT font, const std::wstring& text, int width, int lines);

}  // namespace morvena::win
