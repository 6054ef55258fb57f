# morvena_write_link_graph(FILE): every target of the build, with its folder,
# its sources, what it publishes and its link items, one line each, for
# scripts/check-layering to hold against cmake/layers.txt.
#
# The link items are written as declared, generator expressions and all: the
# check counts an item under any condition as linked, so a library linked
# only in some configuration (morvena-cli's static archives) is held to the
# table too. Static libraries have no link step of their own, so the link
# line CMake computes would not show what they pass on; their declared
# items do.
#
# Lines, tab-separated:
#   target NAME TYPE SOURCE_DIR
#   SOURCES|MORVENA_PUBLISHED|LINK_LIBRARIES|INTERFACE_LINK_LIBRARIES NAME VALUE
include(MorvenaTargets)

function(morvena_write_link_graph file)
  set(lines "")
  morvena_project_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # Custom targets (icon renders, manual pages) link nothing.
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(directory ${target} SOURCE_DIR)
    string(APPEND lines "target\t${target}\t${type}\t${directory}\n")
    foreach(property IN ITEMS SOURCES MORVENA_PUBLISHED LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(values ${target} ${property})
      if(values)
        foreach(value IN LISTS values)
          string(APPEND lines "${property}\t${target}\t${value}\n")
        endforeach()
      endif()
    endforeach()
  endforeach()
  file(WRITE "${file}" "${lines}")
endfunction()
