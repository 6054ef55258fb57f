#pragma once
// Field texts for tests: the window's initial texts with one field changed.

#include <cstddef>

#include "run/run_params_reader.h"

namespace morvena::testing {

inline TFieldTexts DefaultsWith(TField field, const char* text) {
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(field)] = text;
  return texts;
}

// A time step of 1000 ms lets the red trace grow past the 64-bit pixel range:
// the model completes and the drawing faults in the first trace with an
// invalid operation.
inline TFieldTexts FaultsInTheRedTrace() { return DefaultsWith(TField::t, "1000"); }

}  // namespace morvena::testing
