#pragma once
// Putting texts into the window's nine fields, as if typed, touching only the
// fields whose text changes: a field left as it was keeps its cursor and
// selection, and one whose whole text was selected has its new text
// selected.

#include "run/run_params_reader.h"

namespace morvena {

class TForm1;

void FillFields(TForm1& form, const TFieldTexts& texts);

}  // namespace morvena
