/*
 * Draws the cursor sprite at a board square's screen place. The sprite is made on first use and
 * again whenever the graphics device changes. Release drops it, so the next Draw builds it anew.
 */
#include "scene/CCursorMark.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CSprite.h"
#include "rules/CChessBoard.h"

CCursorMark::CCursorMark() = default;
CCursorMark::~CCursorMark() = default;

void CCursorMark::Release() {
  sprite.reset();
  owner = nullptr;
}

void CCursorMark::Draw(CDirectGraphics8 *graphics, const CChessBoard &board, int32_t row, int32_t column) {
  if (!graphics || !CChessBoard::IsOnBoard(row, column)) return;
  // A sprite made for another device is replaced.
  if (!sprite || owner != graphics) {
    sprite.reset(CreateArtSprite(graphics, art::kCursorMark));
    owner = graphics;
  }
  if (!sprite) return;
  const CBoardSquare &square = board.Square(row, column);
  sprite->MoveTo(static_cast<float>(square.screenX - art::kCursorMarkDx),
                 static_cast<float>(square.screenY - art::kCursorMarkDy));
  graphics->DrawSprite(sprite.get());
}
