#pragma once
// Two items in the drawing surface's context menu that set up a start in one
// normal mode (run/mode_start.h):
//
//   "Start in mode 1"   x1 and x2 from mode 1's shape, with the larger
//   "Start in mode 2"   current start displacement as the amplitude, and
//                       v1 = v2 = 0 (1 and 2 choose them in the open menu)
//
// They only fill the fields; the user then presses Rataj. Where whole
// centimetres cannot hold the mode's shape, a tip over the drawing surface
// says how much of the other mode the start keeps. Both are disabled
// while the typed k, m1, m2 and l give no modes (m2 = -m1, a zero mass, a
// length that is not positive): checked each time the menu opens, when a
// greyed item's tooltip says why.

namespace morvena {

class TForm1;

// Adds both items to form.PlotMenu(); the actions belong to the form.
void InstallModeStartActions(TForm1& form);

}  // namespace morvena
