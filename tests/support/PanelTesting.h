// Helpers for the tests of the panels that open over the main menu: looking at the working folder
// (to show that a panel wrote nothing) and at the frame.
#pragma once

#include <string>

class CGameHarness;

// Every entry below `folder`, sorted, one a line: "path/" for folders, "path -> target" for links
// (not followed), and files by path with their contents after ": " when `withContents`. Two
// listings with contents are equal exactly when nothing below changed.
std::string FolderListing(const std::string &folder, bool withContents = true);

// How many pixels of the last frame in the rectangle are clearly the game's yellow.
int YellowPixels(CGameHarness &game, int left, int top, int right, int bottom);
