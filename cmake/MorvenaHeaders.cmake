# Each library publishes only its own folder of headers. A target sees
# "model/..." only if it links morvena_model, so a layer that reaches into
# another without linking it does not compile.
#
# The headers stay where they are; each target gets an include root of its
# own in the build tree holding a link to its folder (or to single files).

# TARGET and its users see the include root ROOT; an interface library has
# only users.
function(morvena_use_include_root target root)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "$<BUILD_INTERFACE:${root}>")
  else()
    target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
  endif()
endfunction()

# morvena_publish_folder(TARGET FOLDER): TARGET's users may include
# "FOLDER/...".
function(morvena_publish_folder target folder)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  morvena_use_include_root(${target} "${root}")
  set_property(TARGET ${target} APPEND PROPERTY MORVENA_PUBLISHED "${folder}")
endfunction()

# morvena_publish_files(TARGET FILE...): TARGET's users may include exactly
# these files, each by its path from the top of the source tree.
function(morvena_publish_files target)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  foreach(file IN LISTS ARGN)
    get_filename_component(folder "${root}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${file}" "${root}/${file}" SYMBOLIC)
    set_property(TARGET ${target} APPEND PROPERTY MORVENA_PUBLISHED "${file}")
  endforeach()
  morvena_use_include_root(${target} "${root}")
endfunction()
