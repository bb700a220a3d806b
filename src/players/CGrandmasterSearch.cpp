/*
 * Searches a private copy of the board for the best move. Search sets up the clock, the killers,
 * the sorted match history and the repetition path, filters the top moves, and then runs deepening
 * iterations that call Node on each top move. Node does alpha-beta with table cutoffs, the null
 * move and late reductions, and hands over to Quiesce when its depth runs out. Push and Pop keep
 * path_ in step with every MakeMove and UnmakeMove so that Repeated can scan it. ScoreMoves and
 * PickNext order moves, and NoteQuietCutoff feeds killers and history back into that order.
 */
#include "players/CGrandmasterSearch.h"

#include "players/CGrandmasterEval.h"

#include <algorithm>

namespace {

// One above any mate score, so -kInfinity is below every value a node returns and the first legal
// move tried always becomes best.
constexpr int32_t kInfinity = CGrandmasterSearch::kMate + 1;

// Move ordering: the table's move, then captures and queen promotions by victim (most valuable
// first) and attacker (least valuable first), the ply's two killer moves, quiet moves by history,
// and the other promotions last.
constexpr int32_t kTableMoveScore = 1 << 30;
// The tiers are far apart: a capture adds at most (100 + 8) * 16 above its base, which stays under
// the table move, and history, halved past its cap, stays below the killers.
constexpr int32_t kCaptureScore = 1 << 28;
constexpr int32_t kKillerScore = 1 << 27;
constexpr int32_t kHistoryCap = 1 << 24;
// Negative, so underpromotions come after even quiet moves whose history is zero.
constexpr int32_t kUnderPromotionScore = -(1 << 20);
// Ordering worth of a victim (King .. Pawn): taking a king ends the game.
constexpr int32_t kVictimOrder[6] = {100, 9, 5, 3, 3, 1};
constexpr int32_t kAttackerOrder[6] = {6, 5, 4, 3, 3, 1};

// Nodes between looks at the clock and the stop flag.
constexpr uint64_t kCheckInterval = 1024;

} // namespace

CGrandmasterSearch::CGrandmasterSearch(size_t tableMegabytes) : table_(tableMegabytes) { Clear(); }

void CGrandmasterSearch::Clear() {
  table_.Clear();
  for (auto &ply : killers_)
    ply[0] = ply[1] = SGmMove();
  for (auto &side : history_)
    for (auto &from : side)
      std::fill(std::begin(from), std::end(from), 0);
}

// Mate values are stored relative to the node rather than the top. For example, 29990 found at ply
// 4 (mate six plies below that node) is stored as 29994. Probed at ply 2, FromTable gives 29992,
// again six plies below.
int32_t CGrandmasterSearch::ToTable(int32_t value, int ply) {
  if (value > kMateBound) return value + ply;
  if (value < -kMateBound) return value - ply;
  return value;
}

int32_t CGrandmasterSearch::FromTable(int32_t value, int ply) {
  if (value > kMateBound) return value - ply;
  if (value < -kMateBound) return value + ply;
  return value;
}

// reversible counts the plies since the last capture, promotion, pawn move, castling or null move.
// A repetition can lie only within that span.
void CGrandmasterSearch::Push(uint64_t key, bool irreversible) {
  const int reversible = irreversible || path_.empty() ? 0 : path_.back().reversible + 1;
  path_.push_back({key, reversible});
}

// Only positions with the same side to move can match, hence the steps of two starting two plies
// back. played_ is searched by binary_search, so Search sorts it first.
bool CGrandmasterSearch::Repeated() const {
  const PathEntry &current = path_.back();
  const int last = static_cast<int>(path_.size()) - 1;
  for (int i = last - 2, back = 2; i >= 0 && back <= current.reversible; i -= 2, back += 2)
    if (path_[i].key == current.key) return true;
  // Back to the top without a capture or pawn move: the match's earlier positions count too.
  return current.reversible >= last && std::binary_search(played_.begin(), played_.end(), current.key);
}

// The clock and the flag are read only when nodes_ is a multiple of kCheckInterval, a power of
// two, so the mask works. Once stopped_ is set it stays set until the next Search, and every
// caller returns 0 at once.
bool CGrandmasterSearch::TimeToStop() {
  if (stopped_) return true;
  if ((nodes_ & (kCheckInterval - 1)) != 0) return false;
  if (limits_.stop && limits_.stop->load(std::memory_order_relaxed)) stopped_ = true;
  if (limits_.nodes && nodes_ >= limits_.nodes) stopped_ = true;
  if (limits_.milliseconds > 0) {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    if (std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() >= limits_.milliseconds)
      stopped_ = true;
  }
  return stopped_;
}

// For example, a pawn taking a queen scores kCaptureScore + 9 * 16 - 1 = kCaptureScore + 143, and
// a queen taking a pawn scores kCaptureScore + 16 - 5 = kCaptureScore + 11, so the cheap capture
// of the queen is tried first. A quiet queen promotion gets 8 * 16 - 1 = 127.
int CGrandmasterSearch::ScoreMoves(const SGmMove *moves, int count, ScoredMove *scored, SGmMove tableMove,
                                   int ply) const {
  const Side side = board_.SideToMove();
  for (int i = 0; i < count; ++i) {
    const SGmMove move = moves[i];
    int32_t score;
    if (move == tableMove) {
      score = kTableMoveScore;
    } else if (move.Promotion() != 0 && move.Promotion() != Queen) {
      score = kUnderPromotionScore;
    } else if (board_.IsCapture(move) || move.Promotion() == Queen) {
      const uint8_t victim = board_.CapturedBy(move);
      const int32_t victimOrder = victim ? kVictimOrder[CGrandmasterBoard::KindOf(victim)] : 0;
      const int32_t promotion = move.Promotion() == Queen ? 8 : 0;
      score = kCaptureScore + (victimOrder + promotion) * 16 -
              kAttackerOrder[CGrandmasterBoard::KindOf(board_.At(move.From()))];
    } else if (move == killers_[ply][0]) {
      score = kKillerScore + 1;
    } else if (move == killers_[ply][1]) {
      score = kKillerScore;
    } else {
      score = history_[side][move.From()][move.To()];
    }
    scored[i] = {move, score};
  }
  return count;
}

// A selection step rather than a full sort: each call brings the highest remaining score to index,
// so a cutoff after a few moves spares ordering the rest.
SGmMove CGrandmasterSearch::PickNext(ScoredMove *scored, int count, int index) {
  int best = index;
  for (int i = index + 1; i < count; ++i)
    if (scored[i].score > scored[best].score) best = i;
  std::swap(scored[index], scored[best]);
  return scored[index].move;
}

// Killers keep the two latest distinct quiet cutoff moves of a ply, newest first. History grows by
// depth squared, so deep cutoffs weigh more. Once one entry passes kHistoryCap, every entry is
// halved, which keeps their relative order and keeps them below kKillerScore.
void CGrandmasterSearch::NoteQuietCutoff(SGmMove move, int depth, int ply) {
  if (killers_[ply][0] != move) {
    killers_[ply][1] = killers_[ply][0];
    killers_[ply][0] = move;
  }
  int32_t &history = history_[board_.SideToMove()][move.From()][move.To()];
  history += depth * depth;
  if (history > kHistoryCap) {
    for (auto &side : history_)
      for (auto &from : side)
        for (int32_t &value : from)
          value /= 2;
  }
}

int32_t CGrandmasterSearch::Quiesce(int32_t alpha, int32_t beta, int ply) {
  ++nodes_;
  if (TimeToStop()) return 0;
  const Side side = board_.SideToMove();
  // A side whose king has been taken has lost, valued as mate at this ply.
  if (board_.KingSquare(side) < 0) return -kMate + ply;
  if (ply >= kMaxDepth) return CGrandmasterEval::Evaluate(board_);

  const bool inCheck = board_.InCheck();
  int32_t best = -kInfinity;
  SGmMove moves[CGrandmasterBoard::kMaxMoves];
  int count;
  if (inCheck) {
    // Every way out of check, or none: mate.
    count = board_.GenerateMoves(moves);
  } else {
    // Stand pat: the side need not capture, so the static value is a floor. At or above beta it
    // already refutes the line.
    best = CGrandmasterEval::Evaluate(board_);
    if (best >= beta) return best;
    alpha = std::max(alpha, best);
    count = board_.GenerateCaptures(moves);
  }
  ScoredMove scored[CGrandmasterBoard::kMaxMoves];
  ScoreMoves(moves, count, scored, SGmMove(), ply);
  int legal = 0;
  for (int i = 0; i < count; ++i) {
    const SGmMove move = PickNext(scored, count, i);
    if (!inCheck) {
      if (move.Promotion() != 0 && move.Promotion() != Queen) continue;
      // A capture that cannot lift the score near alpha even for nothing is not tried.
      const uint8_t victim = board_.CapturedBy(move);
      const int32_t gain = (victim ? CGrandmasterEval::kEndValue[CGrandmasterBoard::KindOf(victim)] : 0) +
                           (move.Promotion() == Queen ? 900 : 0);
      // With a margin of 200: for best 100 and alpha 500, taking a knight gives 100 + 300 + 200 =
      // 600 and is tried, while taking a pawn gives 100 + 125 + 200 = 425 and is skipped. Taking a
      // king is never skipped.
      if (best + gain + 200 < alpha && (victim == 0 || CGrandmasterBoard::KindOf(victim) != King)) continue;
    }
    if (!board_.IsLegal(move)) continue;
    ++legal;
    CGrandmasterBoard::Undo undo;
    board_.MakeMove(move, undo);
    const int32_t value = -Quiesce(-beta, -alpha, ply + 1);
    board_.UnmakeMove(move, undo);
    // A stopped search's values mean nothing, so none is compared or kept.
    if (stopped_) return 0;
    if (value > best) {
      best = value;
      if (value > alpha) {
        alpha = value;
        if (value >= beta) break;
      }
    }
  }
  // In check every move was generated, so no legal move means mate. Out of check, no capture
  // leaves the stand-pat value.
  if (inCheck && legal == 0) return -kMate + ply;
  return best;
}

int32_t CGrandmasterSearch::Node(int depth, int32_t alpha, int32_t beta, int ply, bool nullAllowed) {
  // This ply's line is emptied before any early return, so the parent never copies a stale line
  // from it.
  principalLength_[ply] = ply;
  const Side side = board_.SideToMove();
  if (board_.KingSquare(side) < 0) return -kMate + ply;
  // Checked before the table probe, so a repetition along the line scores 0 even when the table
  // holds a value for the position.
  if (Repeated()) return 0;
  // No line from here can end sooner than a mate now.
  alpha = std::max(alpha, -kMate + ply);
  beta = std::min(beta, kMate - ply - 1);
  if (alpha >= beta) return alpha;

  const bool inCheck = board_.InCheck();
  // The extension comes before the depth test, so a check at the horizon gets a full ply more
  // instead of the quiescence search.
  if (inCheck) ++depth; // the check extension
  if (depth <= 0) return Quiesce(alpha, beta, ply);
  ++nodes_;
  if (TimeToStop()) return 0;
  if (ply >= kMaxDepth) return CGrandmasterEval::Evaluate(board_);

  // A window wider than one marks a principal node; table cutoffs and the null move are used only
  // elsewhere, so the principal line stays exact.
  const bool principal = beta - alpha > 1;
  SGmMove tableMove;
  if (const CGrandmasterTable::Entry *entry = table_.Probe(board_.Key())) {
    // The table move orders the moves even when the entry is too shallow for a cutoff.
    tableMove.bits = entry->move;
    const int32_t value = FromTable(entry->value, ply);
    const int bound = entry->bound & 3;
    if (!principal && entry->depth >= depth &&
        (bound == CGrandmasterTable::kExact || (bound == CGrandmasterTable::kLower && value >= beta) ||
         (bound == CGrandmasterTable::kUpper && value <= alpha)))
      return value;
  }

  // The null move: when even passing keeps the score above beta, so will a real move. Not with
  // only king and pawns, where passing may be the best move there is.
  if (options_.nullMove && nullAllowed && !principal && !inCheck && depth >= 3 && board_.HasPieces(side) &&
      beta < kMateBound && CGrandmasterEval::Evaluate(board_) >= beta) {
    // For example, at depth 12 the reduction is 4, so the pass is searched to depth 7 with a null
    // window at beta.
    const int reduction = 2 + depth / 6;
    board_.MakeNullMove();
    Push(board_.Key(), true);
    const int32_t value = -Node(depth - 1 - reduction, -beta, -beta + 1, ply + 1, false);
    Pop();
    board_.UnmakeNullMove();
    if (stopped_) return 0;
    // A mate found after a pass is returned only as beta, so no mate value rests on a move never
    // made.
    if (value >= beta) return value > kMateBound ? beta : value;
  }

  SGmMove moves[CGrandmasterBoard::kMaxMoves];
  const int count = board_.GenerateMoves(moves);
  ScoredMove scored[CGrandmasterBoard::kMaxMoves];
  ScoreMoves(moves, count, scored, tableMove, ply);

  const int32_t originalAlpha = alpha;
  int32_t best = -kInfinity;
  SGmMove bestMove;
  int legal = 0;
  for (int i = 0; i < count; ++i) {
    const SGmMove move = PickNext(scored, count, i);
    if (!board_.IsLegal(move)) continue;
    ++legal;
    const bool quiet = !board_.IsCapture(move) && move.Promotion() == 0;
    const bool pawnMove = CGrandmasterBoard::KindOf(board_.At(move.From())) == Pawn;
    CGrandmasterBoard::Undo undo;
    board_.MakeMove(move, undo);
    // After a capture, promotion, pawn move or castling no earlier position can recur, so the
    // repetition count starts again.
    Push(board_.Key(), !quiet || pawnMove || move.Castling());
    const bool givesCheck = board_.InCheck();

    int32_t value;
    if (legal == 1) {
      value = -Node(depth - 1, -beta, -alpha, ply + 1, true);
    } else {
      // Late quiet moves are first searched shallower; a move that proves better is searched again.
      int reduction = 0;
      if (options_.reductions && depth >= 3 && legal > 3 && quiet && !inCheck && !givesCheck &&
          move != killers_[ply][0] && move != killers_[ply][1]) {
        // For example, the 10th legal move at depth 7 in a non-principal node is reduced by 1 + 1
        // + 0 = 2, and the 20th by 3. The cap of depth - 2 keeps the reduced search at depth 1 or
        // more.
        reduction = 1 + (legal > 8 && depth >= 6 ? 1 : 0) + (principal ? 0 : (legal > 16 ? 1 : 0));
        reduction = std::min(reduction, depth - 2);
      }
      value = -Node(depth - 1 - reduction, -alpha - 1, -alpha, ply + 1, true);
      // A reduced move that beats alpha is first confirmed at full depth with a null window; only
      // a value inside the window earns the full-window search.
      if (value > alpha && reduction > 0) value = -Node(depth - 1, -alpha - 1, -alpha, ply + 1, true);
      if (value > alpha && value < beta) value = -Node(depth - 1, -beta, -alpha, ply + 1, true);
    }
    Pop();
    board_.UnmakeMove(move, undo);
    if (stopped_) return 0;

    if (value > best) {
      best = value;
      bestMove = move;
      if (value > alpha) {
        alpha = value;
        // The line is this move followed by the child's line, copied while principal_[ply + 1]
        // still holds it.
        principal_[ply][ply] = move;
        for (int next = ply + 1; next < principalLength_[ply + 1]; ++next)
          principal_[ply][next] = principal_[ply + 1][next];
        principalLength_[ply] = std::max(principalLength_[ply + 1], ply + 1);
        if (value >= beta) {
          // Only quiet moves feed killers and history; captures are already ordered by their
          // victims.
          if (quiet) NoteQuietCutoff(move, depth, ply);
          break;
        }
      }
    }
  }

  if (legal == 0) {
    // Checkmated, or a bare king that cannot move: lost. Pieces that cannot move: standing still.
    const bool bareKing = !board_.HasPieces(side) && board_.Count(side, Pawn) == 0;
    return inCheck || bareKing ? -kMate + ply : 0;
  }
  // For example, with originalAlpha 50 and beta 100, a best of 120 is a lower bound, 70 is exact
  // and 40 is an upper bound.
  const CGrandmasterTable::Bound bound = best >= beta           ? CGrandmasterTable::kLower
                                         : best > originalAlpha ? CGrandmasterTable::kExact
                                                                : CGrandmasterTable::kUpper;
  table_.Store(board_.Key(), depth, bound, ToTable(best, ply), bestMove);
  return best;
}

SGmResult CGrandmasterSearch::Search(const CGrandmasterBoard &board, const SGmLimits &limits,
                                     const RootFilter &accept, const Progress &progress) {
  start_ = std::chrono::steady_clock::now();
  limits_ = limits;
  // Clamped so the loop below runs at least once and never deeper than kMaxDepth.
  limits_.depth = std::clamp(limits.depth, 1, kMaxDepth);
  nodes_ = 0;
  stopped_ = false;
  board_ = board;
  table_.NextGeneration();
  // Killers are cleared for each search, while history and the table carry over; Clear resets
  // those too.
  for (auto &ply : killers_)
    ply[0] = ply[1] = SGmMove();
  // Sorted once here for Repeated's binary_search.
  std::sort(played_.begin(), played_.end());
  path_.clear();
  // The top starts the count at 0, so a node's count equals its ply exactly when no irreversible
  // move lies between it and the top. That is when Repeated also looks at played_.
  Push(board_.Key(), false);

  SGmResult result;
  // The legal moves the top may play, best first once an iteration has valued them.
  std::vector<ScoredMove> rootMoves;
  {
    SGmMove moves[CGrandmasterBoard::kMaxMoves];
    const int count = board_.GenerateLegalMoves(moves);
    ScoredMove scored[CGrandmasterBoard::kMaxMoves];
    ScoreMoves(moves, count, scored, SGmMove(), 0);
    for (int i = 0; i < count; ++i) {
      const SGmMove move = PickNext(scored, count, i);
      if (!accept || accept(board_, move)) rootMoves.push_back({move, 0});
    }
  }
  if (rootMoves.empty()) return result;
  // A fallback before any search, so a search stopped in its first iteration still returns a
  // legal, accepted move.
  result.move = rootMoves.front().move;
  // std::rotate brings only the matching move to the front and keeps the others in order; the
  // stored move counts only if the filter accepted it.
  if (const CGrandmasterTable::Entry *entry = table_.Probe(board_.Key())) {
    // Last search's choice first.
    for (size_t i = 0; i < rootMoves.size(); ++i)
      if (rootMoves[i].move.bits == entry->move)
        std::rotate(rootMoves.begin(), rootMoves.begin() + i, rootMoves.begin() + i + 1);
  }

  for (int depth = 1; depth <= limits_.depth; ++depth) {
    // Each iteration starts with a full window; later top moves get a null window at the best so
    // far and a full search again only when they beat it.
    int32_t alpha = -kInfinity, beta = kInfinity;
    int32_t best = -kInfinity;
    SGmMove bestMove;
    for (size_t i = 0; i < rootMoves.size(); ++i) {
      const SGmMove move = rootMoves[i].move;
      const bool quiet = !board_.IsCapture(move) && move.Promotion() == 0;
      const bool pawnMove = CGrandmasterBoard::KindOf(board_.At(move.From())) == Pawn;
      CGrandmasterBoard::Undo undo;
      board_.MakeMove(move, undo);
      Push(board_.Key(), !quiet || pawnMove || move.Castling());
      int32_t value;
      if (i == 0) {
        value = -Node(depth - 1, -beta, -alpha, 1, true);
      } else {
        value = -Node(depth - 1, -alpha - 1, -alpha, 1, true);
        // The test of stopped_ keeps a stopped null-window search from starting a full one.
        if (value > alpha && !stopped_) value = -Node(depth - 1, -beta, -alpha, 1, true);
      }
      Pop();
      board_.UnmakeMove(move, undo);
      // A move cut off mid-search keeps its old score; the moves finished in this iteration keep
      // their new ones.
      if (stopped_) break;
      rootMoves[i].score = value;
      if (value > best) {
        best = value;
        bestMove = move;
        alpha = std::max(alpha, value);
        principal_[0][0] = move;
        for (int next = 1; next < principalLength_[1]; ++next)
          principal_[0][next] = principal_[1][next];
        principalLength_[0] = std::max(principalLength_[1], 1);
        result.principal.assign(principal_[0], principal_[0] + principalLength_[0]);
      } else {
        rootMoves[i].score = -kInfinity; // only a bound: behind the best
      }
    }
    // A move that beat the last iteration's best before the time ran out is better still.
    if (!bestMove.IsNone()) {
      result.move = bestMove;
      result.value = best;
    }
    if (stopped_) break;
    result.depth = depth;
    // Stored as exact, so the next search from this position probes it and puts this move first.
    table_.Store(board_.Key(), depth, CGrandmasterTable::kExact, ToTable(best, 0), bestMove);
    // stable_sort keeps every move that only failed low in its earlier place behind the best,
    // since all of them score -kInfinity.
    std::stable_sort(rootMoves.begin(), rootMoves.end(),
                     [](const ScoredMove &a, const ScoredMove &b) { return a.score > b.score; });
    result.nodes = nodes_;
    result.milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
            .count();
    if (progress) progress(result);
    // A forced mate found needs no deeper look; nor does a move that is the only one.
    if (std::abs(best) > kMateBound && depth >= 2 * (kMate - std::abs(best))) break;
    if (rootMoves.size() == 1 && limits_.milliseconds > 0) break;
    // Another iteration takes a few times the last: do not start one that cannot finish.
    if (limits_.milliseconds > 0 && result.milliseconds * 2 > limits_.milliseconds) break;
  }
  result.nodes = nodes_;
  result.stopped = stopped_;
  result.milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
          .count();
  // The line is replaced by the chosen move alone when it does not start with it, as when the
  // search stopped before any top move was valued.
  if (result.principal.empty() || result.principal.front() != result.move) result.principal = {result.move};
  return result;
}
