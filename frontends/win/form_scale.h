#pragma once
// How the form grows on a denser display. It was laid out at 96 pixels per
// inch, where the text "0" in the window's font is 13 pixels high. On a
// display of other density the window's font height is first scaled by the
// pixels per inch over 96; where the text height that results is not 13,
// every control's place and size, and every font set on a control, are
// scaled by that height over 13. The window's own place and outer size are
// not scaled; the fields write in the window's font, scaled by density alone.

#include "win/form_controls.h"

namespace morvena::win {

inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;

// The window font's height on a display of `pixelsPerInch`.
int WindowFontHeightAt(int pixelsPerInch);

class TFormScale {
 public:
  // `textHeight`: the height of "0" in the window's font at the display's
  // density (WindowFontHeightAt), as measured there.
  TFormScale(int pixelsPerInch, int textHeight) : pixelsPerInch_(pixelsPerInch), textHeight_(textHeight) {}

  int PixelsPerInch() const { return pixelsPerInch_; }
  int TextHeight() const { return textHeight_; }

  // A length of the form (a place, a size, a font's height) on this display.
  int Scaled(int length) const;
  TControlRect Scaled(const TControlRect& rect) const;
  // The height a control's font is asked for with.
  int FontHeight(TFontRole role) const;

 private:
  int pixelsPerInch_;
  int textHeight_;
};

}  // namespace morvena::win
