/*
 * Each measurement runs as a callback to which MeasureIn hands a device context for the given
 * font. Heights come from DrawText or the font's metrics, widths from the text's extent. InLines
 * builds on those widths to fill lines greedily and cut what is left over.
 */
#include "win/text_measure.h"

#include <cstddef>

#include "win/screen_measure.h"

namespace morvena::win {

namespace {

// DT_NOPREFIX measures an ampersand as a character, not as an underline mark.
constexpr UINT kStaticTextFlags = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT | DT_TOP;

int WidthIn(HDC dc, const std::wstring& text) {
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace

HFONT MessageFont() {
  // Made on the first call and then shared, so callers must not delete it.
  static const HFONT font = [] {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return ::CreateFontIndirectW(&metrics.lfMessageFont);
  }();
  return font;
}

int WrappedHeight(HFONT font, const std::wstring& text, int width) {
  if (text.empty()) return 0;
  return MeasureIn(font, [&](HDC dc) {
    // DT_CALCRECT draws nothing and extends the rectangle down from top 0, so its bottom is the
    // height.
    RECT bounds{0, 0, width, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, kStaticTextFlags | DT_CALCRECT);
    return static_cast<int>(bounds.bottom);
  });
}

int LineHeight(HFONT font) {
  return MeasureIn(font, [](HDC dc) {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    return static_cast<int>(metrics.tmHeight);
  });
}

int TextWidth(HFONT font, const std::wstring& text) {
  return MeasureIn(font, [&](HDC dc) { return WidthIn(dc, text); });
}

std::wstring InLines(HFONT font, const std::wstring& text, int width, int lines) {
  return MeasureIn(font, [&](HDC dc) {
    // The end of the word that starts at or after `from`.
    const auto wordEnd = [&text](std::size_t from) {
      while (from < text.size() && text[from] == L' ') ++from;
      const std::size_t end = text.find(L' ', from);
      return end == std::wstring::npos ? text.size() : end;
    };
    std::wstring shown;
    std::size_t at = 0;
    for (int line = 0; line < lines && at < text.size(); ++line) {
      // The most whole words from `at` that fit, and the first one always.
      std::size_t fits = wordEnd(at);
      while (fits < text.size()) {
        const std::size_t next = wordEnd(fits);
        if (WidthIn(dc, text.substr(at, next - at)) > width) break;
        fits = next;
      }
      // With 10-pixel characters, width 70 and two lines, "aaa bbb ccc ddd eee" gives "aaa bbb"
      // and "ccc dd…": the cut may fall inside a word. A single word wider than the line is cut
      // only here; on earlier lines it stays whole.
      if (line + 1 == lines && (fits < text.size() || WidthIn(dc, text.substr(at, fits - at)) > width)) {
        // The last line: as much of the rest as fits before "…".
        std::wstring rest = text.substr(at);
        while (!rest.empty() && WidthIn(dc, rest + L"\u2026") > width) rest.pop_back();
        while (!rest.empty() && rest.back() == L' ') rest.pop_back();
        return shown + rest + L"\u2026";
      }
      shown += text.substr(at, fits - at);
      at = fits;
      while (at < text.size() && text[at] == L' ') ++at;
      // Blanks at the end of the text must not open an empty line.
      if (at < text.size()) shown += L'\n';
    }
    return shown;
  });
}

}  // namespace morvena::win
