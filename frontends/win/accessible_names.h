#pragma once
// What a screen reader finds in the window. The controls are Windows' own,
// which a screen reader knows; the window only tells it what their own texts
// cannot: each field's name by its caption and unit ("k, N/m") and what it
// holds, the heading as the window's description, and the drawing surface as
// a chart named "plot" whose description tells the last run in words.
// Nothing here changes what is seen or which keys do what.

#include "win/windows_api.h"

#include <string>

namespace morvena::win {

class TForm1;

// Names and describes the form's controls; called once, when they exist.
void NameForAssistiveTechnology(const TForm1& form);

// Gives the surface `description` and tells listening screen readers that
// it changed, even when it is the same words as before (a second run with
// the same figures is announced too).
void DescribeSurface(HWND image, const std::string& description);

}  // namespace morvena::win
