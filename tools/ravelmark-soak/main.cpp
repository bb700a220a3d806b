// ravelmark-soak MATCHES [--moves N] [--skill 1-3]: plays MATCHES whole matches between two
// computer players through the real engine, match screen and game screen, headless, with the clock
// driven by hand; a match still going after N moves (default 400) is left with the Leave button.
// Prints a line per match, then the totals, the drawing slots, sprites and sounds left back at the
// menu beyond the menu's own, and the sounds alive once the game has closed; exits 1 when any of
// these is not 0, a match stalled, or peak memory after the last match is more than 5% above that
// after match 20.
#include "Soak.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

bool ReadNumber(const char *text, int low, int high, int &value) {
  char *end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (!*text || *end || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

int Usage(const char *program) {
  std::fprintf(stderr, "usage: %s MATCHES [--moves N] [--skill 1|2|3]\n", program);
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  SSoakOptions options;
  if (argc < 2 || !ReadNumber(argv[1], 1, 1000000, options.matches)) return Usage(argv[0]);
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage(argv[0]);
    int skill = 0;
    if (std::strcmp(argv[i], "--moves") == 0 && ReadNumber(argv[i + 1], 1, 100000, options.moveLimit))
      continue;
    if (std::strcmp(argv[i], "--skill") == 0 && ReadNumber(argv[i + 1], 1, 3, skill)) {
      options.skill = skill;
      continue;
    }
    return Usage(argv[0]);
  }

  const SSoakReport report = RunSoak(options, &std::cout);
  std::cout << "matches " << report.matches << " (" << report.decided << " decided), moves " << report.moves
            << ", frames " << report.frames << "\n"
            << "peak memory " << report.peakKb << " KB";
  if (report.peakKbAtMatch20) std::cout << " (after match 20: " << report.peakKbAtMatch20 << " KB)";
  std::cout << "\nresident at the menu " << report.residentKb << " KB";
  if (report.residentKbAtMatch20) std::cout << " (after match 20: " << report.residentKbAtMatch20 << " KB)";
  std::cout << "\nleft at the menu beyond its own (" << report.menuSprites << " sprites, "
            << report.menuSounds << " sounds): slots " << report.liveSlots << ", sprites "
            << report.liveSprites << ", sounds " << report.liveSoundsAtMenu
            << "\nsounds alive after closing: " << report.liveSounds << (report.stalled ? "\nstalled" : "")
            << std::endl;
  return SoakIsClean(report) ? 0 : 1;
}
