/*
 * Drives an engine running as a child process, through one pipe to its standard input and one from
 * its standard output, one text line at a time. Start must come first, since it forks, execs and
 * waits for "uciok". Send writes whole lines. ReadLine keeps partial reads in buffer_ and hands
 * out one line per call. BestMove sends the position and a timed "go", then skips output until
 * "bestmove". The destructor sends "quit", waits up to about a second, then kills the process.
 */
#include "CUciEngine.h"

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

CUciEngine::~CUciEngine() {
  if (pid_ > 0) {
    Send("quit");
    close(toEngine_);
    close(fromEngine_);
    int status = 0;
    // 50 polls at 20 ms each, about one second, before falling back to SIGKILL and a blocking wait
    // that reaps the child.
    for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
      usleep(20000);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
}

bool CUciEngine::Start(const std::string &path, std::string *why) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) {
    *why = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  pid_ = fork();
  if (pid_ < 0) {
    *why = std::string("cannot start it: ") + std::strerror(errno);
    return false;
  }
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
    // If exec fails, the child exits, its pipe ends close, and the parent's ReadLine sees end of
    // file, so Start fails with the "did not answer" reason.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  toEngine_ = in[1];
  fromEngine_ = out[0];
  // Ignoring SIGPIPE makes a write to an engine that has exited return an error instead of ending
  // this process. Send then stops on that error.
  signal(SIGPIPE, SIG_IGN);
  Send("uci");
  std::string line;
  while (ReadLine(line))
    if (line == "uciok") return true;
  *why = "'" + path + "' did not answer as a UCI engine (is the stockfish package installed?)";
  return false;
}

void CUciEngine::Send(const std::string &line) {
  const std::string text = line + "\n";
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(toEngine_, text.data() + written, text.size() - written);
    if (n <= 0) return;
    written += static_cast<size_t>(n);
  }
}

bool CUciEngine::ReadLine(std::string &line) {
  for (;;) {
    const size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      // Lines ending in CRLF compare equal to plain ones.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    char chunk[4096];
    const ssize_t n = read(fromEngine_, chunk, sizeof chunk);
    // On end of file or a read error, any unterminated text stays in buffer_ and no line is
    // returned.
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

void CUciEngine::WaitFor(const std::string &word) {
  std::string line;
  while (ReadLine(line))
    if (line == word) return;
}

void CUciEngine::SetOption(const std::string &name, const std::string &value) {
  Send("setoption name " + name + " value " + value);
}

void CUciEngine::NewGame() {
  Send("ucinewgame");
  Send("isready");
  // isready/readyok makes sure the engine has finished resetting before the next position is sent.
  WaitFor("readyok");
}

std::string CUciEngine::BestMove(const std::string &fen, int milliseconds) {
  Send("position fen " + fen);
  Send("go movetime " + std::to_string(milliseconds));
  std::string line;
  while (ReadLine(line)) {
    // Skips "info" lines. The move is the word after "bestmove ", cut before any following "
    // ponder ..."; "(none)" becomes "".
    if (line.rfind("bestmove ", 0) != 0) continue;
    const std::string rest = line.substr(9);
    const std::string move = rest.substr(0, rest.find(' '));
    return move == "(none)" ? "" : move;
  }
  return "";
}
