/*
 * Turns the arguments into one SCommandLine, and builds the usage and wrong-argument texts with
 * every echoed name escaped.
 */
#include "app/CommandLine.h"

#include "app/TerminalText.h"

#include <cstring>

SCommandLine ParseCommandLine(int argc, const char *const *argv) {
  SCommandLine line;
  for (int i = 1; i < argc; ++i) {
    // A null entry counts as an empty argument, which matches no option and so ends as Wrong.
    const char *argument = argv[i] ? argv[i] : "";
    if (std::strcmp(argument, "--windowed") == 0) {
      line.display = CChessApp::Display::Windowed;
    } else if (std::strcmp(argument, "--no-frame-limit") == 0) {
      line.frameLimit = false;
    } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      // Help, Version and an unknown argument end the scan at once; arguments after them are never
      // looked at, so `--help --bogus` gives Help.
      line.action = SCommandLine::Action::Help;
      return line;
    } else if (std::strcmp(argument, "--version") == 0) {
      line.action = SCommandLine::Action::Version;
      return line;
    } else {
      line.action = SCommandLine::Action::Wrong;
      line.wrong = argument;
      return line;
    }
  }
  return line;
}

namespace {

std::string ProgramName(const char *program) {
  // A null or empty program name falls back to the game's own name.
  return EscapedForTerminal(program && *program ? program : "ravelmark");
}

} // namespace

std::string WrongArgument(const char *program, const std::string &wrong) {
  return ProgramName(program) + ": unknown argument '" + EscapedForTerminal(wrong) + "'\n" + Usage(program);
}

std::string Usage(const char *program) {
  const std::string name = ProgramName(program);
  // Adjacent string literals join at compile time; only the name pieces are built when it runs.
  return "usage: " + name + " [--windowed] [--no-frame-limit]\n" + "       " + name +
         " --version | --help\n"
         "  --windowed        play in a window this time, whatever was chosen in Options\n"
         "  --no-frame-limit  draw every frame in full, as fast as it can (for measuring)\n"
         "  --version         print the name and version, then exit\n"
         "  --help            print this, then exit\n";
}
