#pragma once
// The Windows API as the window's files use it: in its wide-character
// form, without the min and max macros, and without the parts of
// windows.h that each file includes for itself where it needs them.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>
