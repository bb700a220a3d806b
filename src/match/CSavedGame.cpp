#include "match/CSavedGame.h"

#include "platform/WritableFolder.h"
#include "players/CPlayer.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/ChessTypes.h"
#include "rules/PlayablePosition.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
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

// The most of the saves list ever read, from its end: 64 KB holds four thousand names of 14
// letters, more than any player makes.
constexpr off_t kMostListBytesRead = 64 * 1024;

// Suffix of the name a save is written under before it replaces the old one. It holds a dot, which
// no save name does, so it never stands for a save.
const char *const kTemporarySuffix = ".saving";

bool Fail(std::string *reason, const std::string &text) {
  if (reason) *reason = text;
  return false;
}

// --- System calls of a save ----------------------------------------------------------------------
// Every system call that saving or recovering makes goes through these, so that a test can fail it
// or end the process right before it.
CSavedGame::FileCallHook fileCallHook = nullptr;

bool Refused(const char *call) {
  const int error = fileCallHook ? fileCallHook(call) : 0;
  if (error != 0) errno = error;
  return error != 0;
}

int OpenFile(const char *path, int flags, mode_t mode = 0) {
  return Refused("open") ? -1 : open(path, flags, mode);
}
int CloseFile(int fd) {
  const bool refused = Refused("close");
  const int error = errno;
  const int result = close(fd); // closed either way, so no handle is ever left open
  if (!refused) return result;
  errno = error;
  return -1;
}
ssize_t WriteFile(int fd, const void *data, size_t size) {
  return Refused("write") ? -1 : write(fd, data, size);
}
ssize_t ReadAt(int fd, void *data, size_t size, off_t at) {
  return Refused("pread") ? -1 : pread(fd, data, size, at);
}
int SyncFile(int fd) { return Refused("fsync") ? -1 : fsync(fd); }
int StatusOf(int fd, struct stat *status) { return Refused("fstat") ? -1 : fstat(fd, status); }
int StatusOfPath(const char *path, struct stat *status) {
  return Refused("lstat") ? -1 : lstat(path, status);
}
int TruncateFile(int fd, off_t size) { return Refused("ftruncate") ? -1 : ftruncate(fd, size); }
int RenameFile(const char *from, const char *to) { return Refused("rename") ? -1 : rename(from, to); }
int RemoveFile(const char *path) { return Refused("unlink") ? -1 : unlink(path); }

// A short reason for a failed step, from the system's error: "the disk is full" whatever the step,
// else what went wrong with `what` ("the saves list is a link").
std::string WhyFailed(int error, const std::string &what) {
  switch (error) {
  case ENOSPC:
  case EDQUOT:
    return "the disk is full";
  case EFBIG:
    return "the file size limit is reached";
  case EROFS:
    return "the disk is read-only";
  case EIO:
    return "the disk reported an error";
  case EACCES:
  case EPERM:
    return what + " may not be written";
  case ELOOP:
    return what + " is a link";
  case EISDIR:
    return what + " is a folder";
  default:
    return what + " cannot be written";
  }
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
    if (fd_ >= 0) CloseFile(fd_);
  }
  CFileHandle(const CFileHandle &) = delete;
  CFileHandle &operator=(const CFileHandle &) = delete;
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes now, reporting whether everything written reached the file system.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || CloseFile(fd) == 0;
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
    const ssize_t put = WriteFile(fd, bytes, size);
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
  CFileHandle handle(OpenFile(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.IsOpen()) SyncFile(handle.Get());
}

// Writes `bytes` as `temporary`, complete and synced. A regular file left there by a save that never
// finished is replaced; anything else under that name (a link, a folder, a pipe) refuses the save.
// On failure nothing made here is left behind.
bool WriteTemporaryFile(const std::string &temporary, const std::vector<uint8_t> &bytes,
                        std::string *reason) {
  struct stat old;
  if (StatusOfPath(temporary.c_str(), &old) == 0 && S_ISREG(old.st_mode)) RemoveFile(temporary.c_str());
  // Made here or not at all: never written through a link or into a pipe or device.
  CFileHandle handle(OpenFile(
      temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644));
  if (!handle.IsOpen()) {
    if (errno == EEXIST) return Fail(reason, "something in the Saves folder is in the way");
    return Fail(reason, WhyFailed(errno, "the Saves folder"));
  }
  bool written = WriteAll(handle.Get(), bytes.data(), bytes.size()) && SyncFile(handle.Get()) == 0;
  int error = errno;
  if (!handle.Close() && written) {
    written = false;
    error = errno;
  }
  if (written) return true;
  RemoveFile(temporary.c_str());
  return Fail(reason, WhyFailed(error, "the saved game"));
}

// The saves list opened for appending one name, and able to take the name back: a save appends the
// name before its file is put in place, and takes the name back when that step fails, so the list
// only ever names what was saved (a save ended half way is finished or cleared away by
// RecoverUnfinishedSaves).
class CSavesListAppender {
public:
  // Opens (creating when there is none) and checks the list: it must be a regular file, not a link
  // (which would make every save write wherever it leads), and its last byte must be readable. False
  // with a reason when the list cannot take a name; a list made here is removed again.
  bool Open(std::string *reason) {
    const std::string path = WritablePath(CSavedGame::kSavesListPath);
    constexpr int kFlags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    handle_ = OpenFile(path.c_str(), kFlags);
    if (handle_ < 0 && errno == ENOENT) {
      // O_EXCL also refuses a link that leads nowhere.
      handle_ = OpenFile(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
      created_ = handle_ >= 0;
    }
    if (handle_ < 0) {
      if (errno == EEXIST || errno == ELOOP) return Fail(reason, "the saves list is a link");
      if (errno == ENXIO) return Fail(reason, "the saves list is not a file");
      return Fail(reason, WhyFailed(errno, "the saves list"));
    }
    struct stat status;
    if (StatusOf(handle_, &status) != 0) return Abandon(reason, WhyFailed(errno, "the saves list"));
    if (!S_ISREG(status.st_mode)) return Abandon(reason, "the saves list is not a file");
    oldSize_ = status.st_size;
    if (oldSize_ > 0) {
      char last = '\n';
      if (ReadAt(handle_, &last, 1, oldSize_ - 1) != 1)
        return Abandon(reason, WhyFailed(errno, "the saves list"));
      needsBreak_ = last != '\n' && last != '\r';
    }
    return true;
  }

  // Appends "name CR LF"; a list whose last line lacks its break (edited by hand) gets one first, so
  // the new name is a line of its own. A write that fails part way is taken back.
  bool Append(const std::string &name, std::string *reason) {
    std::string line = needsBreak_ ? "\r\n" : "";
    line += name;
    line += "\r\n";
    if (WriteAll(handle_, line.data(), line.size()) && SyncFile(handle_) == 0) return true;
    const int error = errno;
    TakeBack();
    return Fail(reason, WhyFailed(error, "the saves list"));
  }

  // Leaves the list as it was before Open (a list made by Open is removed).
  void TakeBack() {
    if (handle_ < 0) return;
    if (created_) {
      RemoveFile(WritablePath(CSavedGame::kSavesListPath).c_str());
    } else if (TruncateFile(handle_, oldSize_) == 0) {
      SyncFile(handle_);
    }
  }

  // Closes the list, reporting whether everything written reached the file system.
  bool Close() {
    const int fd = handle_;
    handle_ = -1;
    return fd < 0 || CloseFile(fd) == 0;
  }

  ~CSavesListAppender() {
    if (handle_ >= 0) CloseFile(handle_);
  }

private:
  bool Abandon(std::string *reason, const std::string &why) {
    if (created_) RemoveFile(WritablePath(CSavedGame::kSavesListPath).c_str());
    CloseFile(handle_);
    handle_ = -1;
    return Fail(reason, why);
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
  // The first line is taken as already spoiled (it began before the part that is read).
  void SkipFirstLine() {
    usable = false;
    line.clear();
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

// The Saves folder may be a link (to keep saves on another disk, say) only when the link and the
// folder it leads to are both the player's own: a link planted by anyone else is not followed.
bool IsUsableSavesFolder(const std::string &folder, std::string *reason) {
  struct stat status;
  if (StatusOfPath(folder.c_str(), &status) != 0) return Fail(reason, "there is no Saves folder");
  if (S_ISDIR(status.st_mode)) return true;
  if (!S_ISLNK(status.st_mode)) return Fail(reason, "there is no Saves folder");
  const uid_t user = geteuid();
  if (status.st_uid != user) return Fail(reason, "the Saves folder is a link that is not yours");
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return Fail(reason, "there is no Saves folder");
  if (status.st_uid != user) return Fail(reason, "the Saves folder leads to a folder that is not yours");
  return true;
}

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
  if (!IsPlayablePosition(placed, reason)) return false;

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
  const std::string savesFolder = WritablePath(kSavesFolder);
  if (!IsUsableSavesFolder(savesFolder, reason)) return false;
  const std::string target = savesFolder + "/" + saveName;
  const std::string temporary = target + kTemporarySuffix;
  // Every step that can fail comes before the older save is replaced, and undoes what came before
  // it: a failed save leaves Saves/ exactly as it was. A save cut off at any step (the process
  // killed, the machine stopped) leaves at most a temporary file, which RecoverUnfinishedSaves
  // finishes (when its name is already listed) or removes.
  CSavesListAppender list;
  if (!list.Open(reason)) return false;
  if (!WriteTemporaryFile(temporary, bytes, reason)) {
    list.TakeBack();
    return false;
  }
  if (!list.Append(saveName, reason)) {
    RemoveFile(temporary.c_str());
    return false;
  }
  if (RenameFile(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    list.TakeBack();
    RemoveFile(temporary.c_str());
    return Fail(reason, WhyFailed(error, "the saved game"));
  }
  SyncFolder(savesFolder.c_str());
  // The file is in place and the name is listed; a late error on closing the list changes neither.
  list.Close();
  return true;
}

void CSavedGame::RecoverUnfinishedSaves() {
  const std::string savesFolder = WritablePath(kSavesFolder);
  if (!IsUsableSavesFolder(savesFolder, nullptr)) return; // nothing a save here could have left
  std::vector<std::string> unfinished;
  if (DIR *folder = opendir(savesFolder.c_str())) {
    const size_t suffixLength = std::strlen(kTemporarySuffix);
    while (const dirent *entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() > suffixLength &&
          name.compare(name.size() - suffixLength, suffixLength, kTemporarySuffix) == 0)
        unfinished.push_back(name.substr(0, name.size() - suffixLength));
    }
    closedir(folder);
  }
  if (unfinished.empty()) return;
  const std::vector<std::string> listed = ReadSavesList();
  bool renamed = false;
  for (const std::string &name : unfinished) {
    const std::string temporary = savesFolder + "/" + name + kTemporarySuffix;
    struct stat status;
    // Only what a save leaves is touched: a regular file (or a link, of which only the link goes).
    if (StatusOfPath(temporary.c_str(), &status) != 0 ||
        !(S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
      continue;
    // A listed name with no file of its own was cut off between listing the name and the rename:
    // the game was written and synced before the name was listed, so it is complete and finishing
    // it is what the player asked for. Where an older save still stands, it stays (the newer game
    // may have been cut off before it was whole). Anything else is litter.
    const std::string target = savesFolder + "/" + name;
    struct stat existing;
    CSavedGame game;
    const bool finish = S_ISREG(status.st_mode) && IsValidSaveName(name) &&
                        std::find(listed.begin(), listed.end(), name) != listed.end() &&
                        StatusOfPath(target.c_str(), &existing) != 0 && errno == ENOENT &&
                        ReadFile(temporary, game);
    if (finish && RenameFile(temporary.c_str(), target.c_str()) == 0) {
      renamed = true;
      continue;
    }
    RemoveFile(temporary.c_str());
  }
  if (renamed) SyncFolder(savesFolder.c_str());
}

void CSavedGame::SetFileCallHookForTests(FileCallHook hook) { fileCallHook = hook; }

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
  struct stat status;
  if (fstat(handle.Get(), &status) != 0 || status.st_size <= 0) return reader.Finish();
  // Only the newest part of a list longer than any real one is read: the rest is never looked at,
  // so even a list of gigabytes costs no more than a short one. A line cut by the start of what is
  // read is dropped.
  off_t at = status.st_size > kMostListBytesRead ? status.st_size - kMostListBytesRead : 0;
  if (at > 0) {
    uint8_t before = 0;
    if (pread(handle.Get(), &before, 1, at - 1) != 1) return reader.Finish();
    if (before != '\r' && before != '\n') reader.SkipFirstLine();
  }
  uint8_t buffer[4096];
  while (at < status.st_size) {
    const size_t wanted = static_cast<size_t>(std::min<off_t>(sizeof buffer, status.st_size - at));
    const ssize_t got = pread(handle.Get(), buffer, wanted, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    reader.Feed(buffer, static_cast<size_t>(got));
    at += got;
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
