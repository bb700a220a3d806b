// The written levels' hint: the move the Champion's search (kChampionDepth plies) would play for the
// side to move, limited to the moves a player at the mouse can make. A match's hint is now the
// Grandmaster's (CGrandmasterHint), which shares this file's move and legality test. The
// search knows no castling and no capture in passing, so its choice is checked with the player's own
// legality test (CHumanPlayer::AcceptsMove) at the top of the search: a refused move is never chosen,
// and the best accepted one is. A search move is a plain move, so one whose click would castle
// instead is refused as well.
#pragma once

#include "players/CSearchEngine.h"
#include "rules/ChessTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

class CChessBoard;

// A move by its squares; all kNoSquare when there is none.
struct SHintMove {
  int32_t fromRow = kNoSquare;
  int32_t fromCol = kNoSquare;
  int32_t toRow = kNoSquare;
  int32_t toCol = kNoSquare;

  bool IsSet() const { return fromRow != kNoSquare; }
  bool operator==(const SHintMove &other) const {
    return fromRow == other.fromRow && fromCol == other.fromCol && toRow == other.toRow &&
           toCol == other.toCol;
  }
};

class CMoveHint {
public:
  // The search's table of results: 2 MB rather than the Champion's 16 MB. The first hint of a match
  // searches with fresh pages, and the system pays for every page the search first writes to; in a
  // smaller table that is a fraction of the time, and the table's size never changes the move.
  static constexpr int kTableBits = 16;

  // Whether a player of `side` may play the move from one square to the other.
  using AcceptTest = std::function<bool(CChessBoard &board, Side side, int32_t fromRow, int32_t fromCol,
                                        int32_t toRow, int32_t toCol)>;

  CMoveHint();
  ~CMoveHint();

  // The suggestion for `side` on `board`: the search's choice among the accepted moves; when it finds
  // none worth playing, the first accepted move in board order (castling only when nothing else is
  // accepted), as the computer itself would play. Unset when `side` has no accepted move.
  SHintMove Suggest(CChessBoard &board, Side side);
  // The same with another legality test than the player's own.
  SHintMove Suggest(CChessBoard &board, Side side, const AcceptTest &accepts);

  // The player's own test (CHumanPlayer::AcceptsMove).
  static bool PlayerAccepts(CChessBoard &board, Side side, int32_t fromRow, int32_t fromCol, int32_t toRow,
                            int32_t toCol);

  // What the last search found.
  const SearchResult &LastSearch() const { return lastSearch_; }
  // Gives the search's table back; the next Suggest makes a new one.
  void Release() { engine_.reset(); }

private:
  std::unique_ptr<CSearchEngine> engine_;
  SearchResult lastSearch_;
};
