/*
 * Gives panel tests two views of what happened. One is a sorted text listing of a folder tree that
 * can be compared before and after; the other is a count of clearly yellow pixels in a rectangle
 * of the last frame.
 */
#include "PanelTesting.h"

#include "CGameHarness.h"
#include "TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string FolderListing(const std::string &folder, bool withContents) {
  std::vector<std::string> lines;
  std::error_code error;
  // The error_code form never throws: iteration stops at the first error, keeping what was listed
  // so far.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::directory_entry &entry = *it;
    const std::string path = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) {
      lines.push_back(path + " -> " + fs::read_symlink(entry.path(), error).string());
      // Links show their target and are not descended, so a linked folder's contents never appear.
      it.disable_recursion_pending();
    } else if (entry.is_directory()) {
      lines.push_back(path + "/");
    } else {
      lines.push_back(withContents ? path + ": " + ReadTextFile(entry.path().string()) : path);
    }
  }
  // Sorting makes the listing independent of the order the directory yields entries.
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
      // Yellow means red and green above 200 and blue below 90: 0xF0E040 counts, 0xF0E0A0 does
      // not.
      if ((rgb >> 16 & 255) > 200 && (rgb >> 8 & 255) > 200 && (rgb & 255) < 90) ++count;
    }
  }
  return count;
}
