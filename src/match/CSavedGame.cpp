#include "match/CSavedGame.h"

#include "platform/WritableFolder.h"
#include "players/CPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/ChessTypes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

const char *const CSavedGame::kSavesFolder = "Saves";
const char *const CSavedGame::kSavesListPath = "Saves/SavesList.csl";

namespace {

// Offsets of the fixed part and of a record's fields.
constexpr size_t kWhiteNameAt = 0, kWhiteTypeAt = 32, kBlackNameAt = 36, kBlackTypeAt = 68;
constexpr size_t kMatchKindAt = 72, kArenaKindAt = 73, kTurnAt = 77;
constexpr size_t kRowAt = 0, kColumnAt = 4, kSideAt = 8, kKindAt = 9, kNeverMovedAt = 13;

// A file never needs to be read further than one record past a full board: a 65th record can only
// repeat a square or lie off the board, and either refuses the file.
constexpr size_t kMaxRecordsRead = kSquareCount + 1;
constexpr size_t kMaxFileBytes = CSavedGame::kFixedPartSize + kMaxRecordsRead * CSavedGame::kRecordSize;

// Suffix of the name a save is written under before it replaces the old one. It holds a dot, which
// no save name does, so it never stands for a save.
const char *const kTemporarySuffix = ".saving";

bool Fail(std::string *reason, const std::string &text) {
  if (reason) *reason = text;
  return false;
}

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

bool IsPlayerType(int32_t type) { return type >= Human && type <= Champion; }
bool IsZeroOrOne(int32_t value) { return value == 0 || value == 1; }
bool IsPieceKind(int32_t kind) { return kind >= King && kind <= Pawn; }

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A file descriptor closed when it goes out of scope.
class CFileHandle {
public:
  explicit CFileHandle(int fd) : fd_(fd) {}
  ~CFileHandle() {
    if (fd_ >= 0) close(fd_);
  }
  CFileHandle(const CFileHandle &) = delete;
  CFileHandle &operator=(const CFileHandle &) = delete;
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now, reporting whether everything written reached the file system.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || close(fd) == 0;
  }

private:
  int fd_;
};

// Opens a file for reading without ever blocking (a pipe with no writer would), and only when it is
// a regular file; the handle is set only on success.
enum class OpenResult { Opened, Missing, NotAFile, Failed };
OpenResult OpenRegularForReading(const std::string &path, int &fd) {
  fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? OpenResult::Missing : OpenResult::Failed;
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return OpenResult::Opened;
  close(fd);
  fd = -1;
  return OpenResult::NotAFile;
}

// Reads up to `capacity` bytes; returns the count read, or -1 on a read error.
ssize_t ReadUpTo(int fd, uint8_t *buffer, size_t capacity) {
  size_t total = 0;
  while (total < capacity) {
    const ssize_t got = read(fd, buffer + total, capacity - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(total);
}

bool WriteAll(int fd, const void *data, size_t size) {
  const uint8_t *bytes = static_cast<const uint8_t *>(data);
  while (size > 0) {
    const ssize_t put = write(fd, bytes, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (put == 0) return false;
    bytes += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

// Makes a rename in the folder survive a power cut; a folder that cannot be synced is left as is.
void SyncFolder(const char *folder) {
  CFileHandle handle(open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.IsOpen()) fsync(handle.Get());
}

// Writes `bytes` as `temporary`, complete and synced; on failure the temporary file is gone.
bool WriteTemporaryFile(const std::string &temporary, const std::vector<uint8_t> &bytes) {
  // Never write through a link or into a pipe or device that happens to carry the temporary name.
  CFileHandle handle(open(temporary.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                          0644));
  if (!handle.IsOpen()) return false;
  struct stat status;
  if (fstat(handle.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    // Whatever carries the name was there before; only a file made here is removed.
    return false;
  }
  const bool written = WriteAll(handle.Get(), bytes.data(), bytes.size()) && fsync(handle.Get()) == 0;
  if (!handle.Close() || !written) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The saves list opened for appending one name, and able to take the name back: a save appends the
// name before its file is put in place, and takes the name back when that step fails, so the list
// only ever names what was saved.
class CSavesListAppender {
public:
  // Opens (creating when there is none) and checks the list: it must be a regular file whose last
  // byte can be read. False when the list cannot take a name; a list made here is removed again.
  bool Open() {
    handle_ = open(WritablePath(CSavedGame::kSavesListPath).c_str(),
                   O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle_ < 0 && errno == ENOENT) {
      handle_ = open(WritablePath(CSavedGame::kSavesListPath).c_str(),
                     O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
      created_ = handle_ >= 0;
    }
    if (handle_ < 0) return false;
    struct stat status;
    if (fstat(handle_, &status) != 0 || !S_ISREG(status.st_mode)) return Abandon();
    oldSize_ = status.st_size;
    if (oldSize_ > 0) {
      char last = '\n';
      if (pread(handle_, &last, 1, oldSize_ - 1) != 1) return Abandon();
      needsBreak_ = last != '\n' && last != '\r';
    }
    return true;
  }

  // Appends "name CR LF"; a list whose last line lacks its break (edited by hand) gets one first, so
  // the new name is a line of its own. A write that fails part way is taken back.
  bool Append(const std::string &name) {
    std::string line = needsBreak_ ? "\r\n" : "";
    line += name;
    line += "\r\n";
    if (WriteAll(handle_, line.data(), line.size()) && fsync(handle_) == 0) return true;
    TakeBack();
    return false;
  }

  // Leaves the list as it was before Open (a list made by Open is removed).
  void TakeBack() {
    if (handle_ < 0) return;
    if (created_) {
      unlink(WritablePath(CSavedGame::kSavesListPath).c_str());
    } else if (ftruncate(handle_, oldSize_) == 0) {
      fsync(handle_);
    }
  }

  // Closes the list, reporting whether everything written reached the file system.
  bool Close() {
    const int fd = handle_;
    handle_ = -1;
    return fd < 0 || close(fd) == 0;
  }

  ~CSavesListAppender() {
    if (handle_ >= 0) close(handle_);
  }

private:
  bool Abandon() {
    if (created_) unlink(WritablePath(CSavedGame::kSavesListPath).c_str());
    close(handle_);
    handle_ = -1;
    return false;
  }

  int handle_ = -1;
  bool created_ = false;
  bool needsBreak_ = false;
  off_t oldSize_ = 0;
};

// The saves list read line by line from pieces of any size: a line is kept while it can still be a
// save name and dropped as soon as it cannot, so nothing longer than a name is ever held.
class CSavesListReader {
public:
  void Feed(const uint8_t *data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      const char c = static_cast<char>(data[i]);
      if (c == '\r' || c == '\n') {
        EndLine();
      } else if (usable) {
        if (line.size() < CSavedGame::kMaxSaveNameLength && IsAsciiLetterOrDigit(c)) {
          line.push_back(c);
        } else {
          usable = false;
          line.clear();
        }
      }
    }
  }
  std::vector<std::string> Finish() {
    EndLine();
    return std::move(names);
  }

private:
  void EndLine() {
    if (usable && !line.empty()) names.push_back(line);
    line.clear();
    usable = true;
  }

  std::vector<std::string> names;
  std::string line;
  bool usable = true;
};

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
  bool hasKing[2] = {false, false};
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
    if (record.kind == King) hasKing[record.side] = true;
  }
  if (!hasKing[White]) return Fail(reason, "White has no king");
  if (!hasKing[Black]) return Fail(reason, "Black has no king");

  // Kept row-major whatever order the file gave.
  for (int index = 0; index < kSquareCount; ++index)
    if (taken[index]) read.pieces.push_back(bySquare[index]);
  game = std::move(read);
  return true;
}

bool CSavedGame::IsValidSaveName(const std::string &name) {
  if (name.empty() || name.size() > kMaxSaveNameLength) return false;
  for (const char c : name)
    if (!IsAsciiLetterOrDigit(c)) return false;
  return true;
}

bool CSavedGame::Save(const std::string &saveName, std::string *reason) const {
  if (saveName.empty()) return Fail(reason, "no save name was given");
  if (!IsValidSaveName(saveName)) return Fail(reason, "a save name is 1 to 14 letters and digits");
  // A file that would not load back must not replace a good older save.
  const std::vector<uint8_t> bytes = ToBytes();
  CSavedGame check;
  std::string why;
  if (!FromBytes(bytes.data(), bytes.size(), check, &why))
    return Fail(reason, "the game cannot be saved: " + why);
  struct stat folder;
  const std::string savesFolder = WritablePath(kSavesFolder);
  if (stat(savesFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
    return Fail(reason, "there is no Saves folder");
  const std::string target = savesFolder + "/" + saveName;
  const std::string temporary = target + kTemporarySuffix;
  // Every step that can fail comes before the older save is replaced, and undoes what came before
  // it: a failed save leaves Saves/ exactly as it was.
  CSavesListAppender list;
  if (!list.Open()) return Fail(reason, "the saves list cannot be written");
  if (!WriteTemporaryFile(temporary, bytes)) {
    list.TakeBack();
    return Fail(reason, "the saved game cannot be written");
  }
  if (!list.Append(saveName)) {
    unlink(temporary.c_str());
    return Fail(reason, "the saves list cannot be written");
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    list.TakeBack();
    unlink(temporary.c_str());
    return Fail(reason, "the saved game cannot be written");
  }
  SyncFolder(savesFolder.c_str());
  // The file is in place and the name is listed; a late error on closing the list changes neither.
  list.Close();
  return true;
}

bool CSavedGame::Load(const std::string &saveName, CSavedGame &game, std::string *reason) {
  if (!IsValidSaveName(saveName)) return Fail(reason, "that is not a save name");
  return ReadFile(WritablePath(kSavesFolder) + "/" + saveName, game, reason);
}

bool CSavedGame::ReadFile(const std::string &path, CSavedGame &game, std::string *reason) {
  int fd = -1;
  switch (OpenRegularForReading(path, fd)) {
  case OpenResult::Opened:
    break;
  case OpenResult::Missing:
    return Fail(reason, "there is no such saved game");
  case OpenResult::NotAFile:
    return Fail(reason, "that is not a saved-game file");
  case OpenResult::Failed:
    return Fail(reason, "the saved game cannot be opened");
  }
  CFileHandle handle(fd);
  std::vector<uint8_t> bytes(kMaxFileBytes);
  const ssize_t got = ReadUpTo(handle.Get(), bytes.data(), bytes.size());
  if (got < 0) return Fail(reason, "the saved game cannot be read");
  bytes.resize(static_cast<size_t>(got));
  return FromBytes(bytes.data(), bytes.size(), game, reason);
}

std::vector<std::string> CSavedGame::ReadSavesList() {
  CSavesListReader reader;
  int fd = -1;
  if (OpenRegularForReading(WritablePath(kSavesListPath), fd) != OpenResult::Opened) return reader.Finish();
  CFileHandle handle(fd);
  uint8_t buffer[4096];
  for (;;) {
    const ssize_t got = ReadUpTo(handle.Get(), buffer, sizeof buffer);
    if (got <= 0) break;
    reader.Feed(buffer, static_cast<size_t>(got));
    if (static_cast<size_t>(got) < sizeof buffer) break;
  }
  return reader.Finish();
}

std::vector<std::string> CSavedGame::SavesListFromBytes(const uint8_t *data, size_t size) {
  CSavesListReader reader;
  if (data) reader.Feed(data, size);
  return reader.Finish();
}

std::vector<std::string> CSavedGame::ReadSavesListNewestFirst() {
  std::vector<std::string> names = ReadSavesList();
  return std::vector<std::string>(names.rbegin(), names.rend());
}
