# Included by the top CMakeLists.txt after the programs and the data are installed.
#   1. What every install adds for the desktop: the icons at the theme's sizes, the AppStream
#      metadata for software centres, the manual pages and the copyright and changelog files.
#   2. The Debian package, made with CPack from a built build folder, into that folder:
#        cpack --config build/CPackConfig.cmake       (or: cd build && cpack -G DEB)
#      It holds everything an install holds, under /usr, with the programs in /usr/games as
#      Debian's policy wants for games (DataFolder finds /usr/share/ravelmark from there too).
#      Its library dependencies are computed from the programs by dpkg-shlibdeps.

# The names the project is known by outside its source: the AppStream id (never to change once
# published; the metainfo's screenshot address is on the same site) and who answers for the package.
set(RAVELMARK_APPSTREAM_ID "io.github.ravelmark.Ravelmark")
set(RAVELMARK_PACKAGE_MAINTAINER "Ravelmark developers <ravelmark@users.noreply.github.com>"
  CACHE STRING "The Debian package's Maintainer field")

set(RAVELMARK_DIST_DIR "${CMAKE_SOURCE_DIR}/dist")
set(RAVELMARK_DIST_BUILD_DIR "${CMAKE_BINARY_DIR}/dist")
set(RAVELMARK_METAINFO "${RAVELMARK_DIST_DIR}/${RAVELMARK_APPSTREAM_ID}.metainfo.xml")

# The changelog's newest entry and the metainfo's newest release must be this version, so that a
# version change cannot leave either behind.
file(STRINGS "${RAVELMARK_DIST_DIR}/debian/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^ravelmark \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/debian/changelog: the newest entry must be for version ${PROJECT_VERSION}; "
    "it starts: ${changelog_top}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${RAVELMARK_METAINFO}")
file(READ "${RAVELMARK_METAINFO}" metainfo)
if(NOT metainfo MATCHES "<releases>[ \t\r\n]*<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "${RAVELMARK_METAINFO}: the first release must be version ${PROJECT_VERSION}")
endif()

# Manual pages and the changelog, compressed as Debian wants them (gzip -9, no name or time stamp, so
# that the same sources give the same bytes). Done at configure time: CMake configures again when a
# source below changes.
function(ravelmark_gzip source output mode)
  configure_file("${source}" "${output}" ${mode})
  execute_process(COMMAND gzip -9nc "${output}" OUTPUT_FILE "${output}.gz" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${output}")
  endif()
endfunction()
foreach(page ravelmark.6 ravelmark-engine.6)
  ravelmark_gzip("${RAVELMARK_DIST_DIR}/man/${page}.in" "${RAVELMARK_DIST_BUILD_DIR}/man/${page}" @ONLY)
  install(FILES "${RAVELMARK_DIST_BUILD_DIR}/man/${page}.gz" DESTINATION share/man/man6)
endforeach()
# The changelog of a package without a Debian revision (a native one) is changelog.gz.
ravelmark_gzip("${RAVELMARK_DIST_DIR}/debian/changelog" "${RAVELMARK_DIST_BUILD_DIR}/doc/changelog" COPYONLY)
install(FILES "${RAVELMARK_DIST_BUILD_DIR}/doc/changelog.gz" "${RAVELMARK_DIST_DIR}/debian/copyright"
  DESTINATION share/doc/ravelmark)

# The icon at every size the art generator paints it (art::kIconPng...).
foreach(icon "256:Icon.png" "128:Icon 128.png" "64:Icon 64.png" "48:Icon 48.png")
  string(REPLACE ":" ";" icon "${icon}")
  list(GET icon 0 size)
  list(GET icon 1 file)
  install(FILES "${RAVELMARK_DATA_DIR}/Graphics/Gui/${file}" DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME ravelmark.png)
endforeach()
install(FILES "${RAVELMARK_METAINFO}" DESTINATION share/metainfo)

# --- The Debian package ---------------------------------------------------------------------------
# The programs once more, into games/, for the package alone: a plain install leaves them out.
ravelmark_install_programs(games games EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravelmark)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${RAVELMARK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RAVELMARK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # ravelmark_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "chess on themed boards against the computer or a friend
Ravelmark is a chess game played with the mouse, full screen or in a window.
Its boards are drawn as a diamond of tiles seen from an angle, in three scenes
with their own sounds. Play the computer at one of three strengths, a
tournament of three matches against one opponent, or a friend at the same
computer; save a match and resume it later. The package also holds
ravelmark-engine, the computer opponent on the command line.")
# The libraries the programs link, from dpkg-shlibdeps. The fonts are no library: the game finds its
# calligraphic face (and DejaVu Sans, its fallback, which that package depends on) through fontconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Owner-writable, world-readable folders whatever the umask of whoever makes the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Everything but the plain install's programs: the common files, and the programs in games/.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};games;/")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(CPACK_OUTPUT_CONFIG_FILE "${CMAKE_BINARY_DIR}/CPackConfig.cmake")
include(CPack)
