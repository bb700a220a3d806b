// Ravelmark: the program's entry point. Makes the data folder the working folder (saved games and
// logs go to the user's folder when the game is installed, see DataFolder.h) and runs the game full
// screen, or in a window with --windowed. --no-frame-limit draws every frame in full as fast as the
// machine can, for measuring (the F1 counter).
#include "app/CChessApp.h"
#include "app/CGameScreenFactory.h"
#include "app/DataFolder.h"
#include "match/CSavedGame.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char **argv) {
  CChessApp::Display display = CChessApp::Display::FullScreen;
  bool frameLimit = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--windowed") == 0) {
      display = CChessApp::Display::Windowed;
    } else if (std::strcmp(argv[i], "--no-frame-limit") == 0) {
      frameLimit = false;
    } else {
      std::fprintf(stderr, "usage: %s [--windowed] [--no-frame-limit]\n", argv[0]);
      return 2;
    }
  }
  if (!EnterGameFolders(argc > 0 ? argv[0] : nullptr))
    std::fprintf(stderr, "Ravelmark: cannot enter the game's data folder; looking in the current folder\n");
  // A save cut off by a crash or a kill last time is finished or cleared away before anything reads
  // the saves.
  CSavedGame::RecoverUnfinishedSaves();

  CChessApp app(std::make_unique<CGameScreenFactory>());
  app.SetFrameLimit(frameLimit);
  return app.Run(display);
}
