/*
 * Picks the face for the form's fonts, creates the fonts and measures text in them. CreateFormFont
 * makes each font here and takes its face from FormFontFace, so they all share one face.
 * MeasureFormScale has to come first, since TFormFonts needs the scale it returns to choose its
 * three heights.
 */
#include "win/form_fonts.h"

#include "win/screen_measure.h"
#include "win/wide_text.h"

namespace morvena::win {

namespace {

// EnumFontFamiliesExW hands its LPARAM through as `found`, here the address of FaceInstalled's
// bool; returning 0 ends the enumeration.
int CALLBACK NoteFaceFound(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metric*/, DWORD /*type*/, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool FaceInstalled(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // copy writes no terminator; the zeroed struct supplies it, because at most LF_FACESIZE - 1
  // characters are written.
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  const HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

std::wstring FormFontFace() {
  // The search runs on the first call alone, so a font installed later is not noticed until the
  // program restarts.
  static const std::wstring face = [] {
    const std::wstring wanted = WideOf(kFormFontFace);
    return FaceInstalled(wanted) ? wanted : WideOf(kFormFontSubstitute);
  }();
  return face;
}

HFONT CreateFormFont(int height) {
  return ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, FormFontFace().c_str());
}

TFormScale MeasureFormScale() {
  const HDC screen = ::GetDC(nullptr);
  const int pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  // Sized by density alone, because the TFormScale that sizes the other fonts depends on the
  // height measured here.
  const HFONT font = CreateFormFont(WindowFontHeightAt(pixelsPerInch));
  const int textHeight = MeasureIn(font, [](HDC dc) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, L"0", 1, &size);
    return static_cast<int>(size.cy);
  });
  ::DeleteObject(font);
  return TFormScale(pixelsPerInch, textHeight);
}

TFormFonts::TFormFonts(const TFormScale& scale)
    : window_(CreateFormFont(scale.FontHeight(TFontRole::kWindow))),
      panel_(CreateFormFont(scale.FontHeight(TFontRole::kPanel))),
      heading_(CreateFormFont(scale.FontHeight(TFontRole::kHeading))) {}

TFormFonts::~TFormFonts() {
  for (const HFONT font : {window_, panel_, heading_}) ::DeleteObject(font);
}

HFONT TFormFonts::Of(TFontRole role) const {
  switch (role) {
    case TFontRole::kWindow:
      return window_;
    case TFontRole::kPanel:
      return panel_;
    case TFontRole::kHeading:
      return heading_;
    case TFontRole::kNone:
      break;
  }
  return nullptr;
}

SIZE CaptionExtent(HFONT font, const std::wstring& caption) {
  return MeasureIn(font, [&caption](HDC dc) {
    RECT bounds{};
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
  });
}

}  // namespace morvena::win
