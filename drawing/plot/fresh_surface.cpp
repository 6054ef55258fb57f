#include "plot/fresh_surface.h"

namespace morvena {

void MakeFreshSurface(TCanvas& canvas, TSurfaceSize size) {
  // A rectangle fills its inside with the white brush; a white outline covers
  // the rest.
  canvas.SetPenColor(clWhite);
  canvas.SetPenStyle(TPenStyle::psSolid);
  canvas.SetPenWidth(1);
  canvas.Rectangle({0, 0}, {size.width, size.height});
  canvas.SetPenColor(TPen{}.color);
  canvas.SetPenStyle(TPen{}.style);
  canvas.SetPenWidth(TPen{}.width);
  canvas.MoveTo({0, 0});
}

}  // namespace morvena
