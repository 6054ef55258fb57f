#pragma once
// What a failed system call is called in a message, in the same words on
// every build: glibc's, which the native program has always printed. The C
// libraries of the other builds word some errors otherwise (emscripten's
// "Filename too long", MinGW's "Invalid argument" for a full disk), and a
// user, a script or a test should not see a failure change its name with
// the platform.

#include <string>

namespace morvena {

// The text of `error` (an errno value of this build's C library), e.g.
// "No such file or directory"; for an errno no file operation here meets,
// the C library's own text.
std::string ErrorText(int error);

}  // namespace morvena
