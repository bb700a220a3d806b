// The game's command line:
//   ravelmark [--windowed] [--no-frame-limit]    play (full screen or a window, as last left)
//   ravelmark --version                          the name and version on standard output, status 0
//   ravelmark --help                             the usage on standard output, status 0
// Anything else prints the usage on standard error and ends with status 2; an answer that cannot be
// written (a full disk) ends with status 1. What is echoed of an argument or of the program's own
// name is escaped (\x1b), so no control byte reaches the terminal.
#pragma once

#include "app/CChessApp.h"

#include <string>

struct SCommandLine {
  enum class Action { Play, Help, Version, Wrong };
  Action action = Action::Play;
  // --windowed: a window for this run, whatever is remembered.
  CChessApp::Display display = CChessApp::Display::Remembered;
  // --no-frame-limit: every frame drawn in full as fast as it comes, for measuring.
  bool frameLimit = true;
  // The argument that was not understood, for Action::Wrong.
  std::string wrong;
};

SCommandLine ParseCommandLine(int argc, const char *const *argv);
// The usage text, several lines, each ending in a line break.
std::string Usage(const char *program);
// The line that names a wrong argument, followed by the usage.
std::string WrongArgument(const char *program, const std::string &wrong);
