// The window program. It answers --help and --version itself, without a
// display, and fills its fields from morvena-cli's nine run options; every
// other argument, such as -platform, is left to Qt.

#include "app/window_program.h"

int main(int argc, char* argv[]) { return morvena::RunWindowProgram(argc, argv); }
