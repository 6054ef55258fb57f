/*
 * Paints a motion picture with GDI, converting scene coordinates to whole pixels from the area's
 * top-left corner. PaintMotionPicture fills the background, selects the font and then visits the
 * shapes in order, so later ones cover earlier ones. Each shape type has its own Paint overload,
 * and TSelected puts back what an overload selected into the context.
 */
#include "win/motion_painting.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>
#include <vector>

#include "win/wide_text.h"

namespace morvena::win {

namespace {

COLORREF ColourOf(TPictureColour colour) { return RGB(colour.red, colour.green, colour.blue); }

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Pixel(double coordinate) { return static_cast<int>(std::lround(coordinate)); }

POINT PointOf(const RECT& area, TScenePoint point) { return {area.left + Pixel(point.x), area.top + Pixel(point.y)}; }

// A pen of `stroke`'s colour and width, its ends and joins round.
HPEN PenOf(const TPictureStroke& stroke) {
  LOGBRUSH brush{BS_SOLID, ColourOf(stroke.colour), 0};
  // A stroke narrower than half a pixel would round to 0, so 1 is the least: 0.3 gives 1 and 2.6
  // gives 3.
  const auto width = static_cast<DWORD>(std::max(1L, std::lround(stroke.width)));
  // Only a geometric pen takes round ends and joins together with a width.
  return ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width, &brush, 0, nullptr);
}

// What a shape's painting selects into the context, put back and deleted
// when it is done.
class TSelected {
 public:
  TSelected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), before_(::SelectObject(dc, object)), owned_(owned) {}
  // The former object goes back first, because GDI does not delete a pen or brush while it is
  // selected.
  ~TSelected() {
    ::SelectObject(dc_, before_);
    if (owned_) ::DeleteObject(object_);
  }
  // A copy would restore the context and delete the object a second time.
  TSelected(const TSelected&) = delete;
  TSelected& operator=(const TSelected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ before_;
  bool owned_;
};

void Paint(HDC dc, const RECT& area, int /*inset*/, const TFilledRectangle& rectangle) {
  const POINT topLeft = PointOf(area, rectangle.topLeft);
  const POINT bottomRight = PointOf(area, rectangle.bottomRight);
  // FillRect leaves out the right and bottom edges: from 10 to 20 it fills pixels 10 to 19, so
  // rectangles that share an edge do not overlap.
  const RECT rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  const HBRUSH brush = ::CreateSolidBrush(ColourOf(rectangle.fill));
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

void Paint(HDC dc, const RECT& area, int /*inset*/, const TPolyline& line) {
  std::vector<POINT> points;
  points.reserve(line.points.size());
  for (const TScenePoint& point : line.points) points.push_back(PointOf(area, point));
  const TSelected pen(dc, PenOf(line.stroke), true);
  ::Polyline(dc, points.data(), static_cast<int>(points.size()));
}

void Paint(HDC dc, const RECT& area, int /*inset*/, const TCircle& circle) {
  const POINT centre = PointOf(area, circle.centre);
  const int radius = Pixel(circle.radius);
  // Without an outline the stock null pen is selected; as a stock object it is not owned and not
  // deleted. The brush below follows the same rule.
  const TSelected pen(dc, circle.outline ? PenOf(*circle.outline) : ::GetStockObject(NULL_PEN),
                      circle.outline.has_value());
  const TSelected brush(dc, circle.fill ? ::CreateSolidBrush(ColourOf(*circle.fill)) : ::GetStockObject(NULL_BRUSH),
                        circle.fill.has_value());
  // Without an outline GDI leaves out the right and bottom edges: one more
  // pixel keeps the disc as wide as it should be.
  const int more = circle.outline ? 0 : 1;
  ::Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius + more, centre.y + radius + more);
}

void Paint(HDC dc, const RECT& area, int inset, const TPictureText& text) {
  const std::wstring words = WideOf(text.text);
  ::SetTextColor(dc, ColourOf(text.colour));
  RECT within{area.left + inset, area.top + inset, area.right - inset, area.bottom - inset};
  // DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE.
  UINT format = DT_NOPREFIX | DT_SINGLELINE;
  switch (text.place) {
    case TTextPlace::kCentre:
      // Centred text uses the whole area and ignores the inset.
      within = area;
      format |= DT_CENTER | DT_VCENTER;
      break;
    case TTextPlace::kTopLeft:
      format |= DT_LEFT | DT_TOP;
      break;
    case TTextPlace::kTopRight:
      format |= DT_RIGHT | DT_TOP;
      break;
    case TTextPlace::kBottomLeft:
      format |= DT_LEFT | DT_BOTTOM;
      break;
  }
  ::DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &within, format);
}

}  // namespace

void PaintMotionPicture(HDC dc, const RECT& area, const TMotionPicture& picture, HFONT font) {
  const HBRUSH background = ::CreateSolidBrush(ColourOf(picture.background));
  ::FillRect(dc, &area, background);
  ::DeleteObject(background);
  // Not owned: the font belongs to the caller and is only deselected at the end.
  const TSelected text(dc, font, false);
  ::SetBkMode(dc, TRANSPARENT);
  for (const TPictureShape& shape : picture.shapes) {
    // The overload is chosen by the type the variant holds, so a new kind of shape does not
    // compile until it has a Paint of its own.
    std::visit([&](const auto& each) { Paint(dc, area, picture.textInset, each); }, shape);
  }
}

}  // namespace morvena::win
