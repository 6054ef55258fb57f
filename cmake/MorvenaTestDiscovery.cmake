# gtest_discover_tests as every test program of the project uses it.
#
# Each test is named in CTest as GoogleTest names it
# (Suite.Test, Prefix/Suite.Test/case, Suite.Test<Type>), so that a name is
# the same from build to build and `ctest -R NAME` and `--gtest_filter=NAME`
# pick the same test. CMake's default would add a value-parameterised
# test's parameter as GoogleTest prints it, which for a struct without a
# PrintTo is its raw bytes: its pointers too, which change from build to
# build. Every parameterised suite names its cases instead (a name
# generator), and its parameter prints as its case (PrintTo).
#
# In the Windows build every test program runs under Wine, and every test
# joins the CTest fixture `wine_server` (below): one Wine server for the
# prefix, started before the first test and stopped after the last.

# morvena_wine_server_fixture(FIXTURE PREFIX): the CTest fixture FIXTURE
# holds one Wine server for the Wine prefix PREFIX through a test run
# (cmake/wine-server): the test FIXTURE_start starts it before every test
# that has FIXTURES_REQUIRED FIXTURE, and FIXTURE_stop stops it after the
# last of them. A test whose program runs through
# `cmake/run-under-wine PREFIX PROGRAM...` then joins that server; with
# MORVENA_WINE_DISPLAY set in the test's ENVIRONMENT the program gets that
# X display. Where scripts/test-windows holds the server for its whole stage,
# the fixture finds it held and leaves it running.
function(morvena_wine_server_fixture fixture prefix)
  set(server "${PROJECT_SOURCE_DIR}/cmake/wine-server")
  add_test(NAME ${fixture}_start COMMAND "${server}" start "${prefix}" tests)
  add_test(NAME ${fixture}_stop COMMAND "${server}" stop "${prefix}" tests)
  set_tests_properties(${fixture}_start PROPERTIES FIXTURES_SETUP ${fixture})
  set_tests_properties(${fixture}_stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 MORVENA_WINE_PREFIX)
  morvena_wine_server_fixture(wine_server "${MORVENA_WINE_PREFIX}")
endif()

function(gtest_discover_tests target)
  set(ours NO_PRETTY_VALUES)
  if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    # Listing a test program's tests is its first start under Wine after the
    # build, as the test run starts and before the fixture: seconds on a busy
    # machine where Wine has to start, past GoogleTest's discovery timeout of
    # 5 s. Every listing here gets a minute.
    list(APPEND ours DISCOVERY_TIMEOUT 60 PROPERTIES FIXTURES_REQUIRED wine_server)
  endif()
  _gtest_discover_tests(${target} ${ARGN} ${ours})
endfunction()
