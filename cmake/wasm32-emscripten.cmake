# WebAssembly build with Debian's emscripten (package emscripten). Its own
# toolchain file does the compiling; what is added here is how the programs
# run outside a browser: under node, on the real file system, with exit
# statuses and C++ exceptions as on any other machine.

# node 20's built-in fetch cannot load a module from a file path, which this
# emscripten's loader tries first; without it the loader reads the file.
# (Set before emscripten's own file, which would set plain node.)
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING
    "How the build's programs run on the build machine")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The run's faults are C++ exceptions, caught as on any other machine. The
# WebAssembly instructions for them (which node and the browsers have) keep
# a call a plain call; emscripten's older JavaScript exceptions route every
# call that may throw through JavaScript, a whole run two hundred times
# slower.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")

# Programs built here are node programs: they read and write the real file
# system (NODERAWFS), end with their exit status, and grow their memory as a
# native program would. The browser's module sets its own environment.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fwasm-exceptions -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1")
