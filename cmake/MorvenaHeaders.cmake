# The project's headers are named by their library's folder inside its group
# ("model/pendulum.h" is core/model/pendulum.h, "canvas/png/png_writer.h"
# drawing/canvas/png/png_writer.h): the group folders are every target's
# include roots. Which layer may include and link which is checked in one
# place, scripts/check-layering against cmake/layers.txt (the test
# layering_table), which reads what each target publishes from here.
set(MORVENA_SOURCE_GROUPS core drawing frontends checks)

# TARGET and its users find the project's headers.
function(morvena_use_source_groups target)
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  foreach(group IN LISTS MORVENA_SOURCE_GROUPS)
    target_include_directories(${target} ${scope} "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/${group}>")
  endforeach()
endfunction()

# morvena_publish_folder(TARGET FOLDER): TARGET is the library of the headers
# "FOLDER/...".
function(morvena_publish_folder target folder)
  morvena_use_source_groups(${target})
  set_property(TARGET ${target} APPEND PROPERTY MORVENA_PUBLISHED "${folder}")
endfunction()

# morvena_publish_files(TARGET FILE...): TARGET is the library of exactly
# these headers, each named as it is included.
function(morvena_publish_files target)
  morvena_use_source_groups(${target})
  foreach(file IN LISTS ARGN)
    set_property(TARGET ${target} APPEND PROPERTY MORVENA_PUBLISHED "${file}")
  endforeach()
endfunction()
