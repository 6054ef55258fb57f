#pragma once
// The thirty controls of the main window as the form lays them out at 96
// pixels per inch: their names, kinds, places, texts and fonts, and the
// order the keyboard visits them in. The window is built from this table and
// the tests hold it to what the window shows.

#include <array>
#include <optional>
#include <string>

#include "run/run_params_reader.h"

namespace morvena::win {

enum class TControlKind { kImage, kLabel, kField, kButton };

// Which of the window's three fonts a control writes in.
enum class TFontRole {
  kNone,     // the drawing surface writes in its own
  kWindow,   // the window's font, height -11: the fields
  kPanel,    // height -16: the captions, the units and the button
  kHeading,  // height -19, in blue: the heading
};

// A rectangle of the client area, in pixels.
struct TControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const TControlRect&, const TControlRect&) = default;
};

struct TControlPlace {
  const char* name;  // "Edit1", the form's own
  TControlKind kind;
  // A label's width and height are those of its caption in the font the
  // form was laid out with; the window widens a label whose caption is
  // wider in the system's font.
  TControlRect rect;
  const char* caption;           // a label's or the button's; empty otherwise
  std::optional<TField> field;   // a field's quantity
  TFontRole font;
  int tabOrder;                  // 0 to 9 for the focusable controls, -1 for the others
};

inline constexpr int kControlCount = 30;
inline constexpr int kTabStopCount = 10;

// The thirty, in the order the form declares them.
const std::array<TControlPlace, kControlCount>& FormControls();

// The place of the control named `name`; throws std::out_of_range for a
// name that is none of them.
const TControlPlace& ControlNamed(const std::string& name);

// The text a control shows when the window opens: a label's or the
// button's caption, a field's initial text, nothing for the surface.
std::string InitialTextOf(const TControlPlace& control);

// The heights of the window's fonts at 96 pixels per inch (a character
// height, so negative as a font is asked for), and the face they were
// measured in.
inline constexpr const char* kFormFontFace = "MS Sans Serif";
// Where a system lacks that face: the one it was succeeded by, with the same
// pixel heights.
inline constexpr const char* kFormFontSubstitute = "Microsoft Sans Serif";
int FontHeightOf(TFontRole role);

// The colour of the heading's text (red in the low byte): pure blue.
inline constexpr unsigned long kHeadingColor = 0xFF0000;

}  // namespace morvena::win
