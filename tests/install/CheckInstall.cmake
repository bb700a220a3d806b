# Installs the build into a fresh prefix and checks what a player's system receives: the two
# programs, the data, a valid desktop entry that starts the installed game, and the icon. Run by CTest
# (cmake -DBUILD=... -DPREFIX=... -P CheckInstall.cmake); the prefix is removed and made again.
foreach(var BUILD PREFIX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckInstall: ${var} is not set")
  endif()
endforeach()

function(fail what)
  message(FATAL_ERROR "CheckInstall (${PREFIX}): ${what}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  fail("cmake --install failed: ${errors}")
endif()

foreach(file bin/ravelmark bin/ravelmark-engine share/ravelmark/Graphics/Gui/Cursor.bmp
    share/applications/ravelmark.desktop share/icons/hicolor/48x48/apps/ravelmark.png
    share/icons/hicolor/256x256/apps/ravelmark.png share/man/man6/ravelmark.6.gz
    share/man/man6/ravelmark-engine.6.gz share/doc/ravelmark/copyright)
  if(NOT EXISTS "${PREFIX}/${file}")
    fail("${file} is missing")
  endif()
endforeach()
file(GLOB metainfo "${PREFIX}/share/metainfo/*.metainfo.xml")
if(NOT metainfo)
  fail("no AppStream metadata in share/metainfo")
endif()
# The Debian package's programs in games/ are for the package alone.
if(EXISTS "${PREFIX}/games")
  fail("a plain install made games/")
endif()
file(GLOB sounds "${PREFIX}/share/ravelmark/Sounds/*.wav")
if(NOT sounds)
  fail("no sounds in share/ravelmark/Sounds")
endif()
file(GLOB written "${PREFIX}/share/ravelmark/*Log.txt")
if(written OR EXISTS "${PREFIX}/share/ravelmark/Saves")
  fail("the data folder holds files the game writes: ${written}")
endif()

find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  fail("desktop-file-validate is not installed (scripts/install-deps.sh installs it)")
endif()
execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/ravelmark.desktop"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output)
  fail("the desktop entry does not validate: ${output}")
endif()
file(STRINGS "${PREFIX}/share/applications/ravelmark.desktop" exec REGEX "^Exec=")
if(PREFIX MATCHES " ")
  # A quoted path with its own escapes: only the space case is checked here.
  set(expected "Exec=\"${PREFIX}/bin/ravelmark\"")
else()
  set(expected "Exec=${PREFIX}/bin/ravelmark")
endif()
if(NOT exec STREQUAL expected)
  fail("desktop entry has '${exec}', expected '${expected}'")
endif()

# The installed engine command runs from its prefix.
execute_process(COMMAND "${PREFIX}/bin/ravelmark-engine" perft "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" 2
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "400")
  fail("the installed ravelmark-engine does not run: ${output}${errors}")
endif()

# The installed game starts from its prefix (headless, stopped by SIGTERM after 3 s as a player's
# session would close it), makes the user folder and writes its logs there, and nothing in the prefix.
set(home "${PREFIX}-home")
file(REMOVE_RECURSE "${home}")
file(MAKE_DIRECTORY "${home}")
file(GLOB_RECURSE before LIST_DIRECTORIES true "${PREFIX}/*")
execute_process(COMMAND env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "HOME=${home}" XDG_DATA_HOME=
    timeout -s TERM 3 "${PREFIX}/bin/ravelmark" --windowed
  WORKING_DIRECTORY "${home}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
file(GLOB_RECURSE after LIST_DIRECTORIES true "${PREFIX}/*")
if(NOT before STREQUAL after)
  fail("the installed game wrote into its prefix")
endif()
set(user "${home}/.local/share/ravelmark")
if(NOT EXISTS "${user}/CDirectGraphics8 Log.txt" OR NOT IS_DIRECTORY "${user}/Saves")
  fail("the installed game did not make its user folder (${result}): ${errors}")
endif()
file(GLOB stray "${home}/*Log.txt")
if(stray)
  fail("the installed game wrote logs into the folder it was started from")
endif()
file(REMOVE_RECURSE "${PREFIX}" "${home}")
