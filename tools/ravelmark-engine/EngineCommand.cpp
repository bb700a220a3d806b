#include "EngineCommand.h"

#include "app/TerminalText.h"
#include "platform/Clock.h"
#include "players/BenchmarkPositions.h"
#include "players/CComputerPlayer.h"
#include "players/CGrandmasterBoard.h"
#include "players/CGrandmasterSearch.h"
#include "players/CSearchEngine.h"
#include "players/SearchPerft.h"
#include "record/CMoveRecord.h"
#include "record/CPgnReader.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"
#include "rules/Perft.h"
#include "rules/PlayablePosition.h"
#include "saves/CSavedGame.h"

#include <chrono>
#include <cstdint>
#include <fstream>

namespace {

constexpr const char *kUsage =
    "usage: ravelmark-engine bestmove \"FEN\" DEPTH | bestmove --save FILE DEPTH | "
    "think \"FEN\" MILLISECONDS | perft [--search] \"FEN\" DEPTH | fen --save FILE | pgn FILE | bench [DEPTH]";
constexpr int kDefaultBenchDepth = 6;

uint64_t perftBudget = kEnginePerftBudget;

int Fail(std::ostream &err, const std::string &why) {
  err << "ravelmark-engine: " << EscapedForTerminal(why) << '\n';
  return kEngineUsageError;
}

// A whole number from `low` to `high`, digits only.
bool ParseDepth(const std::string &text, int low, int high, int &depth) {
  if (text.empty() || text.size() > 6) return false;
  int value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  if (value < low || value > high) return false;
  depth = value;
  return true;
}

std::string DepthError(const std::string &text, int low, int high, const std::string &what = "depth") {
  return what + " '" + text + "' is not a whole number from " + std::to_string(low) + " to " +
         std::to_string(high);
}

// Reads the FEN and depth arguments of bestmove and perft (and the FEN and time of think).
bool ReadPositionAndDepth(const std::vector<std::string> &args, int maxDepth, CChessBoard &board, Side &side,
                          int &depth, std::ostream &err, int &status, const std::string &what = "depth") {
  const std::string &command = args[0];
  if (args.size() < 3) {
    status = Fail(err, command + " needs a FEN in quotes and a " + what);
    return false;
  }
  if (args.size() > 3) {
    status = Fail(err, command + " takes two arguments, a FEN in quotes and a " + what + "; got " +
                           std::to_string(args.size() - 1));
    return false;
  }
  std::string why;
  if (!ParseFen(args[1], board, side, &why)) {
    status = Fail(err, "malformed FEN: " + why);
    return false;
  }
  // The game's search assumes what every match of the game holds: one king a side, and so on.
  if (!IsPlayablePosition(board, side, &why)) {
    status = Fail(err, "no match of the game can reach this position: " + why);
    return false;
  }
  if (!ParseDepth(args[2], 1, maxDepth, depth)) {
    status = Fail(err, DepthError(args[2], 1, maxDepth, what));
    return false;
  }
  return true;
}

uint64_t ElapsedMs(std::chrono::steady_clock::time_point start) {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
          .count());
}

std::string MoveName(bool found, int32_t fromRow, int32_t fromCol, int32_t toRow, int32_t toCol) {
  return found ? SquareName(fromRow, fromCol) + SquareName(toRow, toCol) : "none";
}

// Puts the position of the saved-game file `path` on the board with its side to move.
bool ReadSavedGame(const std::string &path, CChessBoard &board, Side &side, std::ostream &err, int &status) {
  CSavedGame game;
  std::string why;
  if (!CSavedGame::ReadFile(path, game, &why)) {
    status = Fail(err, "saved game '" + path + "' cannot be used: " + why);
    return false;
  }
  game.PlaceOnto(board);
  side = game.turn == 0 ? White : Black;
  return true;
}

// Reads the saved-game file and depth arguments of "bestmove --save FILE DEPTH": the saved position
// with the saved side to move.
bool ReadSavedGameAndDepth(const std::vector<std::string> &args, CChessBoard &board, Side &side, int &depth,
                           std::ostream &err, int &status) {
  if (args.size() != 4) {
    status = Fail(err, "bestmove --save takes two arguments, a saved-game file and a depth");
    return false;
  }
  if (!ReadSavedGame(args[2], board, side, err, status)) return false;
  if (!ParseDepth(args[3], 1, kEngineMaxSearchDepth, depth)) {
    status = Fail(err, DepthError(args[3], 1, kEngineMaxSearchDepth));
    return false;
  }
  return true;
}

int BestMove(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  CChessBoard board;
  Side side;
  int depth, status;
  const bool fromSave = args.size() > 1 && args[1] == "--save";
  if (fromSave ? !ReadSavedGameAndDepth(args, board, side, depth, err, status)
               : !ReadPositionAndDepth(args, kEngineMaxSearchDepth, board, side, depth, err, status))
    return status;

  // The computer playing the side to move, past its opening move.
  CComputerPlayer computer(side, side == White ? kTowardRow0 : kTowardRow7, "Engine", Champion);
  computer.openingPending = 0;
  computer.searchDepth = depth;
  computer.PrepareSearch(); // the time below is the search's alone
  const auto start = std::chrono::steady_clock::now();
  computer.ChooseMove(board);
  const uint64_t ms = ElapsedMs(start);

  const CMovePath &move = computer.pendingMove;
  const SearchResult &search = computer.LastSearch();
  out << "bestmove "
      << MoveName(computer.movePending == 1, move.startRow, move.startCol, move.destRow, move.destCol)
      << '\n';
  out << "info depth " << depth << " score " << search.value << " nodes " << search.nodes << " time " << ms
      << '\n';
  return 0;
}

// The Grandmaster level's move for the side to move, thinking at most the given time: an info line
// per completed depth, then the move.
int Think(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  CChessBoard board;
  Side side;
  int milliseconds, status;
  if (!ReadPositionAndDepth(args, kEngineMaxThinkMs, board, side, milliseconds, err, status,
                            "time in milliseconds")) {
    return status;
  }
  CGrandmasterBoard position;
  position.FillFrom(board, side);
  position.SetPromotionKinds(side, 1 << Queen); // the game gives a computer's pawn a queen
  CGrandmasterSearch search;
  SGmLimits limits;
  limits.milliseconds = milliseconds;
  const auto tell = [&out](const SGmResult &result) {
    out << "info depth " << result.depth << " score ";
    if (result.value > CGrandmasterSearch::kMateBound) {
      out << "mate " << (CGrandmasterSearch::kMate - result.value + 1) / 2;
    } else if (result.value < -CGrandmasterSearch::kMateBound) {
      out << "mate -" << (CGrandmasterSearch::kMate + result.value) / 2;
    } else {
      out << "cp " << result.value;
    }
    out << " nodes " << result.nodes << " time " << result.milliseconds << " pv";
    for (const SGmMove move : result.principal)
      out << ' ' << CGrandmasterBoard::MoveName(move);
    out << '\n';
  };
  const SGmResult result = search.Search(position, limits, {}, tell);
  out << "bestmove " << CGrandmasterBoard::MoveName(result.move) << '\n';
  return 0;
}

int CountMoves(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  // "perft --search FEN DEPTH" reads its position as "perft FEN DEPTH" does.
  const bool withSearch = args.size() > 1 && args[1] == "--search";
  std::vector<std::string> position = args;
  if (withSearch) {
    position.erase(position.begin() + 1);
    position[0] = "perft --search";
  }
  CChessBoard board;
  Side side;
  int depth, status;
  if (!ReadPositionAndDepth(position, kEngineMaxPerftDepth, board, side, depth, err, status)) return status;
  PerftBudget budget;
  budget.positionsLeft = perftBudget;
  const uint64_t nodes = withSearch ? SearchPerft(board, side, depth, &budget)
                                    : Perft(board, side, depth, PerftRules(), &budget);
  if (budget.exhausted) {
    err << "ravelmark-engine: perft stopped after " << perftBudget
        << " positions without finishing; count this position to a smaller depth\n";
    return kEngineUnfinished;
  }
  out << "nodes " << nodes << '\n';
  return 0;
}

int SavedGameAsFen(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  if (args.size() != 3 || args[1] != "--save") return Fail(err, "fen takes --save and a saved-game file");
  CChessBoard board;
  Side side;
  int status;
  if (!ReadSavedGame(args[2], board, side, err, status)) return status;
  // A loaded game has no passed pawn recorded, so the FEN has no capture-in-passing square.
  out << ToFen(board, side) << '\n';
  return 0;
}

int Bench(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  int depth = kDefaultBenchDepth;
  if (args.size() > 2) return Fail(err, "bench takes at most one argument, the depth");
  if (args.size() == 2 && !ParseDepth(args[1], 1, kEngineMaxSearchDepth, depth))
    return Fail(err, DepthError(args[1], 1, kEngineMaxSearchDepth));

  // Check every position first, so that a fault prints nothing on `out`.
  struct Prepared {
    const char *name;
    CSearchBoard board;
    Side side;
  };
  std::vector<Prepared> prepared;
  for (const BenchmarkPosition &position : BenchmarkPositions()) {
    CChessBoard board;
    Side side;
    std::string why;
    if (!ParseFen(position.fen, board, side, &why))
      return Fail(err, std::string("benchmark position ") + position.name + ": " + why);
    prepared.push_back({position.name, CSearchBoard(), side});
    prepared.back().board.FillFrom(board);
  }

  // A table sized to the depth, as the game's computer sizes its own: a larger one costs the process
  // the first touch of pages no search of this depth fills.
  CSearchEngine engine(CSearchEngine::TableBitsForDepth(depth));
  uint64_t totalNodes = 0, totalMs = 0;
  for (const Prepared &p : prepared) {
    engine.ClearTable(); // every position timed as a fresh search
    const auto start = std::chrono::steady_clock::now();
    const SearchResult result = engine.Search(p.board, p.side, depth, GetTickCount() + kSearchTimeLimit);
    const uint64_t ms = ElapsedMs(start);
    totalNodes += result.nodes;
    totalMs += ms;
    out << p.name << " bestmove "
        << MoveName(result.found, result.startRow, result.startCol, result.destRow, result.destCol)
        << " nodes " << result.nodes << " time " << ms << '\n';
  }
  const uint64_t nps = totalNodes * 1000 / (totalMs ? totalMs : 1);
  out << "bench: " << totalNodes << " nodes " << totalMs << " ms " << nps << " nps\n";
  return 0;
}

// Replays a PGN file under the game's rules: its final position as FEN, or why it cannot be
// replayed (the first move that cannot be played, with its number) with status 1.
int ReplayPgn(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  if (args.size() != 2) return Fail(err, "pgn takes one argument, a PGN file");
  std::ifstream probe(args[1], std::ios::binary);
  if (!probe) return Fail(err, "PGN file '" + args[1] + "' cannot be opened");
  probe.close();
  CMoveRecord record;
  CPgnReader::SResult result;
  if (!CPgnReader::ReadFile(args[1], record, result)) {
    if (result.failedMoveNumber > 0) {
      out << "cannot play " << EscapedForTerminal(result.why) << '\n';
    } else {
      out << "cannot read the record: " << EscapedForTerminal(result.why) << '\n';
    }
    return 1;
  }
  out << ToFen(record.Latest(), record.LatestSide()) << '\n';
  return 0;
}

int RunCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  if (args.empty()) return Fail(err, std::string("no command; ") + kUsage);
  const std::string &command = args[0];
  if (command == "bestmove") return BestMove(args, out, err);
  if (command == "think") return Think(args, out, err);
  if (command == "perft") return CountMoves(args, out, err);
  if (command == "fen") return SavedGameAsFen(args, out, err);
  if (command == "bench") return Bench(args, out, err);
  if (command == "pgn") return ReplayPgn(args, out, err);
  return Fail(err, "unknown command '" + command + "'; " + kUsage);
}

} // namespace

int RunEngineCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  const int status = RunCommand(args, out, err);
  // An answer that did not reach its reader (a full disk, a closed pipe) is no answer.
  out.flush();
  if (!out) {
    err << "ravelmark-engine: cannot write the answer to standard output\n";
    return kEngineUnfinished;
  }
  return status;
}

void SetEnginePerftBudgetForTests(uint64_t positions) { perftBudget = positions; }
