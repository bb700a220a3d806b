/*
 * Turns a manifest entry into a new sprite at the art's own size and the caller's alpha.
 */
#include "app/ArtSprite.h"

#include "platform/CDirectGraphics8.h"

CSprite *CreateArtSprite(CDirectGraphics8 *graphics, const art::ArtFile &file, int alpha) {
  if (!graphics) return nullptr;
  return graphics->CreateSprite(0, 0, static_cast<float>(file.width), static_cast<float>(file.height),
                                file.path, 255, 255, 255, alpha);
}
