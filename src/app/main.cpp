// Ravelmark: the program's entry point. Makes the data folder the working folder (saved games, logs
// and settings go to the user's folders when the game is installed, see DataFolder.h) and runs the
// game full screen or in a window as the player last left it, or in a window with --windowed.
// --no-frame-limit draws every frame in full as fast as the machine can, for measuring (the F1
// counter). See CommandLine.h for the rest.
#include "app/CChessApp.h"
#include "app/CGameScreenFactory.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "saves/CSavedGame.h"

#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
  const char *program = argc > 0 ? argv[0] : nullptr;
  const SCommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
  case SCommandLine::Action::Help:
    std::fputs(Usage(program).c_str(), stdout);
    return 0;
  case SCommandLine::Action::Version:
    std::printf("%s\n", CChessApp::kTitle);
    return 0;
  case SCommandLine::Action::Wrong:
    std::fprintf(stderr, "%s: unknown argument '%s'\n%s", program ? program : "ravelmark", line.wrong.c_str(),
                 Usage(program).c_str());
    return 2;
  case SCommandLine::Action::Play:
    break;
  }
  if (!EnterGameFolders(program))
    std::fprintf(stderr, "Ravelmark: cannot enter the game's data folder; looking in the current folder\n");
  // A save cut off by a crash or a kill last time is finished or cleared away before anything reads
  // the saves.
  CSavedGame::RecoverUnfinishedSaves();

  CChessApp app(std::make_unique<CGameScreenFactory>());
  app.SetFrameLimit(line.frameLimit);
  return app.Run(line.display);
}
