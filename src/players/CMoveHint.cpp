/*
 * Finds a hint move for a side. It copies the board into a CSearchBoard and runs the search engine
 * with a top-level filter built from the given legality test. When the search finds nothing, it
 * falls back to the first accepted move from FindFirstMove. The engine and its table are made on
 * the first Suggest and kept until Release, and lastSearch_ always holds the latest search's
 * result.
 */
#include "players/CMoveHint.h"

#include "platform/Clock.h"
#include "players/CComputerPlayer.h"
#include "players/CHumanPlayer.h"
#include "players/CSearchBoard.h"
#include "rules/CChessBoard.h"
#include "rules/CMovePath.h"
#include "rules/CPiece.h"
#include "rules/CheckRules.h"

CMoveHint::CMoveHint() = default;

CMoveHint::~CMoveHint() = default;

namespace {

// Whether the path a click carries out from one square to the other is a castling.
bool ClickCastles(CChessBoard &board, int32_t fromRow, int32_t fromCol, int32_t toRow, int32_t toCol) {
  CPiece *piece = board.PieceAt(fromRow, fromCol);
  if (!piece) return false;
  CMoveList moves;
  piece->GenerateMoves(board, moves);
  bool castles = false;
  for (const CMovePath &path : moves) {
    // There is no break, so the last generated path to the destination decides, just as the last
    // accepted path is the one AcceptsMove carries out.
    if (path.destRow == toRow && path.destCol == toCol) castles = path.castling == 1;
  }
  return castles;
}

} // namespace

bool CMoveHint::PlayerAccepts(CChessBoard &board, Side side, int32_t fromRow, int32_t fromCol, int32_t toRow,
                              int32_t toCol) {
  return CHumanPlayer::AcceptsMove(board, side, fromRow, fromCol, toRow, toCol);
}

SHintMove CMoveHint::Suggest(CChessBoard &board, Side side) { return Suggest(board, side, PlayerAccepts); }

SHintMove CMoveHint::Suggest(CChessBoard &board, Side side, const AcceptTest &accepts) {
  CSearchBoard searchBoard;
  searchBoard.FillFrom(board);
  // The engine and its table are made only on first use, and again after Release has dropped them.
  if (!engine_) engine_ = std::make_unique<CSearchEngine>(kTableBits);
  const auto acceptAtTop = [&](int from, int to) {
    // Search squares are numbered row * kBoardSize + column; division and remainder turn them back
    // into the board's row and column.
    const int32_t fromRow = from / kBoardSize, fromCol = from % kBoardSize;
    const int32_t toRow = to / kBoardSize, toCol = to % kBoardSize;
    return accepts(board, side, fromRow, fromCol, toRow, toCol) &&
           !ClickCastles(board, fromRow, fromCol, toRow, toCol);
  };
  // The deadline is kSearchTimeLimit ticks after the current tick count.
  lastSearch_ =
      engine_->Search(searchBoard, side, kChampionDepth, GetTickCount() + kSearchTimeLimit, acceptAtTop);

  SHintMove hint;
  if (lastSearch_.found) {
    hint.fromRow = lastSearch_.startRow;
    hint.fromCol = lastSearch_.startCol;
    hint.toRow = lastSearch_.destRow;
    hint.toCol = lastSearch_.destCol;
    return hint;
  }
  // Nothing scored above the floor: the first accepted move, as the computer plays its first legal
  // one, castling last.
  int32_t row = kNoSquare, column = kNoSquare;
  CMovePath path;
  // Unlike acceptAtTop, this test does not refuse castling, so the fallback hint may be a castling
  // move.
  const auto accepted = [&](int32_t r, int32_t c, const CMovePath &candidate) {
    return accepts(board, side, r, c, candidate.destRow, candidate.destCol);
  };
  if (FindFirstMove(board, side, accepted, row, column, path)) {
    hint.fromRow = row;
    hint.fromCol = column;
    hint.toRow = path.destRow;
    hint.toCol = path.destCol;
  }
  // When no move is accepted, every field stays kNoSquare and IsSet is false.
  return hint;
}
