#pragma once
// The window's three fonts at the display's density: the window's own (the
// fields'), the panel's (captions, units and the button) and the heading's,
// all in the form's face where the system has it and in its successor
// otherwise, at the heights the form's scale gives.

#include "win/windows_api.h"

#include <string>

#include "win/form_scale.h"

namespace morvena::win {

// The face the system writes the form's fonts in: kFormFontFace, or
// kFormFontSubstitute where no font of that name is installed.
std::wstring FormFontFace();

// The display's pixels per inch and the height of "0" in the window's font
// there: the scale the form is built at.
TFormScale MeasureFormScale();

class TFormFonts {
 public:
  explicit TFormFonts(const TFormScale& scale);
  ~TFormFonts();
  TFormFonts(const TFormFonts&) = delete;
  TFormFonts& operator=(const TFormFonts&) = delete;

  // The font of a role; null for kNone. The fonts live as long as this.
  HFONT Of(TFontRole role) const;

 private:
  HFONT window_;
  HFONT panel_;
  HFONT heading_;
};

// A font of the form's face at a character height (negative, as a font is
// asked for). The caller deletes it.
HFONT CreateFormFont(int height);

// The size a caption takes in `font`, as a label sizes itself to it: its
// width across and the font's line height down.
SIZE CaptionExtent(HFONT font, const std::wstring& caption);

}  // namespace morvena::win
