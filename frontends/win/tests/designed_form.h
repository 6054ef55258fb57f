#pragma once
// The form as it was designed, at 96 pixels per inch: each control's class,
// place and size in the client area, text and font height. The tests hold
// the window to it, scaled where the display is denser.

#include "win/windows_api.h"

namespace morvena::win::testing {

struct TExpectedControl {
  const char* name;
  const wchar_t* className;
  RECT rect;  // left, top, right, bottom in the client area
  const char* text;
  int fontHeight;  // 0: none
};

constexpr RECT Box(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

inline const TExpectedControl kForm[] = {
    {"Image1", L"TImage", Box(16, 24, 400, 400), "", 0},
    {"Label9", L"Static", Box(432, 24, 158, 24), "Zudozavavi morvena", -19},
    {"Button1", L"Button", Box(456, 384, 121, 33), "Rataj", -16},
    {"Label1", L"Static", Box(440, 64, 26, 20), "k = ", -16},
    {"Edit1", L"Edit", Box(480, 64, 57, 21), "10", -11},
    {"Label2", L"Static", Box(552, 64, 39, 20), "N / m", -16},
    {"Label7", L"Static", Box(448, 96, 22, 20), "l = ", -16},
    {"Edit4", L"Edit", Box(480, 96, 57, 21), "100", -11},
    {"Label8", L"Static", Box(552, 96, 23, 20), "cm", -16},
    {"Label3", L"Static", Box(440, 128, 41, 20), "m1 = ", -16},
    {"Edit2", L"Edit", Box(480, 128, 57, 21), "1000", -11},
    {"Label4", L"Static", Box(552, 128, 9, 20), "g", -16},
    {"Label5", L"Static", Box(440, 160, 41, 20), "m2 = ", -16},
    {"Edit3", L"Edit", Box(480, 160, 57, 21), "1000", -11},
    {"Label6", L"Static", Box(552, 160, 9, 20), "g", -16},
    {"Label10", L"Static", Box(440, 224, 35, 20), "x1 = ", -16},
    {"Edit5", L"Edit", Box(488, 224, 57, 21), "5", -11},
    {"Label11", L"Static", Box(560, 224, 23, 20), "cm", -16},
    {"Label12", L"Static", Box(440, 248, 35, 20), "v1 = ", -16},
    {"Edit6", L"Edit", Box(488, 248, 57, 21), "0", -11},
    {"Label13", L"Static", Box(560, 248, 37, 20), "cm/s", -16},
    {"Label14", L"Static", Box(440, 272, 35, 20), "x2 = ", -16},
    {"Edit7", L"Edit", Box(488, 272, 57, 21), "0", -11},
    {"Label15", L"Static", Box(560, 272, 23, 20), "cm", -16},
    {"Label16", L"Static", Box(440, 296, 35, 20), "v2 = ", -16},
    {"Edit8", L"Edit", Box(488, 296, 57, 21), "0", -11},
    {"Label17", L"Static", Box(560, 296, 37, 20), "cm/s", -16},
    {"Label18", L"Static", Box(448, 336, 23, 20), "t = ", -16},
    {"Edit9", L"Edit", Box(480, 336, 57, 21), "100", -11},
    {"Label19", L"Static", Box(552, 336, 23, 20), "ms", -16},
};

}  // namespace morvena::win::testing
