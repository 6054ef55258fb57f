/*
 * Turns design lengths and font heights into the display's, the window's font by density and
 * everything else by measured text height.
 */
#include "win/form_scale.h"

#include "win/windows_api.h"

namespace morvena::win {

int WindowFontHeightAt(int pixelsPerInch) {
  // MulDiv rounds half away from zero, as the platform scales.
  return ::MulDiv(FontHeightOf(TFontRole::kWindow), pixelsPerInch, kDesignPixelsPerInch);
}

int TFormScale::Scaled(int length) const {
  // With a text height of 16, a length of 100 becomes 1600 / 13, rounded to 123.
  if (textHeight_ == kDesignTextHeight) return length;
  return ::MulDiv(length, textHeight_, kDesignTextHeight);
}

TControlRect TFormScale::Scaled(const TControlRect& rect) const {
  return {Scaled(rect.left), Scaled(rect.top), Scaled(rect.width), Scaled(rect.height)};
}

int TFormScale::FontHeight(TFontRole role) const {
  switch (role) {
    case TFontRole::kWindow:
      return WindowFontHeightAt(pixelsPerInch_);
    case TFontRole::kPanel:
    case TFontRole::kHeading:
      return Scaled(FontHeightOf(role));
    case TFontRole::kNone:
      break;
  }
  return 0;
}

}  // namespace morvena::win
