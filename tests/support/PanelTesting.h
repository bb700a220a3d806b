// Helpers for the tests of the panels that open over the main menu: opening and closing a panel the
// way the player does, and looking at the working folder and the frame.
#pragma once

#include <cstdint>
#include <string>

class CGameHarness;

// Opens the panel with this screen id over the main menu (the title already over) by clicking its
// banner, in the frame at whose end the panel is loaded; the panel draws from the next frame on.
// Nothing happens when it is open already.
void OpenPanel(CGameHarness &game, int32_t id);
// Closes the panel open over the main menu by clicking its banner again.
void ClosePanel(CGameHarness &game);

// Every entry below `folder`, sorted, one a line: "path/" for folders, "path -> target" for links
// (not followed), and files by path with their contents after ": " when `withContents`. Two
// listings with contents are equal exactly when nothing below changed.
std::string FolderListing(const std::string &folder, bool withContents = true);

// How many pixels of the last frame in the rectangle are clearly the game's yellow.
int YellowPixels(CGameHarness &game, int left, int top, int right, int bottom);
