/*
 * Keeps the move record in step with the match, passes each frame's input to the move list and the
 * review, and writes or reads the record beside a saved game. Follow and NoteMove both settle a
 * pending promotion before anything else uses the record, and NoteMove and a successful LoadBeside
 * both end any review.
 */
#include "match/CMatchRecorder.h"

#include "players/CPlayer.h"
#include "record/CPgnReader.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "saves/CRecordFile.h"
#include "scene/CArena.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

// The list starts hidden, and review.Start makes any Alt chord already held count as no press;
// loaded is emptied because this record came from no file.
void CMatchRecorder::Begin(CDirectGraphics8 *graphics, bool standard, const CChessBoard &board, Side side) {
  if (standard) {
    record.StartFromStandard();
  } else {
    record.StartFrom(board, side);
  }
  loaded = CPgnReader::SResult();
  list.Load(graphics);
  review.Start();
}

void CMatchRecorder::End() {
  record.StartFromStandard();
  loaded = CPgnReader::SResult();
  list.Release();
  review.Start();
}

// A promotion is settled when the last move has none yet, the record's latest position still has a
// pawn on that move's target square, and the live board now has a non-pawn of the same side there.
// For example, a pawn moves to e8 and a queen later appears on e8, so Queen is written into that
// move.
void CMatchRecorder::SettlePromotion(const CChessBoard &present) {
  if (record.Empty()) return;
  const CRecordedMove &last = record.Move(record.Size() - 1);
  if (last.promotion != CRecordedMove::kNoPromotion) return;
  const CPiece *waiting = record.Latest().PieceAt(last.toRow, last.toCol);
  const CPiece *now = present.PieceAt(last.toRow, last.toCol);
  if (!waiting || waiting->kind != Pawn || !now || now->kind == Pawn || now->side != waiting->side) return;
  record.SetLastPromotion(now->kind);
}

void CMatchRecorder::Follow(const CKeyboard *keyboard, const CMouse *mouse, const CChessBoard &present) {
  SettlePromotion(present);
  list.FollowKey(keyboard);
  review.Update(keyboard, mouse, list, record, present);
}

CChessBoard &CMatchRecorder::BoardToDraw(CChessBoard &present) {
  return review.Reviewing() ? review.Board() : present;
}

// A reviewed position keeps only its own last-move marks; every other mark of the present stays at
// its default.
SBoardMarks CMatchRecorder::MarksToDraw(const SBoardMarks &present) const {
  if (!review.Reviewing()) return present;
  SBoardMarks shown;
  shown.lastMove = review.Marks();
  return shown;
}

void CMatchRecorder::DrawList(const CChessBoard &present) { list.Draw(present, record, review.ShownMove()); }

void CMatchRecorder::NoteMove(const CChessBoard &after, Side mover, int32_t fromRow, int32_t fromCol,
                              int32_t toRow, int32_t toCol) {
  review.ReturnToPresent();
  // Settling against `after` writes a promotion from the previous move before this move is
  // appended, because after that the previous move is no longer last.
  SettlePromotion(after);
  // Add is tried only when the record expects this side to move. If it fails, or its result
  // differs from `after`, the record restarts from `after` with the opponent to move and loses its
  // earlier moves.
  const bool added =
      record.LatestSide() == mover && record.Add(CRecordedMove(fromRow, fromCol, toRow, toCol));
  if (!added || !SamePlacement(record.Latest(), after)) record.StartFrom(after, Opponent(mover));
}

// The record fills the board and gives the side to move; count is clamped only afterwards. A count
// of 3 marks move index 2 and sets recordLength 3.
CPositionSnapshot CMatchRecorder::PositionAfter(std::size_t count) const {
  CChessBoard board;
  const Side side = record.PositionAfter(count, board);
  CPositionSnapshot position = CPositionSnapshot::Capture(board, side == White ? 0 : 1);
  count = std::min(count, record.Size());
  if (count > 0) {
    const CRecordedMove &move = record.Move(count - 1);
    position.lastMove.Set(move.fromRow, move.fromCol, move.toRow, move.toCol);
  }
  position.recordLength = static_cast<uint32_t>(count);
  return position;
}

// Counts run from Size - most to Size - 1, so the latest position is left out. With 10 moves and
// most 4, these are the positions after 6, 7, 8 and 9 moves; with most 0 there are none.
std::vector<CPositionSnapshot> CMatchRecorder::EarlierPositions(std::size_t most) const {
  std::vector<CPositionSnapshot> positions;
  for (std::size_t count = record.Size() > most ? record.Size() - most : 0; count < record.Size(); ++count)
    positions.push_back(PositionAfter(count));
  return positions;
}

namespace {

std::string LevelName(int32_t type) {
  switch (type) {
  case Human:
    return "";
  case Initiate:
    return "Initiate";
  case Disciple:
    return "Disciple";
  case Champion:
    return "Champion";
  case Grandmaster:
    return "Grandmaster";
  default:
    return "Level " + std::to_string(type);
  }
}

std::string SceneName(int32_t arenaKind) {
  switch (arenaKind) {
  case kMistMountainArena:
    return "Mist Mountain";
  case kDungeonArena:
    return "Dungeon";
  default:
    return "River Of Life";
  }
}

} // namespace

// In a tournament the arena kind also serves as the stage: kind N gives Event "Tournament, stage
// N" and Round "N". Two Player needs both players human.
SPgnTags CMatchRecorder::TagsFor(const CPlayer &white, const CPlayer &black, uint8_t tournament,
                                 int32_t arenaKind, const std::string &date) {
  SPgnTags tags;
  if (tournament) {
    tags.event = "Tournament, stage " + std::to_string(arenaKind);
    tags.round = std::to_string(arenaKind);
  } else {
    tags.event = white.playerType == Human && black.playerType == Human ? "Two Player" : "Free Play";
    tags.round = "-";
  }
  tags.site = SceneName(arenaKind);
  tags.date = date;
  tags.white = white.name;
  tags.black = black.name;
  tags.whiteLevel = LevelName(white.playerType);
  tags.blackLevel = LevelName(black.playerType);
  return tags;
}

std::string CMatchRecorder::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return "????.??.??";
  char text[32];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

std::string CMatchRecorder::SaveCheck(const std::vector<uint8_t> &savedBytes) {
  uint64_t hash = 14695981039346656037ull; // FNV-1a, 64 bits
  for (const uint8_t byte : savedBytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool CMatchRecorder::SaveBeside(const std::string &saveName, SPgnTags tags,
                                const std::vector<uint8_t> &savedBytes, std::string *reason) const {
  tags.more.emplace_back("SaveCheck", SaveCheck(savedBytes));
  return CRecordFile::Save(saveName, CPgnWriter::Write(tags, record), reason);
}

bool CMatchRecorder::LoadBeside(const std::string &saveName, const std::vector<uint8_t> &savedBytes,
                                const CChessBoard &board, Side side, std::string *why) {
  std::string text;
  if (!CRecordFile::Load(saveName, text, why)) return false;
  // The file is read into a record of its own, so every failure below leaves the match's record
  // and loaded tags as they were.
  CMoveRecord read;
  CPgnReader::SResult result;
  if (!CPgnReader::Read(text, read, result)) {
    if (why) *why = result.why;
    return false;
  }
  const auto check = result.tags.find("SaveCheck");
  if (check == result.tags.end() || check->second != SaveCheck(savedBytes)) {
    if (why) *why = "it was saved with another game";
    return false;
  }
  if (read.LatestSide() != side || !SamePlacement(read.Latest(), board)) {
    if (why) *why = "its last position is not the saved one";
    return false;
  }
  record = std::move(read);
  loaded = std::move(result);
  review.Start();
  return true;
}

// A review showing a position at or past the new end goes back to the present. If it is showing 8
// moves, TrimTo(5) ends it, and so does showing 5.
void CMatchRecorder::TrimTo(std::size_t count) {
  record.Trim(count);
  if (review.Reviewing() && review.ShownCount() >= record.Size()) review.ReturnToPresent();
}
