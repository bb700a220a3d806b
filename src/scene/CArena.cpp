/*
 * Holds the behaviour every board scene shares. LoadBoard builds the tile, overlay, mark and piece
 * sprites and the sound. DrawBoard paints every tile with its overlays and then every piece, back
 * to front by screen place, using the marks and hint set beforehand. Release frees all of them.
 * The base Load and Draw do nothing and report success, and CreateArena picks the concrete scene
 * from a stored kind.
 */
#include "scene/CArena.h"

#include "app/ArtSprite.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "scene/CDungeonArena.h"
#include "scene/CMistMountainArena.h"
#include "scene/CRiverOfLifeArena.h"

namespace {

// The pieces are a little see-through on every scene.
constexpr int kPieceAlpha = 180;
// The last move's wash lets its tile show through; the move markers stand out on every tile.
constexpr int kLastMoveAlpha = 140;
// Shared by the move marker and the capture marker.
constexpr int kTargetAlpha = 230;

// Tests the square's bit in an SBoardMarks mask, with SquareIndex giving the bit position.
bool HasSquare(uint64_t squares, int32_t row, int32_t column) {
  return (squares >> SquareIndex(row, column) & 1u) != 0;
}
// The hint's marks stand out on every scene.
constexpr int kHintAlpha = 235;

} // namespace

// Defined once for the program, so every scene object shares the same timers.
CArena::SSoundTimers CArena::soundTimers;

// The base scene has nothing to load or draw and reports success.
bool CArena::Load(CDirectGraphics8 *, CDirectAudio8 *) { return true; }

bool CArena::Draw(CDirectGraphics8 *, CDirectAudio8 *, CMouse *, CKeyboard *, CChessBoard *) { return true; }

void CArena::Release() {
  tileA.reset();
  tileB.reset();
  selected.reset();
  lastMoveMark.reset();
  targetMark.reset();
  captureMark.reset();
  hintFrom.reset();
  hintTo.reset();
  // The hint is cleared too, so a reloaded scene shows no old hint.
  hint = SHintMove();
  for (auto &side : pieces) {
    for (std::unique_ptr<CSprite> &piece : side)
      piece.reset();
  }
  sound.reset();
}

// Puts back never-started timers, so each sound is due at once.
void CArena::ResetProgramWideSoundTimersForTests() { soundTimers = SSoundTimers(); }

std::unique_ptr<CSprite> CArena::MakeSprite(CDirectGraphics8 *graphics, const art::ArtFile &file, int alpha) {
  return std::unique_ptr<CSprite>(CreateArtSprite(graphics, file, alpha));
}

void CArena::LoadBoard(CDirectGraphics8 *graphics, CDirectAudio8 *audio, const art::ArtFile &tileAFile,
                       int tileAAlpha, const art::ArtFile &tileBFile, int tileBAlpha, int selectedAlpha,
                       const art::ArtFile &soundFile) {
  tileA = MakeSprite(graphics, tileAFile, tileAAlpha);
  tileB = MakeSprite(graphics, tileBFile, tileBAlpha);
  selected = MakeSprite(graphics, art::kSelectedTile, selectedAlpha);
  lastMoveMark = MakeSprite(graphics, art::kLastMoveTile, kLastMoveAlpha);
  targetMark = MakeSprite(graphics, art::kMoveTargetMark, kTargetAlpha);
  captureMark = MakeSprite(graphics, art::kCaptureTargetMark, kTargetAlpha);
  hintFrom = MakeSprite(graphics, art::kHintFromTile, kHintAlpha);
  hintTo = MakeSprite(graphics, art::kHintToTile, kHintAlpha);
  // The loop order matches pieces[side][kind]: side 0 White and 1 Black, kind 0 King through 5
  // Pawn.
  for (int side = 0; side < 2; ++side) {
    for (int kind = 0; kind < 6; ++kind)
      pieces[side][kind] = MakeSprite(graphics, art::kPieces[side][kind], kPieceAlpha);
  }
  sound = std::make_unique<CSound>();
  sound->Load(soundFile.path);
  // The sound is loaded even without an audio device; it is attached only when there is one.
  if (audio) audio->Attach(sound.get());
}

void CArena::UpdateDrift(float &offset, uint32_t start, uint32_t now, float speed) {
  // Unsigned subtraction keeps elapsed right across a tick wrap. Example: speed 30 and 2000 ms
  // elapsed give an offset of 60 pixels.
  const uint32_t elapsed = now - start;
  if (elapsed != 0) offset = static_cast<float>(elapsed) * speed * 0.001f;
}

void CArena::DrawAt(CDirectGraphics8 *graphics, CSprite *sprite, float x, float y) {
  if (!sprite) return;
  sprite->MoveTo(x, y);
  graphics->DrawSprite(sprite);
}

void CArena::ShiftBoardOnFirstDraw(CChessBoard *board, int32_t dy) {
  // A null board leaves firstFrame set, so the shift waits for the first frame that has a board;
  // clearing it afterwards makes the shift happen once.
  if (firstFrame != 1 || !board) return;
  board->ShiftOnScreen(0, dy);
  firstFrame = 0;
}

void CArena::DrawBoard(CDirectGraphics8 *graphics, const CChessBoard &board) {
  // Screen places run back to front: place row 0 to 7, and within it place column 7 down to 0.
  // A tile's picture goes with its square, whatever place the square is drawn at: tile A where
  // row + column is odd, tile B where it is even (the half turn keeps that parity anyway).
  for (int32_t placeRow = 0; placeRow < kBoardSize; ++placeRow) {
    for (int32_t placeColumn = kBoardSize - 1; placeColumn >= 0; --placeColumn) {
      int32_t row = 0, column = 0;
      board.SquareAtPlace(placeRow, placeColumn, row, column);
      const CBoardSquare &square = board.Square(row, column);
      const float x = static_cast<float>(square.screenX), y = static_cast<float>(square.screenY);
      // Example: square (0,0) sums to 0, which is even, so it gets tile B; square (0,1) gets tile
      // A.
      const bool useTileB = (row + column) % 2 == 0;
      DrawAt(graphics, useTileB ? tileB.get() : tileA.get(), x, y);
      // The overlays lie on their own tile and under every piece and every tile drawn later.
      if (square.marked) DrawAt(graphics, selected.get(), x, y);
      DrawSquareMarks(graphics, row, column, x, y);
      DrawHintMark(graphics, row, column, x, y);
    }
  }

  // Pieces are drawn in a second pass, so no tile or overlay drawn later covers a piece that
  // reaches over a neighbouring place.
  for (int32_t placeRow = 0; placeRow < kBoardSize; ++placeRow) {
    for (int32_t placeColumn = kBoardSize - 1; placeColumn >= 0; --placeColumn) {
      int32_t row = 0, column = 0;
      board.SquareAtPlace(placeRow, placeColumn, row, column);
      const CPiece *piece = board.Square(row, column).piece;
      // Skips empty squares and any side or kind outside the pieces array, which would index past
      // it.
      if (!piece || piece->side > Black || piece->kind < King || piece->kind > Pawn) continue;
      DrawAt(graphics, pieces[piece->side][piece->kind].get(), static_cast<float>(piece->screenX),
             static_cast<float>(piece->screenY));
    }
  }
}

void CArena::DrawSquareMarks(CDirectGraphics8 *graphics, int32_t row, int32_t column, float x, float y) {
  if (marks.lastMove.Marks(row, column)) DrawAt(graphics, lastMoveMark.get(), x, y);
  // A capture square shows only the capture marker, although it is also in targets.
  if (HasSquare(marks.captureTargets, row, column))
    DrawAt(graphics, captureMark.get(), x, y);
  else if (HasSquare(marks.targets, row, column))
    DrawAt(graphics, targetMark.get(), x, y);
}

void CArena::DrawHintMark(CDirectGraphics8 *graphics, int32_t row, int32_t column, float x, float y) {
  // Both checks run, so a hint whose from and to squares are the same shows both marks.
  if (hint.fromRow == row && hint.fromCol == column) DrawAt(graphics, hintFrom.get(), x, y);
  if (hint.toRow == row && hint.toCol == column) DrawAt(graphics, hintTo.get(), x, y);
}

std::unique_ptr<CArena> CreateArena(int32_t kind) {
  switch (kind) {
  case kMistMountainArena:
    return std::unique_ptr<CArena>(new CMistMountainArena);
  case kDungeonArena:
    return std::unique_ptr<CArena>(new CDungeonArena);
  // Any unknown kind, as well as kRiverOfLifeArena, ends here.
  default:
    return std::unique_ptr<CArena>(new CRiverOfLifeArena);
  }
}
