#include "app/CSettings.h"

#include "app/DataFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sections: the keys and their values; Parse and Format; the file.

// --- Keys and values -----------------------------------------------------------------------------
constexpr const char *kMouseSpeedKey = "mouse_speed";
constexpr const char *kVolumeKey = "volume";
constexpr const char *kFullScreenKey = "full_screen";
constexpr const char *kWindowWidthKey = "window_width";
constexpr const char *kWindowHeightKey = "window_height";
constexpr const char *kTimeControlKey = "time_control";
constexpr const char *kHeader = "# Ravelmark settings, rewritten by the game whenever one changes.\n";
// What a problem line quotes of a bad key or value at most.
constexpr size_t kQuoteLength = 24;

void (*beforeRenameHook)() = nullptr;
CSettings::FileCallHook fileCallHook = nullptr;

// The test seam: the hook may fail any system call of reading or writing the file.
bool Refused(const char *call) {
  const int error = fileCallHook ? fileCallHook(call) : 0;
  if (error != 0) errno = error;
  return error != 0;
}
int OpenFile(const char *path, int flags, mode_t mode = 0) {
  return Refused("open") ? -1 : open(path, flags, mode);
}
int ChangeMode(int fd, mode_t mode) { return Refused("fchmod") ? -1 : fchmod(fd, mode); }
ssize_t WriteBytes(int fd, const void *data, size_t size) {
  return Refused("write") ? -1 : write(fd, data, size);
}
int SyncFile(int fd) { return Refused("fsync") ? -1 : fsync(fd); }
int RenameFile(const char *from, const char *to) { return Refused("rename") ? -1 : rename(from, to); }
int StatusOfPath(const char *path, struct stat *status) {
  return Refused("lstat") ? -1 : lstat(path, status);
}
int StatusOf(const char *path, struct stat *status) { return Refused("stat") ? -1 : stat(path, status); }

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string_view();
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Printable ASCII, tabs allowed: anything else (a control byte, a byte of another encoding, a NUL)
// is not a settings line.
bool IsText(std::string_view line) {
  for (const char c : line) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u != '\t' && (u < 0x20 || u > 0x7E)) return false;
  }
  return true;
}

std::string Quote(std::string_view text) {
  if (text.size() <= kQuoteLength) return "'" + std::string(text) + "'";
  return "'" + std::string(text.substr(0, kQuoteLength)) + "...'";
}

// A whole decimal number within [low, high]; nothing else (no sign, no spaces, no fraction).
bool ParseInt(std::string_view text, int32_t low, int32_t high, int32_t &value) {
  if (text.empty() || text.size() > 9) return false;
  int32_t result = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  if (result < low || result > high) return false;
  value = result;
  return true;
}

bool ParseMouseSpeed(std::string_view text, int32_t &choice) {
  static const char *const kForms[3][2] = {{"1.0", "1"}, {"1.5", "1.5"}, {"2.0", "2"}};
  for (int32_t i = 0; i < 3; ++i) {
    if (text == kForms[i][0] || text == kForms[i][1]) {
      choice = i + 1;
      return true;
    }
  }
  return false;
}

bool ParseVolume(std::string_view text, int32_t &level) {
  for (int32_t i = 0; i < CSettings::kVolumeLevels; ++i) {
    if (text == CSettings::kVolumeNames[i]) {
      level = i;
      return true;
    }
  }
  return false;
}

bool ParseTimeControl(std::string_view text, int32_t &choice) {
  for (int32_t i = 0; i < CSettings::kTimeControlCount; ++i) {
    if (text == CSettings::kTimeControlNames[i]) {
      choice = i;
      return true;
    }
  }
  return false;
}

bool ParseYesNo(std::string_view text, bool &value) {
  if (text == "yes") return value = true, true;
  if (text == "no") return value = false, true;
  return false;
}

// Takes one "key=value" line into `settings`; false when it cannot, with the reason in `why` when
// one is wanted (a bad line past the first few is only counted, so costs no text).
bool TakeLine(std::string_view line, CSettings &settings, std::string *why) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    if (why) *why = "no '=' in " + Quote(Trim(line));
    return false;
  }
  const std::string_view key = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  bool good = false;
  if (key == kMouseSpeedKey) {
    good = ParseMouseSpeed(value, settings.mouseChoice);
  } else if (key == kVolumeKey) {
    good = ParseVolume(value, settings.volume);
  } else if (key == kFullScreenKey) {
    good = ParseYesNo(value, settings.fullScreen);
  } else if (key == kWindowWidthKey) {
    good = ParseInt(value, CSettings::kMinWindowWidth, CSettings::kMaxWindowSide, settings.windowWidth);
  } else if (key == kWindowHeightKey) {
    good = ParseInt(value, CSettings::kMinWindowHeight, CSettings::kMaxWindowSide, settings.windowHeight);
  } else if (key == kTimeControlKey) {
    good = ParseTimeControl(value, settings.timeControl);
  } else {
    if (why) *why = "unknown setting " + Quote(key);
    return false;
  }
  if (!good && why) *why = "bad value " + Quote(value) + " for " + std::string(key);
  return good;
}

// --- The file -------------------------------------------------------------------------------------
class CFd {
public:
  explicit CFd(int fd) : fd(fd) {}
  ~CFd() {
    if (fd >= 0) close(fd);
  }
  CFd(const CFd &) = delete;
  CFd &operator=(const CFd &) = delete;
  int Get() const { return fd; }
  bool Close() {
    const int held = fd;
    fd = -1;
    if (held < 0) return true;
    const bool refused = Refused("close");
    return close(held) == 0 && !refused; // closed either way, so no handle is ever left open
  }

private:
  int fd;
};

bool Fail(std::string *reason, const std::string &why) {
  if (reason) *reason = why;
  return false;
}

bool WriteAll(int fd, const std::string &text) {
  const char *bytes = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t put = WriteBytes(fd, bytes, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    left -= static_cast<size_t>(put);
  }
  return true;
}

// The settings folder may be a link (to keep the settings elsewhere) only when the link and the folder
// it leads to are both the player's own, as for the Saves folder: a link planted by anyone else is
// not followed, for reading or for writing.
bool IsUsableSettingsFolder(const std::string &folder, std::string *reason) {
  struct stat status;
  if (StatusOfPath(folder.c_str(), &status) != 0)
    return Fail(reason, "the folder " + folder + " cannot be read");
  if (S_ISDIR(status.st_mode)) return true;
  if (!S_ISLNK(status.st_mode)) return Fail(reason, "the folder " + folder + " is not a folder");
  const uid_t user = geteuid();
  if (status.st_uid != user)
    return Fail(reason, "the settings folder " + folder + " is a link that is not yours");
  if (StatusOf(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return Fail(reason, "the folder " + folder + " is not a folder");
  if (status.st_uid != user)
    return Fail(reason, "the settings folder " + folder + " leads to a folder that is not yours");
  return true;
}

std::string FolderOf(const std::string &path) {
  const std::filesystem::path target(path);
  return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

} // namespace

bool CSettings::operator==(const CSettings &other) const {
  return mouseChoice == other.mouseChoice && volume == other.volume && fullScreen == other.fullScreen &&
         windowWidth == other.windowWidth && windowHeight == other.windowHeight && timeControl == other.timeControl;
}

CSettings CSettings::Parse(const std::string &text, std::vector<std::string> &problems) {
  CSettings settings;
  const std::string_view all(text);
  size_t start = 0;
  int32_t number = 0;
  // The first few bad lines are named; the rest only counted, so that a file of junk makes a log of
  // a few lines and a start no slower than reading its bytes.
  size_t badLines = 0;
  const auto tell = [&]() { return ++badLines <= kMostProblemsTold; };
  const auto where = [&]() { return "line " + std::to_string(number) + ": "; };
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    ++number;
    const size_t length = end - start;
    std::string_view line = all.substr(start, std::min(length, kMaxLineLength + 2));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (length > kMaxLineLength + 1) {
      if (tell()) problems.push_back(where() + "too long (" + std::to_string(length) + " bytes), skipped");
      continue;
    }
    if (!IsText(line)) {
      if (tell()) problems.push_back(where() + "not text, skipped");
      continue;
    }
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (TakeLine(trimmed, settings, nullptr)) continue;
    if (!tell()) continue;
    std::string why;
    TakeLine(trimmed, settings, &why);
    problems.push_back(where() + why + ", skipped");
  }
  if (badLines > kMostProblemsTold) {
    const size_t more = badLines - kMostProblemsTold;
    problems.push_back("and " + std::to_string(more) + " more bad line" + (more == 1 ? "" : "s") +
                       ", skipped");
  }
  return settings;
}

std::string CSettings::Format() const {
  std::string text = kHeader;
  if (mouseChoice >= 1 && mouseChoice <= 3) {
    static const char *const kSpeeds[3] = {"1.0", "1.5", "2.0"};
    text += std::string(kMouseSpeedKey) + "=" + kSpeeds[mouseChoice - 1] + "\n";
  }
  const int32_t level = volume >= 0 && volume < kVolumeLevels ? volume : kVolumeHigh;
  text += std::string(kVolumeKey) + "=" + kVolumeNames[level] + "\n";
  text += std::string(kFullScreenKey) + "=" + (fullScreen ? "yes" : "no") + "\n";
  text += std::string(kWindowWidthKey) + "=" + std::to_string(windowWidth) + "\n";
  text += std::string(kWindowHeightKey) + "=" + std::to_string(windowHeight) + "\n";
  const int32_t clock = timeControl >= 0 && timeControl < kTimeControlCount ? timeControl : 0;
  text += std::string(kTimeControlKey) + "=" + kTimeControlNames[clock] + "\n";
  return text;
}

int32_t CSettings::MouseChoiceOf(float speed) {
  for (int32_t i = 0; i < 3; ++i)
    if (speed == kMouseSpeeds[i]) return i + 1;
  return 0;
}

int32_t CSettings::VolumeLevelOf(int32_t mixerVolume) {
  int32_t level = 0;
  for (int32_t i = 0; i < kVolumeLevels; ++i)
    if (kMixerVolumes[i] <= mixerVolume) level = i;
  return level;
}

CSettings CSettings::ReadFile(const std::string &path, std::vector<std::string> &problems) {
  // Never through a link, never stuck on a pipe.
  CFd file(OpenFile(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  std::string why;
  if (file.Get() >= 0 && !IsUsableSettingsFolder(FolderOf(path), &why)) {
    problems.push_back(why + ", not read");
    return CSettings();
  }
  if (file.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return CSettings();
    problems.push_back(errno == ELOOP
                           ? "the file is a link, not read"
                           : std::string("the file cannot be read (") + std::strerror(errno) + ")");
    return CSettings();
  }
  struct stat status;
  if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    problems.push_back("it is not a file, not read");
    return CSettings();
  }
  std::string text;
  char buffer[65536];
  while (text.size() < kMaxFileBytes) {
    const ssize_t got = read(file.Get(), buffer, std::min(sizeof(buffer), kMaxFileBytes - text.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problems.push_back(std::string("reading stopped (") + std::strerror(errno) + ")");
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  char more = 0;
  if (text.size() >= kMaxFileBytes && read(file.Get(), &more, 1) == 1)
    problems.push_back("the file is longer than " + std::to_string(kMaxFileBytes) +
                       " bytes; the rest is not read");
  return Parse(text, problems);
}

bool CSettings::WriteFile(const std::string &path, std::string *reason) const {
  if (path.empty()) return Fail(reason, "there is no folder for the settings");
  const std::string folder = FolderOf(path);
  if (!MakePrivateFolders(folder)) return Fail(reason, "the folder " + folder + " cannot be made");
  if (!IsUsableSettingsFolder(folder, reason)) return false;
  // One temporary name: a file left there by a run that was killed is replaced, a link is only
  // removed (unlink never follows it), and O_EXCL then refuses anything that appeared meanwhile.
  const std::string temporary = path + ".new";
  unlink(temporary.c_str());
  CFd file(
      OpenFile(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600));
  if (file.Get() < 0) return Fail(reason, temporary + " cannot be made (" + std::strerror(errno) + ")");
  const bool written =
      ChangeMode(file.Get(), 0600) == 0 && WriteAll(file.Get(), Format()) && SyncFile(file.Get()) == 0;
  if (!file.Close() || !written) {
    unlink(temporary.c_str());
    return Fail(reason, temporary + " cannot be written");
  }
  if (beforeRenameHook) beforeRenameHook();
  if (RenameFile(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    unlink(temporary.c_str());
    return Fail(reason, path + " cannot be replaced (" + why + ")");
  }
  // The rename itself survives a power cut once the folder is synced.
  CFd folderHandle(OpenFile(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderHandle.Get() >= 0) SyncFile(folderHandle.Get());
  return true;
}

void CSettings::SetBeforeRenameHookForTests(void (*hook)()) { beforeRenameHook = hook; }

void CSettings::SetFileCallHookForTests(FileCallHook hook) { fileCallHook = hook; }
