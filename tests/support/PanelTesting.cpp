#include "PanelTesting.h"

#include "CGameHarness.h"
#include "TestFiles.h"
#include "app/CMainMenuBase.h"
#include "app/CScreenManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The middles of the main menu's banners that open panels.
struct SBanner {
  int32_t id;
  int x, y;
};
constexpr SBanner kBanners[] = {{screen_id::kTournamentSetup, 170, 378},
                                {screen_id::kFreePlaySetup, 390, 378},
                                {screen_id::kTwoPlayerSetup, 610, 378},
                                {screen_id::kLoadGame, 205, 525},
                                {screen_id::kOptions, 420, 525}};
// A banner flips at most every 300 ms.
constexpr uint32_t kBannerHoldOffMs = 301;

const SBanner *BannerOf(int32_t id) {
  for (const SBanner &banner : kBanners)
    if (banner.id == id) return &banner;
  return nullptr;
}

// One frame with the button held on the banner (the manager switches at its end), then the clock
// moves past the banner's hold-off.
void ClickBanner(CGameHarness &game, const SBanner &banner) {
  game.Click(banner.x, banner.y);
  game.Advance(kBannerHoldOffMs);
}

} // namespace

void OpenPanel(CGameHarness &game, int32_t id) {
  const SBanner *banner = BannerOf(id);
  if (!banner || game.Manager()->CurrentId() == id) return;
  // With its banner still lit (a panel that asked for a screen that is not there closes, and the
  // menu asks for it again), the next frame opens it.
  const CMainMenuBase *menu = game.Manager()->MainMenu();
  if (menu && menu->requestedScreen == id)
    game.Frame();
  else
    ClickBanner(game, *banner);
}

void ClosePanel(CGameHarness &game) {
  if (const SBanner *banner = BannerOf(game.Manager()->CurrentId())) ClickBanner(game, *banner);
}

std::string FolderListing(const std::string &folder, bool withContents) {
  std::vector<std::string> lines;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::directory_entry &entry = *it;
    const std::string path = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) {
      lines.push_back(path + " -> " + fs::read_symlink(entry.path(), error).string());
      it.disable_recursion_pending();
    } else if (entry.is_directory()) {
      lines.push_back(path + "/");
    } else {
      lines.push_back(withContents ? path + ": " + ReadTextFile(entry.path().string()) : path);
    }
  }
  std::sort(lines.begin(), lines.end());
  std::string listing;
  for (const std::string &line : lines)
    listing += line + "\n";
  return listing;
}

int YellowPixels(CGameHarness &game, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint32_t rgb = game.Pixel(x, y);
      if ((rgb >> 16 & 255) > 200 && (rgb >> 8 & 255) > 200 && (rgb & 255) < 90) ++count;
    }
  }
  return count;
}
