// Sprites made from the game's own art files: untinted, at the size the file was made for.
#pragma once

#include "app/ArtManifest.h"

class CDirectGraphics8;
class CSprite;

// A new sprite of `file` at (0, 0) with its manifest size, tint white and the given alpha; null
// without a graphics device. The caller owns it.
CSprite *CreateArtSprite(CDirectGraphics8 *graphics, const art::ArtFile &file, int alpha = 255);
