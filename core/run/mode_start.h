#pragma once
// "Start in mode 1" and "Start in mode 2": the field texts that start the
// next run in one normal mode of the typed k, m1, m2 and l, for a class to
// see a pure mode swing. Written once for the window and the page.
//
// The start displacements are whole centimetres in the mode's shape (the
// larger component 1), as large as the current start displacement of the
// larger size, its sign kept; both velocities become 0 and the other fields
// stay as typed. The shapes are ratios of the masses (mode 2 moves the
// pendulums as m2 : -m1), so whole centimetres can often hold a shape
// exactly: m1 = 500 g, m2 = 2000 g give (1, -1/4), and x1 = 5 becomes
// x1 = 4, x2 = -1, the multiple of (4, -1) nearest in size. A start in the
// shape exactly holds none of the other mode (analysis/mode_amplitudes.h).
// Where no whole centimetres up to 200 (the plot's 2 m) or up to the size
// asked, if larger, give the shape, the start is the amplitude times the
// shape rounded to whole centimetres, and a sentence says how much of the
// other mode it keeps. With equal masses the shapes are (1, 1) and (1, -1),
// and the run keeps x1 = x2 (or x1 = -x2) at every sample, to the bit.

#include <cstddef>
#include <optional>
#include <string>

#include "run/run_params_reader.h"

namespace morvena {

// Whether the typed k, m1, m2 and l have two normal modes to start in: not
// where a field's mass or length makes the model fault, nor where the modes
// do not span the plane (m2 = -m1).
bool HasModesToStartIn(const TFieldTexts& texts);

struct TModeStartFields {
  TFieldTexts texts;
  // How much of the other mode the start keeps, in cm: 0 for a start in the
  // shape exactly.
  double otherModeCm = 0.0;
  // Where it is not 0, one sentence that says so: "Mode 2's shape (1,
  // -0.8104) has no whole-centimetre start up to 200 cm: x1 = 5, x2 = -4
  // keep 0.264 cm of mode 1." Empty otherwise.
  std::string note;

  friend bool operator==(const TModeStartFields&, const TModeStartFields&) = default;
};

// The start in mode 0 or 1, or none where HasModesToStartIn is false.
std::optional<TModeStartFields> StartInMode(const TFieldTexts& texts, std::size_t mode);

// Its texts alone.
std::optional<TFieldTexts> StartInModeTexts(const TFieldTexts& texts, std::size_t mode);

}  // namespace morvena
