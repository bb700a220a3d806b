/*
 * Keeps a match as a start board with its side and FEN, the moves with their written text at
 * matching indexes, and a latest board whose side is kept in step as each move is played on it.
 * Reset copies the start into latest; Trim and SetLastPromotion rebuild latest by replaying moves
 * from the start.
 */
#include "record/CMoveRecord.h"

#include "rules/CChessBoard.h"
#include "rules/CNotation.h"
#include "rules/CheckRules.h"
#include "rules/Fen.h"
#include "rules/PlayablePosition.h"

#include <cstddef>

CMoveRecord::CMoveRecord() : start(std::make_unique<CChessBoard>()), latest(std::make_unique<CChessBoard>()) {
  StartFromStandard();
}

// Defined here, where CChessBoard is a complete type, because destroying the unique_ptr members
// needs it.
CMoveRecord::~CMoveRecord() = default;
CMoveRecord::CMoveRecord(CMoveRecord &&) noexcept = default;
CMoveRecord &CMoveRecord::operator=(CMoveRecord &&) noexcept = default;

void CMoveRecord::Reset(Side side) {
  startSide = side;
  startFen = ToFen(*start, side);
  // Compared as text, so a loaded position equal to the standard one also counts as a standard
  // start.
  standardStart = startFen == kStartFen;
  moves.clear();
  written.clear();
  CopyPosition(*start, *latest);
  latestSide = side;
}

void CMoveRecord::StartFromStandard() {
  Side side = White;
  ParseFen(kStartFen, *start, side);
  Reset(White);
}

void CMoveRecord::StartFrom(const CChessBoard &board, Side side) {
  CopyPosition(board, *start);
  Reset(side);
}

bool CMoveRecord::StartFromFen(const std::string &fen, std::string *why) {
  CChessBoard board;
  Side side = White;
  if (!ParseFen(fen, board, side, why)) return false;
  if (!IsPlayablePosition(board, side, why)) return false;
  CopyPosition(board, *start);
  Reset(side);
  return true;
}

bool CMoveRecord::Add(const CRecordedMove &move) {
  if (moves.size() >= kMaxMoves) return false;
  std::string text = CNotation::Write(*latest, latestSide, move);
  // The notation has to be written from the position before the move, so it comes first; on an
  // empty text or a refused Play, nothing is pushed.
  if (text.empty() || !move.Play(*latest, latestSide)) return false;
  moves.push_back(move);
  written.push_back(std::move(text));
  latestSide = Opponent(latestSide);
  return true;
}

bool CMoveRecord::AddWritten(const std::string &text, std::string *why) {
  CRecordedMove move;
  if (!CNotation::Read(*latest, latestSide, text, move, why)) return false;
  if (Add(move)) return true;
  // Add gives no reason, so one is chosen here from the record's size.
  if (why) *why = moves.size() >= kMaxMoves ? "too many moves" : "no such move";
  return false;
}

void CMoveRecord::Trim(std::size_t count) {
  if (count >= moves.size()) return;
  std::vector<CRecordedMove> kept(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(count));
  // Replays the first count moves from the start board onto latest, rather than undoing the
  // dropped ones.
  latestSide = PositionAfter(count, *latest);
  moves = std::move(kept);
  written.resize(count);
}

bool CMoveRecord::SetLastPromotion(PieceKind kind) {
  if (moves.empty() || moves.back().promotion != CRecordedMove::kNoPromotion) return false;
  CRecordedMove promoted = moves.back();
  promoted.promotion = static_cast<int8_t>(kind);
  CChessBoard before;
  const Side side = PositionAfter(moves.size() - 1, before);
  // The promoted move is checked against the position before the last move, so a bad kind changes
  // nothing.
  if (!promoted.ReachesLastRow(before) || CNotation::Write(before, side, promoted).empty()) return false;
  Trim(moves.size() - 1);
  return Add(promoted);
}

Side CMoveRecord::Mover(std::size_t index) const { return index % 2 == 0 ? startSide : Opponent(startSide); }

int CMoveRecord::MoveNumber(std::size_t index) const {
  // With Black first, one ply is added so that White's moves open each number: index 0 is 1...,
  // index 1 is 2. and index 2 is 2....
  const std::size_t plies = index + (startSide == Black ? 1 : 0);
  return static_cast<int>(plies / 2 + 1);
}

std::string CMoveRecord::Numbered(std::size_t index) const {
  return std::to_string(MoveNumber(index)) + (Mover(index) == White ? ". " : "... ") + written[index];
}

Side CMoveRecord::PositionAfter(std::size_t count, CChessBoard &board) const {
  Side side = startSide;
  CopyPosition(*start, board);
  // Stops at the record's length, so a count past it gives the latest position.
  for (std::size_t i = 0; i < count && i < moves.size(); ++i) {
    moves[i].Play(board, side);
    side = Opponent(side);
  }
  return side;
}

std::string CMoveRecord::Result() const {
  CChessBoard board;
  CopyPosition(*latest, board);
  // A side to move with no escape has lost, so the other side wins; any other position reads as
  // unfinished.
  if (!HasNoEscape(board, latestSide)) return "*";
  return latestSide == White ? "0-1" : "1-0";
}
