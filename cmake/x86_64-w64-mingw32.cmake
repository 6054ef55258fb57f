# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (the POSIX
# threads flavour, which GoogleTest's threads need) and zlib built for it
# (scripts/install-deps installs both). The test programs run under Wine
# (cmake/run-under-wine), in a Wine prefix of this build's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/run-under-wine;${CMAKE_BINARY_DIR}/wine-prefix"
    CACHE STRING "How the build's programs run on the build machine")

# The C library's own printf knows no 80-bit long double and writes three
# digits of exponent; MinGW-w64's own printf writes what glibc writes, so
# the texts printed from a long double come out the same bytes as on Linux.
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)

# Every program is one file that needs no DLL beyond Windows' own: the C++
# and threads runtimes are linked in, so a test runs under a bare prefix and
# morvena-cli.exe runs from the folder it is unzipped into. The linker
# writes no time into the program, so the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# zlib linked in, not its DLL.
set(ZLIB_USE_STATIC_LIBS ON)
