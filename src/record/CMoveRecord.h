// The moves of a match in the order they were played, from the position the match started in: the
// starting position, or a resumed save's position when the save brought no record of its own. Every
// move is checked against the game's rules as it is added and written in algebraic notation once
// (see rules/CNotation.h), so that the move list, review and the PGN file read it cheaply. The record
// draws nothing and knows nothing of screens or files.
#pragma once

#include "rules/CRecordedMove.h"
#include "rules/ChessTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CChessBoard;

class CMoveRecord {
public:
  CMoveRecord();
  ~CMoveRecord();
  CMoveRecord(const CMoveRecord &) = delete;
  CMoveRecord &operator=(const CMoveRecord &) = delete;
  CMoveRecord(CMoveRecord &&) noexcept;
  CMoveRecord &operator=(CMoveRecord &&) noexcept;

  // Starts afresh from the starting position, White to move.
  void StartFromStandard();
  // Starts afresh from the position on `board` with `side` to move (a loaded position).
  void StartFrom(const CChessBoard &board, Side side);
  // Starts afresh from a FEN; false (and the record left as it was) for a malformed FEN or one no
  // match can reach.
  bool StartFromFen(const std::string &fen, std::string *why = nullptr);

  // Plies a record holds at most: a match without draw rules could otherwise grow it without end.
  static constexpr std::size_t kMaxMoves = 20000;

  // Adds a move played from the latest position; false (nothing added) when it is not legal there
  // or the record is full.
  bool Add(const CRecordedMove &move);
  // Adds the move `text` names (see CNotation::Read) in the latest position; false with the reason
  // when it names none.
  bool AddWritten(const std::string &text, std::string *why = nullptr);
  // Keeps the first `count` moves (all of them when there are fewer).
  void Trim(std::size_t count);
  // The last move with its promotion set to `kind`, as when a promotion choice is made after the
  // pawn has arrived; false (nothing changed) when the last move is no pawn reaching its last row
  // without a promotion.
  bool SetLastPromotion(PieceKind kind);

  std::size_t Size() const { return moves.size(); }
  bool Empty() const { return moves.empty(); }
  const CRecordedMove &Move(std::size_t index) const { return moves[index]; }
  // The move as written ("Nf3", "exd8=Q+").
  const std::string &Written(std::size_t index) const { return written[index]; }
  // The side that played the move.
  Side Mover(std::size_t index) const;
  // The number a move carries in the list: 1 for the first pair, counting from the first move
  // whichever side made it.
  int MoveNumber(std::size_t index) const;
  // "12. Nf3" or "12... Nc6".
  std::string Numbered(std::size_t index) const;

  // Whether the record starts from the standard starting position.
  bool FromStandardStart() const { return standardStart; }
  const std::string &StartFen() const { return startFen; }
  Side StartSide() const { return startSide; }
  // Puts the position after the first `count` moves on `board` (pieces at rest, board screen
  // places kept) and returns its side to move.
  Side PositionAfter(std::size_t count, CChessBoard &board) const;
  // The latest position.
  const CChessBoard &Latest() const { return *latest; }
  Side LatestSide() const { return latestSide; }
  // "1-0", "0-1" when the latest position's side to move is beaten by the game's rule, else "*".
  std::string Result() const;

private:
  // Starts afresh from the position on `start`.
  void Reset(Side side);

  std::string startFen;
  Side startSide = White;
  bool standardStart = true;
  std::vector<CRecordedMove> moves;
  std::vector<std::string> written;
  std::unique_ptr<CChessBoard> start;
  std::unique_ptr<CChessBoard> latest;
  Side latestSide = White;
};
