#pragma once
// "Start in mode 1" and "Start in mode 2": the field texts that start the
// next run in one normal mode of the typed k, m1, m2 and l, for a class to
// see a pure mode swing. Written once for the window and the page.
//
// The start displacements become the mode's shape (the larger component 1)
// times the current start displacement of the larger size, its sign kept,
// each rounded to whole centimetres as the fields hold them; both velocities
// become 0 and the other fields stay as typed. With equal masses the shapes
// are (1, 1) and (1, -1), so the start is that mode exactly and the run
// keeps x1 = x2 (or x1 = -x2) at every sample.

#include <cstddef>
#include <optional>

#include "run/run_params_reader.h"

namespace morvena {

// Whether the typed k, m1, m2 and l have two normal modes to start in: not
// where a field's mass or length makes the model fault, nor where the modes
// do not span the plane (m2 = -m1).
bool HasModesToStartIn(const TFieldTexts& texts);

// The texts that start in mode 0 or 1, or none where HasModesToStartIn is
// false.
std::optional<TFieldTexts> StartInModeTexts(const TFieldTexts& texts, std::size_t mode);

}  // namespace morvena
