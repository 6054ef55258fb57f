# The project's headers are named by their library's folder inside its group
# ("model/pendulum.h" is core/model/pendulum.h, "canvas/png/png_writer.h"
# drawing/canvas/png/png_writer.h), and a target sees the headers of exactly
# the libraries it links: an include of any other is a missing header.
#
# Each library has an include root of its own in the build folder,
# include-roots/TARGET, holding links to its own headers under the name they
# are included by and nothing else, and publishes it as its usage
# requirement. A link per header, not one to the folder, because a folder
# holds the folders of other libraries too (canvas/ holds canvas/png/).
# The headers of a folder's tests/ (test helpers) are in a second root,
# include-roots/TARGET-tests, which only test code sees: targets whose
# sources all lie in a tests/ or bench/ folder (MORVENA_TEST_CODE, set by
# morvena_mark_test_code once every target is defined).
#
# Moving a library's folder is then its add_subdirectory line: the links are
# made from the folder of the CMakeLists.txt that declares the library. A
# header added to a folder is linked when the build next runs (the globs are
# checked on every build). The links are symbolic links, which every build
# here makes on Linux, the Windows and WebAssembly builds included.
#
# Which layer may link which is checked by scripts/check-layering against
# cmake/layers.txt (the test layering_table), from what each target
# publishes and links (cmake/MorvenaLinkGraph.cmake).
set(MORVENA_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include-roots")

# The root of TARGET's headers, and of its tests' helpers.
function(morvena_include_root_of target out)
  set(${out} "${MORVENA_INCLUDE_ROOTS}/${target}" PARENT_SCOPE)
endfunction()

# Links the files of FOLDER (paths relative to it) into ROOT, as NAME/file.
function(morvena_link_headers root name folder)
  foreach(file IN LISTS ARGN)
    set(link "${root}/${name}/${file}")
    get_filename_component(link_folder "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${link_folder}")
    file(CREATE_LINK "${folder}/${file}" "${link}" SYMBOLIC)
  endforeach()
endfunction()

# Publishes ROOT (and TEST_ROOT to test code) as TARGET's include roots.
function(morvena_publish_roots target root test_root)
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} "$<BUILD_INTERFACE:${root}>")
  if(test_root)
    target_include_directories(${target} ${scope}
      "$<BUILD_INTERFACE:$<$<BOOL:$<TARGET_PROPERTY:MORVENA_TEST_CODE>>:${test_root}>>")
  endif()
endfunction()

# morvena_publish_folder(TARGET NAME): TARGET is the library of the headers
# of this folder (the one of the calling CMakeLists.txt), included as
# "NAME/...", and of its tests' helpers, "NAME/tests/...".
function(morvena_publish_folder target name)
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}")
  morvena_include_root_of(${target} root)
  set(test_root "${root}-tests")
  file(REMOVE_RECURSE "${root}" "${test_root}")
  # A header is a .h file; an .inc file is data a source includes (a table
  # generated once and kept in the tree).
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*.h" "${folder}/*.inc")
  file(GLOB test_headers CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/tests/*.h" "${folder}/tests/*.inc")
  file(MAKE_DIRECTORY "${root}")
  morvena_link_headers("${root}" "${name}" "${folder}" ${headers})
  if(test_headers)
    morvena_link_headers("${test_root}" "${name}" "${folder}" ${test_headers})
  else()
    set(test_root "")
  endif()
  morvena_publish_roots(${target} "${root}" "${test_root}")
  set_property(TARGET ${target} APPEND PROPERTY MORVENA_PUBLISHED "${name}")
endfunction()

# morvena_publish_files(TARGET FILE...): TARGET is the library of exactly
# these headers, each named as it is included ("canvas/canvas.h"); each is the
# file of this folder that the name ends in ("canvas.h").
function(morvena_publish_files target)
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}")
  morvena_include_root_of(${target} root)
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  foreach(name IN LISTS ARGN)
    set(file "${name}")
    while(NOT EXISTS "${folder}/${file}" AND file MATCHES "/")
      string(REGEX REPLACE "^[^/]*/(.*)$" "\\1" file "${file}")
    endwhile()
    if(NOT EXISTS "${folder}/${file}")
      message(FATAL_ERROR "morvena_publish_files(${target}): no file of ${folder} is \"${name}\"")
    endif()
    string(LENGTH "${name}" name_length)
    string(LENGTH "${file}" file_length)
    math(EXPR prefix_length "${name_length} - ${file_length}")
    string(SUBSTRING "${name}" 0 ${prefix_length} prefix)
    morvena_link_headers("${root}" "${prefix}" "${folder}" "${file}")
    set_property(TARGET ${target} APPEND PROPERTY MORVENA_PUBLISHED "${name}")
  endforeach()
  morvena_publish_roots(${target} "${root}" "")
endfunction()

# morvena_use_headers_of(TARGET LIBRARY...): TARGET compiles with the headers
# of the LIBRARYs without linking them (a copy of their sources compiled
# again, differential/).
function(morvena_use_headers_of target)
  foreach(library IN LISTS ARGN)
    target_include_directories(${target} PUBLIC "$<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>")
  endforeach()
endfunction()

# Marks the targets whose sources all lie in a tests/ or bench/ folder as
# test code, which sees the test helpers of the libraries it links. Called
# once every target is defined.
include(MorvenaTargets)
function(morvena_mark_test_code)
  morvena_project_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(directory ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(test_code FALSE)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${directory}/${source}")
      endif()
      if(NOT source MATCHES "/(tests|bench)/[^/]+$")
        set(test_code FALSE)
        break()
      endif()
      set(test_code TRUE)
    endforeach()
    if(test_code)
      set_target_properties(${target} PROPERTIES MORVENA_TEST_CODE ON)
    endif()
  endforeach()
endfunction()
