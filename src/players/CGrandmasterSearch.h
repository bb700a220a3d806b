// The Grandmaster level's search: iterative deepening under a time budget (or to a fixed depth,
// which gives the same move every time and is what the tests use), alpha-beta with a principal
// variation, a table of positions searched, moves tried in the order table move, captures by
// victim and attacker, killer moves, history; a quiescence search of captures and promotions; an
// extension for moves that give check; null-move pruning and late-move reductions. The game has no
// draws, so a position met again along the line (or earlier in the match) counts as even: a side
// that is ahead does not repeat positions but makes progress. A side taken without a king, in check
// without a move, or reduced to a king that cannot move has lost; a side with pieces that cannot
// move stands still, valued as even.
#pragma once

#include "players/CGrandmasterBoard.h"
#include "players/CGrandmasterTable.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

struct SGmLimits {
  // Deepest iteration (1 to kMaxDepth).
  int depth = 64;
  // Time budget in milliseconds from the start of the search; 0 for none.
  int64_t milliseconds = 0;
  // Nodes after which the search stops; 0 for no limit.
  uint64_t nodes = 0;
  // Raised by another thread to stop the search at once; may be null.
  const std::atomic<bool> *stop = nullptr;
};

struct SGmResult {
  // The move chosen; none only when the side to move has no (accepted) legal move.
  SGmMove move;
  int32_t value = 0;
  // The last iteration completed (0 when none was).
  int depth = 0;
  uint64_t nodes = 0;
  int64_t milliseconds = 0;
  // The search ended on its time, node limit or stop flag rather than its depth.
  bool stopped = false;
  std::vector<SGmMove> principal;
};

class CGrandmasterSearch {
public:
  static constexpr int kMaxDepth = 64;
  static constexpr int32_t kMate = 30000;
  // Values beyond this are mates, in kMate - value plies.
  static constexpr int32_t kMateBound = kMate - 1000;
  // A table of 16 MB unless told: enough for a second's search.
  static constexpr size_t kDefaultTableMegabytes = 16;

  // Which prunings are used (both by default); for measuring what each gains.
  struct Options {
    bool nullMove = true;
    bool reductions = true;
  };

  explicit CGrandmasterSearch(size_t tableMegabytes = kDefaultTableMegabytes);

  // Whether the top may play a move (the match program keeps out moves standard chess refuses).
  using RootFilter = std::function<bool(const CGrandmasterBoard &board, SGmMove move)>;
  // Told after every completed iteration.
  using Progress = std::function<void(const SGmResult &result)>;

  SGmResult Search(const CGrandmasterBoard &board, const SGmLimits &limits, const RootFilter &accept = {},
                   const Progress &progress = {});

  // Positions of the match before this one (keys, oldest first): meeting one again counts as even.
  void SetPlayedPositions(std::vector<uint64_t> keys) { played_ = std::move(keys); }
  void SetOptions(const Options &options) { options_ = options; }
  // Forgets every result kept for later searches, as for a new match.
  void Clear();

  const CGrandmasterTable &Table() const { return table_; }

private:
  struct ScoredMove {
    SGmMove move;
    int32_t score;
  };

  int32_t Node(int depth, int32_t alpha, int32_t beta, int ply, bool nullAllowed);
  int32_t Quiesce(int32_t alpha, int32_t beta, int ply);
  int ScoreMoves(const SGmMove *moves, int count, ScoredMove *scored, SGmMove tableMove, int ply) const;
  static SGmMove PickNext(ScoredMove *scored, int count, int index);
  bool Repeated() const;
  bool TimeToStop();
  void Push(uint64_t key, bool irreversible);
  void Pop() { path_.pop_back(); }
  void NoteQuietCutoff(SGmMove move, int depth, int ply);

  static int32_t ToTable(int32_t value, int ply);
  static int32_t FromTable(int32_t value, int ply);

  CGrandmasterBoard board_;
  CGrandmasterTable table_;
  Options options_;
  std::vector<uint64_t> played_;
  // Keys along the line searched, each with how many plies back a repetition can be looked for.
  struct PathEntry {
    uint64_t key;
    int reversible;
  };
  std::vector<PathEntry> path_;
  SGmMove killers_[kMaxDepth + 8][2];
  int32_t history_[2][kSquareCount][kSquareCount] = {};
  SGmMove principal_[kMaxDepth + 8][kMaxDepth + 8];
  int principalLength_[kMaxDepth + 8] = {};

  SGmLimits limits_;
  std::chrono::steady_clock::time_point start_;
  uint64_t nodes_ = 0;
  bool stopped_ = false;
};
