# The Debian package of both programs: `cmake --workflow --preset package`
# (or scripts/package) builds it into build/package/. Its dependencies are
# read from the programs themselves by dpkg-shlibdeps; the font the plot's
# labels are drawn in is a file, not a library, so it is named here.
#
# The package preset links morvena-cli against the shared font and image
# libraries (MORVENA_STATIC_CLI off): Debian rejects programs that carry their
# own copies of them, and its security updates of those libraries must reach
# the program. It also adds Debian's hardening flags.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvena)
set(CPACK_PACKAGE_VENDOR "The morvena developers")
set(CPACK_PACKAGE_CONTACT "The morvena developers <morvena@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# The synopsis a package manager lists, then the extended description; CPack
# indents its lines and marks the blank ones as Debian's control files want.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two pendulums joined by a spring, simulated and plotted")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "morvena simulates two pendulums of common length whose bobs are joined by a
spring, and plots how far each one swings over 100 time steps. Nine whole
numbers typed into its window set the spring constant, the length, both
masses, both start displacements, both start velocities and the time step.

Every number is computed in 80-bit extended precision, so a run gives the
same result to the last bit every time; a run that divides by zero or
overflows says so in an error box.

The package also holds morvena-cli, the same run without a window: it
prints both series as CSV or JSON, draws the plot into a PNG file and runs
whole batches of parameters.")

# What Debian wants beside the programs in /usr/share/doc/morvena.
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog
  VERBATIM)
add_custom_target(morvena_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
