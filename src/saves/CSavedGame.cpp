#include "saves/CSavedGame.h"

#include "platform/WritableFolder.h"
#include "players/CPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/ChessTypes.h"
#include "rules/PlayablePosition.h"
#include "saves/SaveFileCalls.h"

#include <cstring>
#include <memory>

// The file's layout and its reading and writing; the saves list is in CSavedGameList.cpp, saving and
// recovery in CSavedGameSave.cpp.

const char *const CSavedGame::kSavesFolder = "Saves";
const char *const CSavedGame::kSavesListPath = "Saves/SavesList.csl";

using savefile::Fail;

namespace {

// Offsets of the fixed part and of a record's fields.
constexpr size_t kWhiteNameAt = 0, kWhiteTypeAt = 32, kBlackNameAt = 36, kBlackTypeAt = 68;
constexpr size_t kMatchKindAt = 72, kArenaKindAt = 73, kTurnAt = 77;
constexpr size_t kRowAt = 0, kColumnAt = 4, kSideAt = 8, kKindAt = 9, kNeverMovedAt = 13;

// A file never needs to be read further than one record past a full board: a 65th record can only
// repeat a square or lie off the board, and either refuses the file.
constexpr size_t kMaxRecordsRead = kSquareCount + 1;
constexpr size_t kMaxFileBytes = CSavedGame::kFixedPartSize + kMaxRecordsRead * CSavedGame::kRecordSize;

void Put8(std::vector<uint8_t> &out, uint8_t value) { out.push_back(value); }

void Put32(std::vector<uint8_t> &out, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>(bits >> shift));
}

void PutName(std::vector<uint8_t> &out, const char (&name)[CSavedGame::kNameFieldSize]) {
  out.insert(out.end(), name, name + CSavedGame::kNameFieldSize);
}

int32_t Get32(const uint8_t *at) {
  const uint32_t bits = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                        static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
  return static_cast<int32_t>(bits);
}

// At most 31 characters of `text`, read no further than `limit` bytes and stopping at a zero; the
// rest of the field is zero.
void CopyName(char (&field)[CSavedGame::kNameFieldSize], const char *text, size_t limit) {
  std::memset(field, 0, sizeof field);
  if (!text) return;
  for (size_t i = 0; i < limit && i < CSavedGame::kNameFieldSize - 1 && text[i] != '\0'; ++i)
    field[i] = text[i];
}

bool IsPlayerType(int32_t type) { return type >= Human && type <= Grandmaster; }
bool IsZeroOrOne(int32_t value) { return value == 0 || value == 1; }
bool IsPieceKind(int32_t kind) { return kind >= King && kind <= Pawn; }

} // namespace

CSavedGame CSavedGame::FromMatch(const CChessBoard &board, const CPlayer &white, const CPlayer &black,
                                 uint8_t isTournament, int32_t arenaKind, uint8_t turn) {
  CSavedGame game =
      FromMatch(board, nullptr, white.playerType, nullptr, black.playerType, isTournament, arenaKind, turn);
  CopyName(game.whiteName, white.name, sizeof white.name);
  CopyName(game.blackName, black.name, sizeof black.name);
  return game;
}

CSavedGame CSavedGame::FromMatch(const CChessBoard &board, const char *whiteName, int32_t whiteType,
                                 const char *blackName, int32_t blackType, uint8_t isTournament,
                                 int32_t arenaKind, uint8_t turn) {
  CSavedGame game;
  CopyName(game.whiteName, whiteName, kNameFieldSize);
  game.whiteType = whiteType;
  CopyName(game.blackName, blackName, kNameFieldSize);
  game.blackType = blackType;
  game.isTournament = isTournament;
  game.arenaKind = arenaKind;
  game.turn = turn;
  for (int32_t row = 0; row < kBoardSize; ++row) {
    for (int32_t column = 0; column < kBoardSize; ++column) {
      const CPiece *piece = board.PieceAt(row, column);
      if (!piece) continue;
      PieceRecord record;
      record.row = row;
      record.column = column;
      record.side = static_cast<uint8_t>(piece->side);
      record.kind = piece->kind;
      // The rules read any value but 1 as "has moved".
      record.neverMoved = piece->neverMoved == 1 ? 1 : 0;
      game.pieces.push_back(record);
    }
  }
  return game;
}

void CSavedGame::PlaceOnto(CChessBoard &board) const {
  board.RemoveAllPieces();
  for (CBoardSquare &square : board.squares)
    square.marked = 0;
  board.passedPawnRow = kNoSquare;
  board.passedPawnCol = kNoSquare;
  for (const PieceRecord &record : pieces) {
    if (!IsOnBoardSquare(record.row, record.column) || !IsPieceKind(record.kind) ||
        !IsZeroOrOne(record.side) || board.PieceAt(record.row, record.column))
      continue;
    std::unique_ptr<CPiece> piece = CreatePiece(static_cast<PieceKind>(record.kind));
    piece->side = record.side != 0 ? Black : White;
    piece->neverMoved = record.neverMoved == 1 ? 1 : 0;
    piece->direction = record.side != 0 ? kTowardRow7 : kTowardRow0;
    piece->row = record.row;
    piece->column = record.column;
    board.PlacePiece(record.row, record.column, piece.release());
  }
}

std::vector<uint8_t> CSavedGame::ToBytes() const {
  std::vector<uint8_t> out;
  out.reserve(kFixedPartSize + pieces.size() * kRecordSize);
  PutName(out, whiteName);
  Put32(out, whiteType);
  PutName(out, blackName);
  Put32(out, blackType);
  Put8(out, isTournament);
  Put32(out, arenaKind);
  Put8(out, turn);
  for (const PieceRecord &record : pieces) {
    Put32(out, record.row);
    Put32(out, record.column);
    Put8(out, record.side);
    Put32(out, record.kind);
    Put8(out, record.neverMoved);
  }
  return out;
}

bool CSavedGame::FromBytes(const uint8_t *data, size_t size, CSavedGame &game, std::string *reason) {
  if (!data || size < kFixedPartSize) return Fail(reason, "the file is too short");
  CSavedGame read;
  CopyName(read.whiteName, reinterpret_cast<const char *>(data + kWhiteNameAt), kNameFieldSize);
  read.whiteType = Get32(data + kWhiteTypeAt);
  CopyName(read.blackName, reinterpret_cast<const char *>(data + kBlackNameAt), kNameFieldSize);
  read.blackType = Get32(data + kBlackTypeAt);
  read.isTournament = data[kMatchKindAt];
  read.arenaKind = Get32(data + kArenaKindAt);
  read.turn = data[kTurnAt];
  if (!IsPlayerType(read.whiteType)) return Fail(reason, "White's player type is not valid");
  if (!IsPlayerType(read.blackType)) return Fail(reason, "Black's player type is not valid");
  if (!IsZeroOrOne(read.isTournament)) return Fail(reason, "the match kind is not valid");
  if (!IsZeroOrOne(read.turn)) return Fail(reason, "the side to move is not valid");

  // Whole records only: a record cut short at the end is not read. Every record takes a square of
  // its own, so the loop ends within 65 records however long the data is.
  PieceRecord bySquare[kSquareCount];
  bool taken[kSquareCount] = {};
  std::vector<SPlacedPiece> placed;
  for (size_t at = kFixedPartSize; size - at >= kRecordSize; at += kRecordSize) {
    PieceRecord record;
    record.row = Get32(data + at + kRowAt);
    record.column = Get32(data + at + kColumnAt);
    record.side = data[at + kSideAt];
    record.kind = Get32(data + at + kKindAt);
    record.neverMoved = data[at + kNeverMovedAt];
    if (!IsOnBoardSquare(record.row, record.column)) return Fail(reason, "a piece stands off the board");
    if (!IsPieceKind(record.kind)) return Fail(reason, "a piece is of no known kind");
    if (!IsZeroOrOne(record.side)) return Fail(reason, "a piece belongs to neither side");
    if (!IsZeroOrOne(record.neverMoved)) return Fail(reason, "a piece's moved mark is not valid");
    const int index = SquareIndex(record.row, record.column);
    if (taken[index]) return Fail(reason, "two pieces stand on one square");
    taken[index] = true;
    bySquare[index] = record;
    placed.push_back(
        {record.row, record.column, record.side != 0 ? Black : White, static_cast<PieceKind>(record.kind)});
  }
  // No match of this game could have written a position such as two kings of a side or a pawn on
  // its own back row; played on, it would go wrong (a king taken, a winner declared).
  if (!IsPlayablePosition(placed, read.turn == 0 ? White : Black, reason)) return false;

  // Kept row-major whatever order the file gave.
  for (int index = 0; index < kSquareCount; ++index)
    if (taken[index]) read.pieces.push_back(bySquare[index]);
  game = std::move(read);
  return true;
}

bool CSavedGame::Load(const std::string &saveName, CSavedGame &game, std::string *reason) {
  if (!IsValidSaveName(saveName)) return Fail(reason, "that is not a save name");
  return ReadFile(WritablePath(kSavesFolder) + "/" + saveName, game, reason);
}

bool CSavedGame::ReadFile(const std::string &path, CSavedGame &game, std::string *reason) {
  int fd = -1;
  switch (savefile::OpenRegularForReading(path, fd)) {
  case savefile::OpenResult::Opened:
    break;
  case savefile::OpenResult::Missing:
    return Fail(reason, "there is no such saved game");
  case savefile::OpenResult::NotAFile:
    return Fail(reason, "that is not a saved-game file");
  case savefile::OpenResult::Failed:
    return Fail(reason, "the saved game cannot be opened");
  }
  savefile::CFileHandle handle(fd);
  std::vector<uint8_t> bytes(kMaxFileBytes);
  const ssize_t got = savefile::ReadUpTo(handle.Get(), bytes.data(), bytes.size());
  if (got < 0) return Fail(reason, "the saved game cannot be read");
  bytes.resize(static_cast<size_t>(got));
  return FromBytes(bytes.data(), bytes.size(), game, reason);
}
