#pragma once
// The drawing surface's context menu, with what the window can do beyond
// the plain run, never as a control on the form, in the groups and with the
// letters of the other windows' menus:
//
//   Copy picture         the surface's pixels to the clipboard, as a bitmap
//                        and as PNG
//   Save picture…        the surface as PNG (its pixels) or SVG (the press
//                        it shows drawn again on the vector canvas)
//   Save data…           the last run the model completed as CSV or JSON,
//                        the bytes morvena-cli prints; greyed before one
//   ----
//   Analysis…            the analysis window
//   Show exact solution  the exact solution drawn under the run, from the
//                        next drawing on; the last completed run is drawn
//                        again at once
//   ----
//   Motion…              the motion window
//   ----
//   Start in mode 1      the fields set to start in one normal mode of the
//   Start in mode 2      typed k, m1, m2 and l; greyed where those give no
//                        modes, and where whole centimetres cannot hold the
//                        mode's shape a note over the surface says how much
//                        of the other mode the start keeps
//   ----
//   Help…                the glossary of the analysis
//
// A greyed item says why in a tip beside it while it is chosen with the keys
// or the mouse rests on it. The menu opens at the mouse for a right click on
// the surface and at the surface's centre for the menu key or Shift+F10.

#include "win/windows_api.h"

#include <memory>
#include <string>

namespace morvena::win {

class TForm1;
class TFileSaving;
class TTip;

class TPlotMenu {
 public:
  // The items' identifiers, as TrackPopupMenu returns them.
  enum TCommand : UINT {
    kCopyPicture = 1001,
    kSavePicture,
    kSaveData,
    kAnalysis,
    kShowExactSolution,
    kMotion,
    kStartInMode1,
    kStartInMode2,
    kHelp,
  };

  explicit TPlotMenu(TForm1& form);
  ~TPlotMenu();
  TPlotMenu(const TPlotMenu&) = delete;
  TPlotMenu& operator=(const TPlotMenu&) = delete;

  // Opens the menu at a point of the screen and carries out the chosen item;
  // returns when the menu has closed and the item is done.
  void Open(POINT onScreen);
  void OpenAtSurface();

  // Carries out an item as if it had been chosen; a greyed one does
  // nothing.
  void Choose(TCommand command);

  // The menu with each item enabled and checked as it would open now.
  HMENU UpdatedMenu();
  // Why an item is greyed now; empty where it is not.
  std::string WhyGreyed(TCommand command) const;

  // The menu's item `item` of `menu` is chosen now (WM_MENUSELECT): the tip
  // says why a greyed one is greyed. The menu closed (WM_EXITMENULOOP): the
  // tip goes.
  void OnMenuSelect(HMENU menu, UINT item, UINT flags);
  void OnMenuClosed();

  // The tip beside a greyed item while it is chosen, and the note over the
  // surface after a mode start.
  const TTip& WhyGreyedTip() const { return *whyGreyed_; }
  const TTip& Note() const { return *note_; }
  // What the form does with a key or a click before anything else: it puts
  // the note away.
  void OnFormInput();

 private:
  void Carry(TCommand command);
  void StartInMode(std::size_t mode);

  TForm1& form_;
  HMENU menu_;
  std::unique_ptr<TFileSaving> saving_;
  std::unique_ptr<TTip> whyGreyed_;
  std::unique_ptr<TTip> note_;
};

}  // namespace morvena::win
