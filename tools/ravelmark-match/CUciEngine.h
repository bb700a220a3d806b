// An outside chess engine spoken to over UCI through pipes: started with its program's path, told
// its options, asked for a move in a position given as FEN and the moves since.
#pragma once

#include <string>
#include <sys/types.h>

class CUciEngine {
public:
  CUciEngine() = default;
  ~CUciEngine();
  CUciEngine(const CUciEngine &) = delete;
  CUciEngine &operator=(const CUciEngine &) = delete;

  // Starts the program and waits for "uciok"; false with a reason when it cannot.
  bool Start(const std::string &path, std::string *why);
  void SetOption(const std::string &name, const std::string &value);
  void NewGame();
  // The engine's move ("e2e4", "e7e8q") thinking `milliseconds`; empty when it gives none.
  std::string BestMove(const std::string &fen, int milliseconds);

private:
  void Send(const std::string &line);
  bool ReadLine(std::string &line);
  void WaitFor(const std::string &word);

  pid_t pid_ = -1;
  int toEngine_ = -1;
  int fromEngine_ = -1;
  std::string buffer_;
};
