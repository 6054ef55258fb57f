# morvena_link_system_libraries(TARGET PKG_MODULES module... SHARED imported...)
#
# Links TARGET with system libraries: the SHARED imported targets normally;
# in a program that sets its property MORVENA_STATIC_DEPS (a program linked
# with -static), the static archives pkg-config names for the PKG_MODULES
# instead. The window keeps the shared ones, which Qt loads anyway, since
# two copies of the font libraries in one process would not know of each
# other. pkg-config's order is not a link order, so each library's archives
# go in a group of their own.
function(morvena_link_system_libraries target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PKG_MODULES;SHARED")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MORVENA_STATIC_${target} REQUIRED ${arg_PKG_MODULES})
  set(archives ${MORVENA_STATIC_${target}_STATIC_LIBRARIES})
  list(REMOVE_DUPLICATES archives)
  list(REMOVE_ITEM archives m)
  list(TRANSFORM archives PREPEND "-l")
  # One linker option for the whole group: CMake merges link items that are
  # spelled alike, which would tear apart two libraries' groups of separate
  # flags; an archive named again in a later group is harmless to the linker.
  list(JOIN archives "," archive_list)
  set(static_deps "-Wl,--start-group,${archive_list},--end-group" -lm)
  set(linked_statically "$<BOOL:$<TARGET_PROPERTY:MORVENA_STATIC_DEPS>>")
  foreach(shared_dep IN LISTS arg_SHARED)
    target_link_libraries(${target} PRIVATE "$<$<NOT:${linked_statically}>:${shared_dep}>")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES "$<${linked_statically}:${static_deps}>")
endfunction()
