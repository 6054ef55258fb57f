#pragma once
// The drawing surface's context menu, with what the window can do beyond
// the plain run, never as a control on the form:
//
//   Copy picture         the surface's pixels to the clipboard, as a bitmap
//                        and as PNG
//   Save picture…        the surface as PNG (its pixels) or SVG (the press
//                        it shows drawn again on the vector canvas)
//   Save data…           the last completed run as CSV or JSON, the bytes
//                        morvena-cli prints; disabled until a run completes
//   Show exact solution  the exact solution drawn over the run, from the
//                        next drawing on; the last completed run is drawn
//                        again at once
//   Start in mode 1      the fields set to start in one normal mode of the
//   Start in mode 2      typed k, m1, m2 and l; disabled where those give no
//                        modes
//
// It opens at the mouse for a right click on the surface and at the
// surface's centre for the menu key or Shift+F10.

#include "win/windows_api.h"

#include <memory>

namespace morvena::win {

class TForm1;
class TFileSaving;

class TPlotMenu {
 public:
  // The items' identifiers, as TrackPopupMenu returns them.
  enum TCommand : UINT {
    kCopyPicture = 1001,
    kSavePicture,
    kSaveData,
    kShowExactSolution,
    kStartInMode1,
    kStartInMode2,
  };

  explicit TPlotMenu(TForm1& form);
  ~TPlotMenu();
  TPlotMenu(const TPlotMenu&) = delete;
  TPlotMenu& operator=(const TPlotMenu&) = delete;

  // Opens the menu at a point of the screen and carries out the chosen item;
  // returns when the menu has closed and the item is done.
  void Open(POINT onScreen);
  void OpenAtSurface();

  // Carries out an item as if it had been chosen; a disabled one does
  // nothing.
  void Choose(TCommand command);

  // The menu with each item enabled and checked as it would open now.
  HMENU UpdatedMenu();

 private:
  void Carry(TCommand command);

  TForm1& form_;
  HMENU menu_;
  std::unique_ptr<TFileSaving> saving_;
};

}  // namespace morvena::win
