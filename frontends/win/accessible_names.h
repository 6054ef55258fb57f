#pragma once
// What a screen reader finds in the window. The controls are Windows' own,
// which a screen reader knows; the window only tells it what their own texts
// cannot: each field's name by its caption and unit ("k, N/m") and what it
// holds, the heading as the window's description, and the drawing surface as
// a chart named "plot" whose description tells the last run in words.
// Nothing here changes what is seen or which keys do what.

#include "win/windows_api.h"

#include <optional>
#include <string>

namespace morvena::win {

class TForm1;

// Names and describes the form's controls; called once, when they exist.
void NameForAssistiveTechnology(const TForm1& form);

// Gives `window` a name, a description and a role for screen readers beyond
// its own texts (an empty text or no role leaves the system's); once, when
// the window exists.
void TellAssistiveTechnology(HWND window, const std::string& name, const std::string& description,
                             std::optional<long> role = std::nullopt);

// Gives a window told so a new name and description, and tells listening
// screen readers that they changed.
void RetellAssistiveTechnology(HWND window, const std::string& name, const std::string& description);

// Gives the surface `description` and tells listening screen readers that
// it changed, even when it is the same words as before (a second run with
// the same figures is announced too).
void DescribeSurface(HWND image, const std::string& description);

}  // namespace morvena::win
