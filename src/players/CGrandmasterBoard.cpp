/*
 * A compact board for the search. It keeps piece codes per square, piece counts per side and kind,
 * king squares, a bitboard of never-moved pieces, the passed-pawn square and a hash key. The key
 * is kept as the XOR of random per-square values from tables built once by T(). FillFrom copies a
 * CChessBoard in and PlaceOnto writes it back. Generate gives moves that ignore check, and IsLegal
 * filters them by king safety. MakeMove records an Undo that UnmakeMove must be given to restore
 * the position exactly.
 */
#include "players/CGrandmasterBoard.h"

#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/Fen.h"

#include <cstring>
#include <memory>

namespace {

// Squares along each of the eight step directions from every square, nearest first, and the
// knight's and king's targets.
struct Tables {
  // The squares along direction code from a square, nearest first; at most 7 entries are used,
  // counted in rayLength.
  int8_t rays[kSquareCount][kStepCodeCount][8];
  uint8_t rayLength[kSquareCount][kStepCodeCount];
  int8_t knight[kSquareCount][8];
  uint8_t knightCount[kSquareCount];
  int8_t king[kSquareCount][8];
  uint8_t kingCount[kSquareCount];
  // One random value per piece code and square. key_ XORs those of the occupied squares, plus
  // neverMoved and passed entries for those marks, plus side when Black is to move.
  uint64_t pieces[16][kSquareCount];
  uint64_t neverMoved[kSquareCount];
  uint64_t passed[kSquareCount];
  uint64_t side;

  // The seed is fixed, so every run builds the same keys and the same position always hashes
  // alike.
  Tables() {
    uint64_t seed = 0x5EEDC0FFEE123457ull;
    auto next = [&seed] {
      // splitmix64
      uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return z ^ (z >> 31);
    };
    for (int square = 0; square < kSquareCount; ++square) {
      const int row = square / 8, column = square % 8;
      knightCount[square] = kingCount[square] = 0;
      for (int code = 0; code < kStepCodeCount; ++code) {
        rayLength[square][code] = 0;
        for (int n = 1; n < 8; ++n) {
          const int r = row + kStepOffsets[code].row * n, c = column + kStepOffsets[code].column * n;
          if (!IsOnBoardSquare(r, c)) break;
          rays[square][code][rayLength[square][code]++] = static_cast<int8_t>(SquareIndex(r, c));
        }
        // A king's targets are the first square of each direction's ray. kKnightOffsets is indexed
        // by the same codes, giving one knight jump per code.
        if (rayLength[square][code] > 0) king[square][kingCount[square]++] = rays[square][code][0];
        const int kr = row + kKnightOffsets[code].row, kc = column + kKnightOffsets[code].column;
        if (IsOnBoardSquare(kr, kc))
          knight[square][knightCount[square]++] = static_cast<int8_t>(SquareIndex(kr, kc));
      }
      for (auto &perPiece : pieces)
        perPiece[square] = next();
      neverMoved[square] = next();
      passed[square] = next();
    }
    side = next();
  }
};

// Built on the first call and shared afterward; the local static's initialisation happens only
// once.
const Tables &T() {
  static const Tables tables;
  return tables;
}

// Even direction codes are diagonals and odd ones are straight lines. Attacked and Generate rely
// on this to tell bishops' rays from rooks'.
constexpr bool IsDiagonal(int code) { return (code & 1) == 0; }

// Row change of a pawn's advance.
constexpr int Forward(uint8_t direction) { return direction == kTowardRow0 ? -1 : +1; }

// Indexed by move.Promotion(), which MoveName reads only when it is nonzero.
constexpr const char *kPromotionLetters = " qrbn";

} // namespace

// Builds the tables up front rather than inside the first search.
CGrandmasterBoard::CGrandmasterBoard() { T(); }

uint64_t CGrandmasterBoard::SideKey() const { return T().side; }

// -1 marks no passed pawn and no king. Directions default to White moving toward row 0 until
// FillFrom reads them from the pieces.
void CGrandmasterBoard::Clear() {
  std::memset(squares_, 0, sizeof squares_);
  std::memset(counts_, 0, sizeof counts_);
  neverMoved_ = 0;
  passed_ = -1;
  kings_[0] = kings_[1] = -1;
  directions_[White] = kTowardRow0;
  directions_[Black] = kTowardRow7;
  sideToMove_ = White;
  key_ = 0;
}

// Keeps key, counts and king square in step with squares_. Put does not remove what stood on the
// square, so callers Remove it first.
void CGrandmasterBoard::Put(int square, uint8_t code) {
  squares_[square] = code;
  key_ ^= T().pieces[code][square];
  ++counts_[SideOf(code)][KindOf(code)];
  if (KindOf(code) == King) kings_[SideOf(code)] = square;
}

// An empty square is left alone. A king's square is cleared only if it is the one recorded, since
// a side may have another king recorded.
void CGrandmasterBoard::Remove(int square) {
  const uint8_t code = squares_[square];
  if (code == kEmpty) return;
  key_ ^= T().pieces[code][square];
  --counts_[SideOf(code)][KindOf(code)];
  if (KindOf(code) == King && kings_[SideOf(code)] == square) kings_[SideOf(code)] = -1;
  squares_[square] = kEmpty;
}

void CGrandmasterBoard::FillFrom(const CChessBoard &board, Side sideToMove) {
  Clear();
  bool directionSeen[2] = {false, false};
  for (int square = 0; square < kSquareCount; ++square) {
    const CPiece *piece = board.squares[square].piece;
    if (!piece) continue;
    Put(square, Code(piece->side, piece->kind));
    // The game finds a side's king as the last one in board order; so does this board.
    if (piece->kind == King) kings_[piece->side] = square;
    // The never-moved mark is hashed apart from the piece, so the same piece arrangement with
    // different marks gets a different key.
    if (piece->neverMoved == 1) {
      neverMoved_ |= uint64_t{1} << square;
      key_ ^= T().neverMoved[square];
    }
    // A side's advance direction is taken from its first piece in board order.
    if (!directionSeen[piece->side]) {
      directions_[piece->side] = piece->direction;
      directionSeen[piece->side] = true;
    }
  }
  // An off-board passed-pawn square leaves passed_ at -1 with nothing hashed.
  if (IsOnBoardSquare(board.passedPawnRow, board.passedPawnCol)) {
    passed_ = SquareIndex(board.passedPawnRow, board.passedPawnCol);
    key_ ^= T().passed[passed_];
  }
  sideToMove_ = sideToMove;
  if (sideToMove_ == Black) key_ ^= T().side;
}

// Rebuilds every piece from its code. The board takes ownership of each piece through release.
void CGrandmasterBoard::PlaceOnto(CChessBoard &board) const {
  board.RemoveAllPieces();
  for (int square = 0; square < kSquareCount; ++square) {
    const uint8_t code = squares_[square];
    if (code == kEmpty) continue;
    std::unique_ptr<CPiece> piece = CreatePiece(KindOf(code));
    piece->side = SideOf(code);
    piece->direction = directions_[SideOf(code)];
    piece->neverMoved = NeverMoved(square) ? 1 : 0;
    board.PlacePiece(square / 8, square % 8, piece.release());
  }
  board.passedPawnRow = passed_ >= 0 ? passed_ / 8 : kNoSquare;
  board.passedPawnCol = passed_ >= 0 ? passed_ % 8 : kNoSquare;
}

// Parses into a temporary board, so on failure this board is left unchanged.
bool CGrandmasterBoard::SetFen(const std::string &fen, std::string *error) {
  CChessBoard board;
  Side side = White;
  if (!ParseFen(fen, board, side, error)) return false;
  FillFrom(board, side);
  return true;
}

bool CGrandmasterBoard::Attacked(int square, Side by) const {
  const Tables &t = T();
  const int row = square / 8, column = square % 8;
  // A pawn of `by` attacks diagonally ahead of itself: it stands one row behind the square.
  const int pawnRow = row - Forward(directions_[by]);
  const uint8_t pawn = Code(by, Pawn);
  for (const int dc : {-1, +1}) {
    if (IsOnBoardSquare(pawnRow, column + dc) && squares_[SquareIndex(pawnRow, column + dc)] == pawn)
      return true;
  }
  const uint8_t knight = Code(by, Knight);
  for (int i = 0; i < t.knightCount[square]; ++i)
    if (squares_[t.knight[square][i]] == knight) return true;
  const uint8_t king = Code(by, King);
  for (int i = 0; i < t.kingCount[square]; ++i)
    if (squares_[t.king[square][i]] == king) return true;
  const uint8_t queen = Code(by, Queen);
  // Along each ray only the first occupied square matters: a bishop or rook of the right line, or
  // a queen, attacks; any other piece blocks.
  for (int code = 0; code < kStepCodeCount; ++code) {
    const uint8_t slider = IsDiagonal(code) ? Code(by, Bishop) : Code(by, Rook);
    for (int i = 0; i < t.rayLength[square][code]; ++i) {
      const uint8_t piece = squares_[t.rays[square][code][i]];
      if (piece == kEmpty) continue;
      if (piece == slider || piece == queen) return true;
      break;
    }
  }
  return false;
}

bool CGrandmasterBoard::InCheck(Side side) const {
  // A side with no king is never in check.
  return kings_[side] >= 0 && Attacked(kings_[side], Opponent(side));
}

// Returns the passed pawn's square when a piece landing on `to` takes it in passing, else -1.
// Example: a Black pawn advancing toward row 7 that moved two rows onto row 3 has its behind row
// at 2, so a White piece landing on row 2 in that column takes it. The moving piece's kind is not
// checked here.
int CGrandmasterBoard::InPassingVictim(int to, Side mover) const {
  if (passed_ < 0 || passed_ % 8 != to % 8) return -1;
  const uint8_t victim = squares_[passed_];
  if (victim == kEmpty || SideOf(victim) == mover) return -1;
  // Behind the piece as seen from its own advance.
  const int behindRow = passed_ / 8 - Forward(directions_[SideOf(victim)]);
  return behindRow == to / 8 ? passed_ : -1;
}

bool CGrandmasterBoard::TakesInPassing(SGmMove move) const {
  return InPassingVictim(move.To(), sideToMove_) >= 0;
}

uint8_t CGrandmasterBoard::CapturedBy(SGmMove move) const {
  if (squares_[move.To()] != kEmpty) return squares_[move.To()];
  const int victim = InPassingVictim(move.To(), sideToMove_);
  return victim >= 0 ? squares_[victim] : kEmpty;
}

// Adds one move per kind whose bit is set in this side's promotionKinds_, going from Queen to
// Knight.
void CGrandmasterBoard::AddPromotions(int from, int to, SGmMove *moves, int &count) const {
  // Queen first: the search tries it first and the rest are rarely better.
  for (int kind = Queen; kind <= Knight; ++kind)
    if (promotionKinds_[sideToMove_] & (1 << kind)) moves[count++] = SGmMove::Make(from, to, kind);
}

// With capturesOnly, a straight step is kept only when it takes in passing, while promotions are
// always added. A two-row advance needs a never-moved pawn and both squares empty.
void CGrandmasterBoard::AddPawnMoves(int from, SGmMove *moves, int &count, bool capturesOnly) const {
  const Side side = sideToMove_;
  const int row = from / 8, column = from % 8;
  const int dr = Forward(directions_[side]);
  const int ahead = row + dr;
  if (!IsOnBoardSquare(ahead, column)) return; // a pawn on its last row has no moves
  const bool promotes = ahead == PromotionRow(side);
  const int oneAhead = SquareIndex(ahead, column);
  if (squares_[oneAhead] == kEmpty) {
    if (promotes) {
      AddPromotions(from, oneAhead, moves, count);
    } else if (!capturesOnly || InPassingVictim(oneAhead, side) >= 0) {
      moves[count++] = SGmMove::Make(from, oneAhead);
    }
    const int twoRow = row + 2 * dr;
    if (NeverMoved(from) && IsOnBoardSquare(twoRow, column) &&
        squares_[SquareIndex(twoRow, column)] == kEmpty) {
      const int twoAhead = SquareIndex(twoRow, column);
      // A two-row advance that lands on the promotion row promotes like any other.
      if (twoRow == PromotionRow(side)) {
        AddPromotions(from, twoAhead, moves, count);
      } else if (!capturesOnly || InPassingVictim(twoAhead, side) >= 0) {
        moves[count++] = SGmMove::Make(from, twoAhead);
      }
    }
  }
  // Diagonal steps go only onto enemy pieces. Taking in passing comes only from the straight steps
  // above.
  for (const int dc : {-1, +1}) {
    if (!IsOnBoardSquare(ahead, column + dc)) continue;
    const int to = SquareIndex(ahead, column + dc);
    const uint8_t target = squares_[to];
    if (target == kEmpty || SideOf(target) == side) continue;
    if (promotes) {
      AddPromotions(from, to, moves, count);
    } else {
      moves[count++] = SGmMove::Make(from, to);
    }
  }
}

// The king moves two columns toward an unmoved rook in column 7 or 0 of its row. Example: a king
// in column 4 castles toward column 7 when columns 5 and 6 are empty, and toward column 0 when
// columns 3, 2 and 1 are empty. Attacks on the crossed squares are not looked at here.
void CGrandmasterBoard::AddCastling(int from, SGmMove *moves, int &count) const {
  const int row = from / 8, column = from % 8;
  auto unmovedRookOn = [&](int c) {
    const int square = SquareIndex(row, c);
    return squares_[square] != kEmpty && KindOf(squares_[square]) == Rook && NeverMoved(square);
  };
  auto empty = [&](int c) { return IsOnBoardSquare(row, c) && squares_[SquareIndex(row, c)] == kEmpty; };
  if (unmovedRookOn(7) && empty(column + 1) && empty(column + 2) && empty(6))
    moves[count++] = SGmMove::Make(from, SquareIndex(row, column + 2), 0, true);
  if (unmovedRookOn(0) && empty(column - 1) && empty(column - 2) && empty(1))
    moves[count++] = SGmMove::Make(from, SquareIndex(row, column - 2), 0, true);
}

// `moves` must have room for kMaxMoves. The add helper returns whether a ray may continue, which
// is true only past an empty square. Captures-only still includes promotions and landings that
// take in passing.
int CGrandmasterBoard::Generate(SGmMove *moves, bool capturesOnly) const {
  const Tables &t = T();
  const Side side = sideToMove_;
  int count = 0;
  // A landing square counts as a capture when it holds an enemy piece or takes one in passing.
  auto add = [&](int from, int to) {
    const uint8_t target = squares_[to];
    if (target != kEmpty && SideOf(target) == side) return false;
    if (!capturesOnly || target != kEmpty || InPassingVictim(to, side) >= 0)
      moves[count++] = SGmMove::Make(from, to);
    return target == kEmpty;
  };
  for (int from = 0; from < kSquareCount; ++from) {
    const uint8_t piece = squares_[from];
    if (piece == kEmpty || SideOf(piece) != side) continue;
    switch (KindOf(piece)) {
    case Pawn:
      AddPawnMoves(from, moves, count, capturesOnly);
      break;
    case Knight:
      for (int i = 0; i < t.knightCount[from]; ++i)
        add(from, t.knight[from][i]);
      break;
    case King:
      for (int i = 0; i < t.kingCount[from]; ++i)
        add(from, t.king[from][i]);
      if (!capturesOnly && NeverMoved(from)) AddCastling(from, moves, count);
      break;
    default: {
      const PieceKind kind = KindOf(piece);
      for (int code = 0; code < kStepCodeCount; ++code) {
        // Rooks skip the diagonal codes and bishops the straight ones, while queens use all of
        // them.
        if ((kind == Rook && IsDiagonal(code)) || (kind == Bishop && !IsDiagonal(code))) continue;
        for (int i = 0; i < t.rayLength[from][code]; ++i)
          if (!add(from, t.rays[from][code][i])) break;
      }
      break;
    }
    }
  }
  return count;
}

int CGrandmasterBoard::GenerateMoves(SGmMove *moves) const { return Generate(moves, false); }

int CGrandmasterBoard::GenerateCaptures(SGmMove *moves) const { return Generate(moves, true); }

bool CGrandmasterBoard::IsLegal(SGmMove move) {
  // The game's tentative move: the piece alone on its destination, whatever stood there set aside.
  const int from = move.From(), to = move.To();
  const Side side = sideToMove_;
  const uint8_t moved = squares_[from];
  const uint8_t displaced = squares_[to];
  squares_[to] = moved;
  squares_[from] = kEmpty;
  // A king's move is tested at its destination. A side with no king, shown as -1, finds every move
  // legal.
  const int king = KindOf(moved) == King ? to : kings_[side];
  const bool safe = king < 0 || !Attacked(king, Opponent(side));
  // Both squares are put back, so the board is unchanged afterward. The method is not const only
  // because of this temporary change.
  squares_[from] = moved;
  squares_[to] = displaced;
  return safe;
}

// Filters GenerateMoves through IsLegal, keeping generation order.
int CGrandmasterBoard::GenerateLegalMoves(SGmMove *moves) {
  SGmMove all[kMaxMoves];
  const int count = GenerateMoves(all);
  int legal = 0;
  for (int i = 0; i < count; ++i)
    if (IsLegal(all[i])) moves[legal++] = all[i];
  return legal;
}

// Undo saves the passed square, both king squares, the never-moved bits and the key before
// anything changes. UnmakeMove copies these back rather than working them out in reverse.
void CGrandmasterBoard::MakeMove(SGmMove move, Undo &undo) {
  const Tables &t = T();
  const int from = move.From(), to = move.To();
  const Side side = sideToMove_;
  undo.moved = squares_[from];
  undo.passed = static_cast<int8_t>(passed_);
  undo.kings[0] = static_cast<int8_t>(kings_[0]);
  undo.kings[1] = static_cast<int8_t>(kings_[1]);
  undo.neverMoved = neverMoved_;
  undo.key = key_;
  undo.takenSquare = -1;
  undo.taken = kEmpty;
  undo.rookFrom = undo.rookTo = -1;

  // Taken in passing first, as play does before the piece moves.
  const int victim = InPassingVictim(to, side);
  // The old passed-pawn entry leaves the key now, and the new one is added near the end of the
  // move.
  if (passed_ >= 0) key_ ^= t.passed[passed_];
  if (victim >= 0) {
    undo.takenSquare = static_cast<int8_t>(victim);
    undo.taken = squares_[victim];
    if (NeverMoved(victim)) key_ ^= t.neverMoved[victim];
    neverMoved_ &= ~(uint64_t{1} << victim);
    Remove(victim);
    passed_ = -1;
  }

  undo.captured = squares_[to];
  // Leaving or landing on a square clears its never-moved mark, so the captured piece's mark goes
  // too, and each mark's key is removed only if it was set.
  if (NeverMoved(from)) key_ ^= t.neverMoved[from];
  if (NeverMoved(to)) key_ ^= t.neverMoved[to];
  neverMoved_ &= ~((uint64_t{1} << from) | (uint64_t{1} << to));
  Remove(to);
  Remove(from);
  const PieceKind kind = KindOf(undo.moved);
  if (move.Promotion() != 0) {
    // The game screen puts a new piece there, never moved.
    Put(to, Code(side, static_cast<PieceKind>(move.Promotion())));
    neverMoved_ |= uint64_t{1} << to;
    key_ ^= t.neverMoved[to];
  } else {
    Put(to, undo.moved);
  }

  // Example: a king moving from column 4 to 6 takes the rook from column 7 to column 5. The rook
  // moves only if it is there and its new square is empty, and only then does Undo record it.
  if (move.Castling() && kind == King) {
    const int row = from / 8;
    const bool towardColumn7 = from % 8 < to % 8;
    const int rookFrom = SquareIndex(row, towardColumn7 ? 7 : 0);
    const int rookTo = towardColumn7 ? to - 1 : to + 1;
    if (squares_[rookFrom] != kEmpty && squares_[rookTo] == kEmpty) {
      // The rook keeps its never-moved mark.
      const uint8_t rook = squares_[rookFrom];
      const bool unmoved = NeverMoved(rookFrom);
      Remove(rookFrom);
      Put(rookTo, rook);
      if (unmoved) {
        neverMoved_ = (neverMoved_ & ~(uint64_t{1} << rookFrom)) | uint64_t{1} << rookTo;
        key_ ^= t.neverMoved[rookFrom] ^ t.neverMoved[rookTo];
      }
      undo.rookFrom = static_cast<int8_t>(rookFrom);
      undo.rookTo = static_cast<int8_t>(rookTo);
    }
  }

  // The passed-pawn record after the move.
  if (kind == Pawn) {
    const int rows = to / 8 > from / 8 ? to / 8 - from / 8 : from / 8 - to / 8;
    // Only a two-row pawn advance sets a new passed square. Other pawn moves, knight moves and
    // castling keep the previous one unless taking in passing cleared it, and any other piece
    // clears it.
    if (rows == 2) passed_ = to;
  } else if (kind != Knight && !move.Castling()) {
    passed_ = -1;
  }
  if (passed_ >= 0) key_ ^= t.passed[passed_];

  sideToMove_ = Opponent(side);
  key_ ^= t.side;
}

// Pieces are moved back in reverse: the rook first, then the mover, then what was captured or
// taken in passing. Put and Remove keep counts_ right. The saved fields then overwrite what those
// calls changed, key included.
void CGrandmasterBoard::UnmakeMove(SGmMove move, const Undo &undo) {
  const int from = move.From(), to = move.To();
  sideToMove_ = Opponent(sideToMove_);
  if (undo.rookFrom >= 0) {
    const uint8_t rook = squares_[undo.rookTo];
    Remove(undo.rookTo);
    Put(undo.rookFrom, rook);
  }
  Remove(to);
  Put(from, undo.moved);
  if (undo.captured != kEmpty) Put(to, undo.captured);
  if (undo.takenSquare >= 0) Put(undo.takenSquare, undo.taken);
  passed_ = undo.passed;
  kings_[0] = undo.kings[0];
  kings_[1] = undo.kings[1];
  neverMoved_ = undo.neverMoved;
  key_ = undo.key;
}

void CGrandmasterBoard::GameState(bool &beaten, bool &stalled) {
  SGmMove moves[kMaxMoves];
  const bool canMove = GenerateLegalMoves(moves) > 0;
  const Side side = sideToMove_;
  // A side with no pieces besides pawns, per HasPieces, and no pawns has only its king left.
  const bool onlyKing = !HasPieces(side) && counts_[side][Pawn] == 0;
  // Without a legal move, the side is beaten when in check, when left with its king alone or when
  // it has no king. Otherwise it is stalled.
  beaten = !canMove && (InCheck(side) || onlyKing || kings_[side] < 0);
  stalled = !canMove && !beaten;
}

// Counts leaf positions. At depth 1 the legal moves are counted without being made, and depth 0 or
// less counts 1.
uint64_t CGrandmasterBoard::Perft(int depth) {
  if (depth <= 0) return 1;
  SGmMove moves[kMaxMoves];
  const int count = GenerateMoves(moves);
  uint64_t nodes = 0;
  for (int i = 0; i < count; ++i) {
    if (!IsLegal(moves[i])) continue;
    if (depth == 1) {
      ++nodes;
      continue;
    }
    Undo undo;
    MakeMove(moves[i], undo);
    nodes += Perft(depth - 1);
    UnmakeMove(moves[i], undo);
  }
  return nodes;
}

std::string CGrandmasterBoard::MoveName(SGmMove move) {
  if (move.IsNone()) return "none";
  std::string name = SquareName(move.From() / 8, move.From() % 8) + SquareName(move.To() / 8, move.To() % 8);
  if (move.Promotion() != 0) name += kPromotionLetters[move.Promotion()];
  return name;
}

// Compares the text with the names of the legal moves in generation order. It returns an empty
// SGmMove, named "none", when nothing matches.
SGmMove CGrandmasterBoard::ParseMove(const std::string &text) {
  SGmMove moves[kMaxMoves];
  const int count = GenerateLegalMoves(moves);
  for (int i = 0; i < count; ++i) {
    const std::string name = MoveName(moves[i]);
    // A promotion written without its letter is a queen's.
    if (name == text || (moves[i].Promotion() == Queen && name.substr(0, 4) == text)) return moves[i];
  }
  return SGmMove();
}
