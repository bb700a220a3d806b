# Makes the Debian package from a build with CPack and checks what a Debian system receives:
#   - its control fields: name, version, section, maintainer, description, and library
#     dependencies computed from the programs;
#   - its contents: the programs in /usr/games, every generated picture and sound of the build under
#     /usr/share/ravelmark, the desktop entry, the icons, the AppStream metadata, the manual pages
#     and the copyright and changelog files; all of it under /usr, nothing under /usr/local;
#   - the desktop entry (desktop-file-validate), the metadata (appstreamcli validate --no-net, and
#     validate-tree, which also finds the desktop entry it launches), the manual pages (man -l shows
#     every section, without a warning) and lintian (no errors);
#   - unpacked into a folder with dpkg-deb -x, the engine command answers and the game starts
#     headless, finds its pictures there and writes nothing inside that folder.
# Run by CTest: cmake -DBUILD=... -DWORK=... -DVERSION=... -DAPPSTREAM_ID=... -P CheckPackage.cmake.
# A check whose tool is missing is left out, and the test then reports itself skipped (its output
# says which tool to install; scripts/install-deps.sh installs them all).
cmake_policy(VERSION 3.18)
foreach(var BUILD WORK VERSION APPSTREAM_ID)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckPackage: ${var} is not set")
  endif()
endforeach()

function(fail what)
  message(FATAL_ERROR "CheckPackage: ${what}")
endfunction()

set(missing_tools "")
# The program's path in `variable`; a missing one is noted for the skip message.
function(find_tool variable program package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    set(missing_tools "${missing_tools} ${program} (${package})" PARENT_SCOPE)
  endif()
endfunction()

find_tool(DPKG_DEB dpkg-deb dpkg)
find_tool(SHLIBDEPS dpkg-shlibdeps dpkg-dev)
if(NOT DPKG_DEB OR NOT SHLIBDEPS)
  message("CheckPackage: skipped: not installed:${missing_tools}")
  return()
endif()
get_filename_component(cmake_bin "${CMAKE_COMMAND}" DIRECTORY)
set(CPACK "${cmake_bin}/cpack")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# --- Making it ----------------------------------------------------------------------------------
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}/out"
  WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB debs "${WORK}/out/*.deb")
list(LENGTH debs count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  fail("cpack -G DEB did not make one package: ${output}")
endif()
get_filename_component(deb_name "${debs}" NAME)
if(NOT deb_name MATCHES "^ravelmark_${VERSION}_[a-z0-9]+\\.deb$")
  fail("the package is named ${deb_name}")
endif()

# --- Its control fields -------------------------------------------------------------------------
execute_process(COMMAND "${DPKG_DEB}" --field "${debs}" OUTPUT_VARIABLE control RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("dpkg-deb cannot read the control fields of ${deb_name}")
endif()
foreach(expected "\nPackage: ravelmark\n" "\nVersion: ${VERSION}\n" "\nSection: games\n"
    "\nMaintainer: [^\n<]+ <[^@>\n]+@[^>\n]+>\n" "\nDescription: [^\n]+\n [^\n]+")
  if(NOT "\n${control}" MATCHES "${expected}")
    fail("the control fields lack '${expected}':\n${control}")
  endif()
endforeach()
# Depends comes from dpkg-shlibdeps: the C library and SDL with the versions the programs need.
foreach(library "libc6 \\(>= [0-9.]+\\)" "libsdl2-2\\.0-0 \\(>= [0-9.]+\\)" "libsdl2-mixer-2\\.0-0"
    "libsdl2-ttf-2\\.0-0" "libfontconfig1")
  if(NOT control MATCHES "\nDepends: [^\n]*${library}")
    fail("Depends does not name ${library}:\n${control}")
  endif()
endforeach()
# The game writes no pictures: Cairo is for the art generator and the tests, never a dependency.
if(control MATCHES "\nDepends: [^\n]*libcairo")
  fail("Depends names Cairo:\n${control}")
endif()

# --- Its contents -------------------------------------------------------------------------------
execute_process(COMMAND "${DPKG_DEB}" --contents "${debs}" OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("dpkg-deb cannot list ${deb_name}")
endif()
# The path of every entry, as dpkg-deb lists it (./usr/...), one list item each.
string(REGEX REPLACE "[^\n]* \\./" "/" listing "${listing}")
string(REGEX REPLACE ";" "\\\\;" listing "${listing}")
string(REPLACE "\n" ";" contents "${listing}")
list(FILTER contents EXCLUDE REGEX "^$")
foreach(path IN LISTS contents)
  if(NOT path MATCHES "^/usr/" OR path MATCHES "^/usr/local/")
    fail("the package holds ${path}, outside /usr or under /usr/local")
  endif()
endforeach()
set(expected /usr/games/ravelmark /usr/games/ravelmark-engine /usr/share/applications/ravelmark.desktop
  /usr/share/metainfo/${APPSTREAM_ID}.metainfo.xml /usr/share/man/man6/ravelmark.6.gz
  /usr/share/man/man6/ravelmark-engine.6.gz /usr/share/doc/ravelmark/copyright
  /usr/share/doc/ravelmark/changelog.gz)
foreach(size 48 64 128 256)
  list(APPEND expected /usr/share/icons/hicolor/${size}x${size}/apps/ravelmark.png)
endforeach()
# Every picture and sound the build generated.
file(GLOB_RECURSE art RELATIVE "${BUILD}" "${BUILD}/Graphics/*" "${BUILD}/Sounds/*")
if(NOT art)
  fail("the build at ${BUILD} holds no generated art")
endif()
foreach(file IN LISTS art)
  list(APPEND expected "/usr/share/ravelmark/${file}")
endforeach()
foreach(path IN LISTS expected)
  if(NOT path IN_LIST contents)
    fail("the package lacks ${path}")
  endif()
endforeach()

# --- Unpacked -----------------------------------------------------------------------------------
set(root "${WORK}/root")
file(MAKE_DIRECTORY "${root}")
execute_process(COMMAND "${DPKG_DEB}" -x "${debs}" "${root}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  fail("dpkg-deb -x failed: ${errors}")
endif()

find_tool(DESKTOP_VALIDATE desktop-file-validate desktop-file-utils)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND "${DESKTOP_VALIDATE}" "${root}/usr/share/applications/ravelmark.desktop"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR output)
    fail("the desktop entry does not validate: ${output}")
  endif()
endif()
file(STRINGS "${root}/usr/share/applications/ravelmark.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=/usr/games/ravelmark")
  fail("the desktop entry starts '${exec}', not /usr/games/ravelmark")
endif()

find_tool(APPSTREAMCLI appstreamcli appstream)
if(APPSTREAMCLI)
  # The metadata alone, then the unpacked tree: its desktop entry must be where the metadata says.
  foreach(command "validate;${root}/usr/share/metainfo/${APPSTREAM_ID}.metainfo.xml" "validate-tree;${root}")
    execute_process(COMMAND "${APPSTREAMCLI}" ${command} --no-net
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
      fail("appstreamcli ${command} --no-net fails:\n${output}")
    endif()
  endforeach()
endif()

find_tool(MAN man man-db)
if(MAN)
  # Shown whole: every section heading of the page, in order, and not one warning from the
  # formatter on the way.
  foreach(page ravelmark ravelmark-engine)
    set(file "${root}/usr/share/man/man6/${page}.6.gz")
    execute_process(COMMAND env MANWIDTH=80 LC_ALL=C.UTF-8 "${MAN}" --warnings -l "${file}"
      RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR warnings)
      fail("man -l ${page}.6.gz: ${warnings}")
    endif()
    execute_process(COMMAND gzip -dc "${file}" OUTPUT_VARIABLE source)
    string(REGEX MATCHALL "\n\\.SH [^\n]+" headings "${source}")
    set(rest "${shown}")
    foreach(heading IN LISTS headings)
      string(REGEX REPLACE "^\n\\.SH \"?([^\"]*)\"?$" "\\1" heading "${heading}")
      string(FIND "${rest}" "\n${heading}\n" at)
      if(at LESS 0)
        fail("man -l ${page}.6.gz does not show its section ${heading} (in order):\n${shown}")
      endif()
      string(SUBSTRING "${rest}" ${at} -1 rest)
    endforeach()
    if(NOT shown MATCHES "^[A-Z-]+\\(6\\)" OR NOT headings)
      fail("man -l ${page}.6.gz shows no manual page:\n${shown}")
    endif()
  endforeach()
endif()

find_tool(LINTIAN lintian lintian)
if(LINTIAN)
  # Errors fail the check; warnings and notes are printed (CONTRIBUTING.md lists the ones kept).
  execute_process(COMMAND "${LINTIAN}" --fail-on error --display-level ">=warning" "${debs}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  message("lintian ${deb_name}:\n${output}")
  if(NOT result EQUAL 0)
    fail("lintian reports errors (or could not run): ${output}${errors}")
  endif()
endif()

# --- Run from the unpacked folder ---------------------------------------------------------------
# Every path under the root with each file's SHA-256: anything written there changes this.
function(snapshot variable)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
  set(lines "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}")
      list(APPEND lines "${entry}/")
    else()
      file(SHA256 "${entry}" hash)
      list(APPEND lines "${entry} ${hash}")
    endif()
  endforeach()
  set(${variable} "${lines}" PARENT_SCOPE)
endfunction()
snapshot(before)

execute_process(COMMAND "${root}/usr/games/ravelmark-engine" bestmove
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1" 2
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "^bestmove [a-h][1-8][a-h][1-8]\ninfo depth 2 ")
  fail("the unpacked ravelmark-engine does not answer (${result}): ${output}${errors}")
endif()

# The game, headless, stopped by SIGTERM after 3 s as a player's session would close it. Its user
# folder is in a home of its own beside the root.
set(home "${WORK}/home")
file(MAKE_DIRECTORY "${home}")
execute_process(COMMAND env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "HOME=${home}" XDG_DATA_HOME=
    timeout -s TERM 3 "${root}/usr/games/ravelmark" --windowed
  WORKING_DIRECTORY "${home}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
set(log "${home}/.local/share/ravelmark/CDirectGraphics8 Log.txt")
if(NOT EXISTS "${log}")
  fail("the unpacked game did not start and write its log into its user folder (${result}): ${errors}")
endif()
file(READ "${log}" graphics)
if(errors MATCHES "cannot enter the game's data folder" OR graphics MATCHES "FAIL")
  fail("the unpacked game did not find its pictures in ${root}/usr/share/ravelmark: ${errors}${graphics}")
endif()

snapshot(after)
if(NOT before STREQUAL after)
  foreach(line IN LISTS after)
    if(NOT line IN_LIST before)
      message("changed or new: ${line}")
    endif()
  endforeach()
  fail("the programs wrote inside the unpacked package")
endif()

file(REMOVE_RECURSE "${WORK}")
if(missing_tools)
  message("CheckPackage: skipped: not installed:${missing_tools} (scripts/install-deps.sh installs them)")
endif()
