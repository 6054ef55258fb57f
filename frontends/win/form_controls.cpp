/*
 * Holds the main window's layout as one compile-time table and answers questions about it. The
 * window walks the table to create its controls, then asks for each one's starting text and font
 * height. Captions stand in the table itself, while a field's starting text comes from the run's
 * initial values.
 */
#include "win/form_controls.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace morvena::win {

namespace {

using enum TControlKind;
using enum TFontRole;

constexpr int kFieldWidth = 57;
constexpr int kFieldHeight = 21;

// Window creation matches a label to a field by an equal top: at top 64, Label1 at left 440 comes
// before Edit1 at 480, and Label2 at 552 after it.
constexpr TControlPlace Label(const char* name, const char* caption, TControlRect rect) {
  return {name, kLabel, rect, caption, std::nullopt, kPanel, -1};
}

// The tab orders must cover 0 to 9 without gap or repeat, since window creation looks up one
// control for each number; Button1 takes 2.
constexpr TControlPlace Field(const char* name, TField field, int left, int top, int tabOrder) {
  return {name, kField, {left, top, kFieldWidth, kFieldHeight}, "", field, kWindow, tabOrder};
}

// The order of the form's declarations: a row's three controls are not
// always together, and Label15 stands after Label16.
constexpr std::array<TControlPlace, kControlCount> kControls = {{
    {"Image1", kImage, {16, 24, 400, 400}, "", std::nullopt, kNone, -1},
    Field("Edit1", TField::k, 480, 64, 0),
    Label("Label1", "k = ", {440, 64, 26, 20}),
    Label("Label2", "N / m", {552, 64, 39, 20}),
    Field("Edit4", TField::l, 480, 96, 1),
    Label("Label7", "l = ", {448, 96, 22, 20}),
    Label("Label8", "cm", {552, 96, 23, 20}),
    {"Label9", kLabel, {432, 24, 158, 24}, "Zudozavavi morvena", std::nullopt, kHeading, -1},
    {"Button1", kButton, {456, 384, 121, 33}, "Rataj", std::nullopt, kPanel, 2},
    Field("Edit5", TField::x1, 488, 224, 3),
    Label("Label10", "x1 = ", {440, 224, 35, 20}),
    Label("Label11", "cm", {560, 224, 23, 20}),
    Field("Edit6", TField::v1, 488, 248, 4),
    Label("Label12", "v1 = ", {440, 248, 35, 20}),
    Label("Label13", "cm/s", {560, 248, 37, 20}),
    Field("Edit7", TField::x2, 488, 272, 5),
    Label("Label14", "x2 = ", {440, 272, 35, 20}),
    Field("Edit8", TField::v2, 488, 296, 6),
    Label("Label16", "v2 = ", {440, 296, 35, 20}),
    Label("Label15", "cm", {560, 272, 23, 20}),
    Label("Label17", "cm/s", {560, 296, 37, 20}),
    Field("Edit9", TField::t, 480, 336, 7),
    Label("Label18", "t = ", {448, 336, 23, 20}),
    Label("Label19", "ms", {552, 336, 23, 20}),
    Label("Label3", "m1 = ", {440, 128, 41, 20}),
    Label("Label4", "g", {552, 128, 9, 20}),
    Label("Label5", "m2 = ", {440, 160, 41, 20}),
    Label("Label6", "g", {552, 160, 9, 20}),
    Field("Edit2", TField::m1, 480, 128, 8),
    Field("Edit3", TField::m2, 480, 160, 9),
}};

}  // namespace

// An entry's position also gives its control's identifier, counted from 100, so Image1 gets 100
// and Edit1 101.
const std::array<TControlPlace, kControlCount>& FormControls() { return kControls; }

const TControlPlace& ControlNamed(const std::string& name) {
  for (const TControlPlace& control : kControls) {
    if (name == control.name) return control;
  }
  throw std::out_of_range("no control is named " + name);
}

std::string InitialTextOf(const TControlPlace& control) {
  // The quantity's enumerator value is its index into the initial texts, so both must keep the
  // same order.
  if (control.field) return InitialFieldTexts()[static_cast<std::size_t>(*control.field)];
  return control.caption;
}

int FontHeightOf(TFontRole role) {
  switch (role) {
    case kWindow:
      return -11;
    case kPanel:
      return -16;
    case kHeading:
      return -19;
    // The surface has no form font, so it leaves the switch and gets 0.
    case kNone:
      break;
  }
  return 0;
}

}  // namespace morvena::win
