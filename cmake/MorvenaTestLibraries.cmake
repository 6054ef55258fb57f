# The libraries the tests are written with: GoogleTest, and the JSON parser
# the tests read the programs' output with. A native build takes Debian's
# builds of them; the WebAssembly and the Windows build compile GoogleTest
# from the sources Debian ships (package googletest, which libgtest-dev pulls
# in) and read the header-only parser where Debian installs it.
if(NOT EMSCRIPTEN AND NOT WIN32)
  find_package(GTest REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  include(GoogleTest)
  include(MorvenaTestDiscovery)
  return()
endif()

set(MORVENA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
if(NOT EXISTS "${MORVENA_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest's sources are not in ${MORVENA_GOOGLETEST_SOURCE} (Debian: googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# One thread is all a WebAssembly program has here.
if(EMSCRIPTEN)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
# GoogleTest looks for Python for its own tests, which are not built here.
set(CMAKE_DISABLE_FIND_PACKAGE_Python TRUE)
set(CMAKE_DISABLE_FIND_PACKAGE_PythonInterp TRUE)
add_subdirectory("${MORVENA_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
# Built as its authors build it, without this project's warnings.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "-w")
include(GoogleTest)

# The parser's CMake package would put all of /usr/include before the
# target's own C library's headers; a folder with just the parser in it does not.
find_path(MORVENA_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT MORVENA_NLOHMANN_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian: nlohmann-json3-dev)")
endif()
set(json_include "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${json_include}")
file(CREATE_LINK "${MORVENA_NLOHMANN_JSON_INCLUDE}/nlohmann" "${json_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${json_include}")

# A Windows build's tests run under Wine, whose prefix takes seconds to make
# on first use: made now, so that listing a test program's tests at the
# start of a test run stays within GoogleTest's discovery timeout.
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} cmd /c exit RESULT_VARIABLE wine_status
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT wine_status EQUAL 0)
    message(FATAL_ERROR "Wine cannot run a Windows program here (${CMAKE_CROSSCOMPILING_EMULATOR} cmd: ${wine_status}); Debian: wine64")
  endif()
endif()

include(MorvenaTestDiscovery)
