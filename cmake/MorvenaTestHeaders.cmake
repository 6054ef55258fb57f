include(MorvenaTargets)

# morvena_precompile_test_headers(): GoogleTest's header, compiled once for
# every test program of the build. Parsing it is about two seconds of each
# test file's compile at -O2, so the builds spent minutes on it.
#
# One object library compiles the header; every target that links GoogleTest
# reuses it. GCC takes a precompiled header only when the options that shape
# code are the same, which they are within one build, and says so otherwise
# (-Winvalid-pch, an error with warnings as errors). Clang's check of the
# command line's macros is stricter, so the WebAssembly build compiles the
# header in each file as before.
#
# Each test program is also built as one unity source a few test files at a
# time: the test files of one program share most of their headers (the
# library under test, the JSON parser, GoogleTest's templates), which one
# compile then reads and instantiates once.
option(MORVENA_TEST_UNITY_BUILD "Compile each test program's files as one source" ON)

function(morvena_precompile_test_headers)
  morvena_project_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(MORVENA_TEST_UNITY_BUILD AND type STREQUAL "EXECUTABLE" AND links MATCHES "GTest::gtest")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    endif()
  endforeach()
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  add_library(morvena_test_headers OBJECT "${PROJECT_SOURCE_DIR}/cmake/tests/test_headers.cpp")
  target_link_libraries(morvena_test_headers PRIVATE GTest::gtest)
  target_precompile_headers(morvena_test_headers PRIVATE <gtest/gtest.h>)

  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND links MATCHES "GTest::gtest")
      target_precompile_headers(${target} REUSE_FROM morvena_test_headers)
    endif()
  endforeach()
endfunction()
