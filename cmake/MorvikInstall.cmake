# Where the installed parts go, and how an installed program is installed.
# GNUInstallDirs must be included first.

set(MORVIK_INSTALL_EXAMPLESDIR ${CMAKE_INSTALL_DATADIR}/morvik/examples)

# The workbench's name on the desktop: its menu entry, metadata and icon are
# named by it, and the program tells it to the desktop for its windows.
set(MORVIK_APP_ID org.morvik.Morvik)

# Installed programs find the installed engine beside them, under any prefix.
file(RELATIVE_PATH _morvik_bin_to_lib
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(CMAKE_INSTALL_RPATH "$ORIGIN/${_morvik_bin_to_lib}")

# morvik_install_program(<target> [MANPAGE <page>.1])
# Installs the program and its section 1 manual page, compressed as Debian
# expects (gzip -n, so that the same page always gives the same bytes).
function(morvik_install_program target)
  cmake_parse_arguments(ARG "" "MANPAGE" "" ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT ARG_MANPAGE)
    return()
  endif()
  get_filename_component(page ${ARG_MANPAGE} ABSOLUTE)
  get_filename_component(name ${ARG_MANPAGE} NAME)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9nc ${page} > ${gz}
    DEPENDS ${page}
    VERBATIM)
  add_custom_target(${target}-manpage ALL DEPENDS ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
