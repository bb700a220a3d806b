# Run at install time (cmake --install): writes the desktop entry with the installed game's own path
# in Exec, so that the entry works for any prefix, in PATH or not. Expects RAVELMARK_DESKTOP_IN,
# RAVELMARK_DESKTOP_OUT (a file in the build folder) and RAVELMARK_DESKTOP_BINDIR (the programs'
# folder under the prefix: bin, or games in the Debian package); CMAKE_INSTALL_PREFIX is the
# install's prefix.
set(program "${CMAKE_INSTALL_PREFIX}/${RAVELMARK_DESKTOP_BINDIR}/ravelmark")
if(program MATCHES "^[A-Za-z0-9_./+-]+$")
  set(RAVELMARK_EXEC "${program}")
else()
  # A quoted argument: ", `, $ and \ escaped by a backslash, and every backslash of the result
  # doubled again, since the Exec value is itself an escaped string.
  string(REPLACE "\\" "\\\\" quoted "${program}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(RAVELMARK_EXEC "\"${quoted}\"")
endif()
configure_file("${RAVELMARK_DESKTOP_IN}" "${RAVELMARK_DESKTOP_OUT}" @ONLY)
file(INSTALL "${RAVELMARK_DESKTOP_OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
