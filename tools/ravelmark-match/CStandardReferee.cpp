/*
 * Referees standard chess on a 64-byte board of piece codes, where a square's index gives its row
 * as index / 8. Pseudo lists moves by the pieces' own rules, and Legal keeps those that, applied
 * to a copy, leave the mover's king unattacked. Play is the only call that records a position in
 * seen_, and Result reads those counts for threefold repetition. PositionKey and Fen share one
 * rule: the passed-over square counts only when a pawn of the side to move stands beside the pawn
 * that advanced.
 */
#include "CStandardReferee.h"

#include "rules/Fen.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The kind, plus one, sits in the low three bits, so 0 stays free for an empty square; the side
// sits in bit 3. KindOf and SideOf undo this.
constexpr uint8_t Code(Side side, PieceKind kind) { return static_cast<uint8_t>((kind + 1) | (side << 3)); }
constexpr PieceKind KindOf(uint8_t code) { return static_cast<PieceKind>((code & 7) - 1); }
constexpr Side SideOf(uint8_t code) { return static_cast<Side>(code >> 3); }
// White advances toward row 0, as in the game and in FEN.
constexpr int Forward(Side side) { return side == White ? -1 : +1; }
// Pawns start one row forward of this row, which is what Pseudo tests for the two-square advance.
constexpr int HomeRow(Side side) { return side == White ? 7 : 0; }

} // namespace

CStandardReferee::CStandardReferee() { Reset(); }

void CStandardReferee::Reset() {
  // Castling in Pseudo and the rights in Apply depend on these squares: the king on column 3 and
  // the rooks on columns 0 and 7 of each home row.
  constexpr PieceKind kBackRow[8] = {Rook, Knight, Bishop, King, Queen, Bishop, Knight, Rook};
  std::fill(std::begin(squares_), std::end(squares_), 0);
  for (int column = 0; column < 8; ++column) {
    squares_[SquareIndex(0, column)] = Code(Black, kBackRow[column]);
    squares_[SquareIndex(1, column)] = Code(Black, Pawn);
    squares_[SquareIndex(6, column)] = Code(White, Pawn);
    squares_[SquareIndex(7, column)] = Code(White, kBackRow[column]);
  }
  side_ = White;
  std::fill(std::begin(rights_), std::end(rights_), true);
  passedOver_ = -1;
  quietPlies_ = 0;
  seen_.clear();
  // The starting position counts once, so it can be one of the three occurrences of a repetition.
  seen_[PositionKey()] = 1;
}

// Looks outward from the square for an attacker. A pawn of `by` attacks from one row behind the
// square in its own direction: for White, whose forward is -1, that is row + 1.
bool CStandardReferee::Attacked(int square, Side by) const {
  const int row = square / 8, column = square % 8;
  for (const int dc : {-1, +1}) {
    const int r = row - Forward(by), c = column + dc;
    if (IsOnBoardSquare(r, c) && squares_[SquareIndex(r, c)] == Code(by, Pawn)) return true;
  }
  for (const Offset &o : kKnightOffsets) {
    const int r = row + o.row, c = column + o.column;
    if (IsOnBoardSquare(r, c) && squares_[SquareIndex(r, c)] == Code(by, Knight)) return true;
  }
  for (int code = 0; code < kStepCodeCount; ++code) {
    const Offset o = kStepOffsets[code];
    // Even step codes are diagonals. The first piece on a ray ends it: a queen always attacks, a
    // king only at distance 1, a bishop only on a diagonal and a rook only on a straight line.
    const bool diagonal = (code & 1) == 0;
    for (int n = 1; n < 8; ++n) {
      const int r = row + o.row * n, c = column + o.column * n;
      if (!IsOnBoardSquare(r, c)) break;
      const uint8_t piece = squares_[SquareIndex(r, c)];
      if (piece == 0) continue;
      if (SideOf(piece) == by) {
        const PieceKind kind = KindOf(piece);
        if (kind == Queen || (kind == King && n == 1) || (diagonal ? kind == Bishop : kind == Rook))
          return true;
      }
      break;
    }
  }
  return false;
}

bool CStandardReferee::KingAttacked(Side side) const {
  for (int square = 0; square < kSquareCount; ++square)
    if (squares_[square] == Code(side, King)) return Attacked(square, Opponent(side));
  // A side without a king counts as in check, so Legal keeps none of its moves.
  return true;
}

void CStandardReferee::Pseudo(std::vector<Move> &moves) const {
  const Side side = side_;
  for (int from = 0; from < kSquareCount; ++from) {
    const uint8_t piece = squares_[from];
    if (piece == 0 || SideOf(piece) != side) continue;
    const int row = from / 8, column = from % 8;
    const PieceKind kind = KindOf(piece);
    auto add = [&](int to) {
      // A pawn reaching row 0 or 7 yields four moves, one for each promotion kind.
      const bool promotes = kind == Pawn && (to / 8 == 0 || to / 8 == 7);
      if (!promotes) {
        moves.push_back({from, to, -1});
        return;
      }
      for (const PieceKind promotion : {Queen, Rook, Bishop, Knight})
        moves.push_back({from, to, promotion});
    };
    if (kind == Pawn) {
      const int r = row + Forward(side);
      if (!IsOnBoardSquare(r, column)) continue;
      if (squares_[SquareIndex(r, column)] == 0) {
        add(SquareIndex(r, column));
        const int r2 = r + Forward(side);
        // Only from the row next to the home row, with both squares empty. r2 is always on the
        // board from that row.
        if (row == HomeRow(side) + Forward(side) && squares_[SquareIndex(r2, column)] == 0)
          add(SquareIndex(r2, column));
      }
      for (const int dc : {-1, +1}) {
        if (!IsOnBoardSquare(r, column + dc)) continue;
        const int to = SquareIndex(r, column + dc);
        // The passed-over square is empty, so it needs its own test. It is only ever set by the
        // opponent's two-square advance on the previous ply.
        if ((squares_[to] != 0 && SideOf(squares_[to]) != side) || to == passedOver_) add(to);
      }
      continue;
    }
    if (kind == Knight || kind == King) {
      for (int i = 0; i < 8; ++i) {
        const Offset o = kind == Knight ? kKnightOffsets[i] : kStepOffsets[i];
        const int r = row + o.row, c = column + o.column;
        if (!IsOnBoardSquare(r, c)) continue;
        const uint8_t there = squares_[SquareIndex(r, c)];
        if (there == 0 || SideOf(there) != side) add(SquareIndex(r, c));
      }
      // The king must be on its home square and not in check. The rook must still be on its corner
      // and the squares between must be empty. Toward column 0, the king crosses column 2 to
      // column 1. Toward column 7, it crosses column 4 to column 5. Legal then rejects a landing
      // square that is attacked.
      if (kind == King && row == HomeRow(side) && column == 3 && !Attacked(from, Opponent(side))) {
        const int home = HomeRow(side);
        auto free = [&](int c) { return squares_[SquareIndex(home, c)] == 0; };
        auto safe = [&](int c) { return !Attacked(SquareIndex(home, c), Opponent(side)); };
        const int index = side == White ? 0 : 2;
        if (rights_[index] && squares_[SquareIndex(home, 0)] == Code(side, Rook) && free(1) && free(2) &&
            safe(2) && safe(1))
          add(SquareIndex(home, 1));
        if (rights_[index + 1] && squares_[SquareIndex(home, 7)] == Code(side, Rook) && free(4) && free(5) &&
            free(6) && safe(4) && safe(5))
          add(SquareIndex(home, 5));
      }
      continue;
    }
    for (int code = 0; code < kStepCodeCount; ++code) {
      const bool diagonal = (code & 1) == 0;
      // A rook skips diagonal step codes and a bishop skips straight ones; a queen takes all of
      // them.
      if ((kind == Rook && diagonal) || (kind == Bishop && !diagonal)) continue;
      for (int n = 1; n < 8; ++n) {
        const int r = row + kStepOffsets[code].row * n, c = column + kStepOffsets[code].column * n;
        if (!IsOnBoardSquare(r, c)) break;
        const uint8_t there = squares_[SquareIndex(r, c)];
        // An own piece ends the ray before its square. An enemy piece is added as a capture and
        // then ends it.
        if (there != 0 && SideOf(there) == side) break;
        add(SquareIndex(r, c));
        if (there != 0) break;
      }
    }
  }
}

void CStandardReferee::Apply(const Move &move) {
  const uint8_t piece = squares_[move.from];
  const PieceKind kind = KindOf(piece);
  const Side side = SideOf(piece);
  // Decided before the board changes. The pawn taken in passing is not on move.to, so that case is
  // tested separately.
  const bool capture = squares_[move.to] != 0 || (kind == Pawn && move.to == passedOver_);
  // The captured pawn stands one row beyond the target in the mover's direction. Example: Black
  // advances from row 1 to row 3, so passedOver_ is on row 2; a White pawn taking there clears to
  // + 8, the row-3 square.
  if (kind == Pawn && move.to == passedOver_) squares_[move.to - 8 * Forward(side)] = 0;
  // A king moving two columns is castling, so the rook moves too: toward column 0 from column 0 to
  // column 2, toward column 7 from column 7 to column 4.
  if (kind == King && std::abs(move.to % 8 - move.from % 8) == 2) {
    const int home = move.from / 8;
    const bool kingSide = move.to % 8 < move.from % 8;
    const int rookFrom = SquareIndex(home, kingSide ? 0 : 7), rookTo = SquareIndex(home, kingSide ? 2 : 4);
    squares_[rookTo] = squares_[rookFrom];
    squares_[rookFrom] = 0;
  }
  squares_[move.to] = move.promotion >= 0 ? Code(side, static_cast<PieceKind>(move.promotion)) : piece;
  squares_[move.from] = 0;
  // A pawn advancing from row 6 to row 4 records the row-5 square, the midpoint of the two
  // indices. Any other move clears it, so a capture in passing is possible only on the next ply.
  passedOver_ = kind == Pawn && std::abs(move.to / 8 - move.from / 8) == 2 ? (move.from + move.to) / 2 : -1;
  // Rights end when the king or a rook leaves home, or a rook is taken there.
  for (const int square : {move.from, move.to}) {
    if (square == SquareIndex(7, 3)) rights_[0] = rights_[1] = false;
    if (square == SquareIndex(0, 3)) rights_[2] = rights_[3] = false;
    if (square == SquareIndex(7, 0)) rights_[0] = false;
    if (square == SquareIndex(7, 7)) rights_[1] = false;
    if (square == SquareIndex(0, 0)) rights_[2] = false;
    if (square == SquareIndex(0, 7)) rights_[3] = false;
  }
  // A capture or any pawn move resets the count; any other move adds a ply. Result ends the game
  // at 100.
  quietPlies_ = capture || kind == Pawn ? 0 : quietPlies_ + 1;
  side_ = Opponent(side_);
}

// Each candidate is applied to a full copy of the referee, seen_ included, and kept only if the
// mover's own king is then unattacked.
std::vector<CStandardReferee::Move> CStandardReferee::Legal() const {
  std::vector<Move> pseudo, legal;
  Pseudo(pseudo);
  for (const Move &move : pseudo) {
    CStandardReferee after = *this;
    after.Apply(move);
    if (!after.KingAttacked(side_)) legal.push_back(move);
  }
  return legal;
}

std::string CStandardReferee::Name(const Move &move) {
  std::string name = SquareName(move.from / 8, move.from % 8) + SquareName(move.to / 8, move.to % 8);
  // Lowercase letter picked by kind, as in "e7e8q".
  if (move.promotion >= 0) name += "kqrbnp"[move.promotion];
  return name;
}

std::vector<std::string> CStandardReferee::LegalMoves() const {
  std::vector<std::string> names;
  for (const Move &move : Legal())
    names.push_back(Name(move));
  return names;
}

bool CStandardReferee::IsLegal(const std::string &move) const {
  const std::vector<std::string> moves = LegalMoves();
  return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// Matches on the exact generated name, so a promotion must carry its letter. Only this call adds
// to seen_; the Apply calls on copies in Legal record nothing.
bool CStandardReferee::Play(const std::string &text) {
  for (const Move &move : Legal()) {
    if (Name(move) != text) continue;
    Apply(move);
    ++seen_[PositionKey()];
    return true;
  }
  return false;
}

std::string CStandardReferee::PositionKey() const {
  // Placement, side, rights and a capture in passing that is really possible.
  std::string key(squares_, squares_ + kSquareCount);
  key += side_ == White ? 'w' : 'b';
  for (const bool right : rights_)
    key += right ? '1' : '0';
  bool passedMatters = false;
  if (passedOver_ >= 0) {
    for (const int dc : {-1, +1}) {
      // The square counts only when a pawn of the side to move stands one row behind it, on an
      // adjacent column. Otherwise positions that differ only there compare equal for repetition,
      // and Fen prints "-".
      const int r = passedOver_ / 8 - Forward(side_), c = passedOver_ % 8 + dc;
      if (IsOnBoardSquare(r, c) && squares_[SquareIndex(r, c)] == Code(side_, Pawn)) passedMatters = true;
    }
  }
  key += passedMatters ? std::to_string(passedOver_) : "-";
  return key;
}

std::string CStandardReferee::Fen() const {
  std::string fen;
  for (int row = 0; row < 8; ++row) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      // Columns run from 7 down to 0, so column 7 is the first file. Row 0, Black's home, is
      // written first.
      const uint8_t piece = squares_[SquareIndex(row, 7 - file)];
      if (piece == 0) {
        ++empty;
        continue;
      }
      if (empty) fen += static_cast<char>('0' + empty);
      empty = 0;
      const char letter = "kqrbnp"[KindOf(piece)];
      fen += SideOf(piece) == White ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
    if (empty) fen += static_cast<char>('0' + empty);
    if (row < 7) fen += '/';
  }
  fen += side_ == White ? " w " : " b ";
  std::string rights;
  // rights_[0] is White toward column 0, which prints as the last file, so it is the king side.
  if (rights_[0]) rights += 'K';
  if (rights_[1]) rights += 'Q';
  if (rights_[2]) rights += 'k';
  if (rights_[3]) rights += 'q';
  fen += rights.empty() ? "-" : rights;
  const std::string key = PositionKey();
  fen += key.back() == '-' ? " -" : " " + SquareName(passedOver_ / 8, passedOver_ % 8);
  // The half-move count comes from quietPlies_; the move number is always 1.
  fen += " " + std::to_string(quietPlies_) + " 1";
  return fen;
}

CStandardReferee::Outcome CStandardReferee::Result(std::string *why) const {
  auto said = [why](const char *text, Outcome outcome) {
    if (why) *why = text;
    return outcome;
  };
  // Checked first, so a checkmate or stalemate outranks a repetition or the fifty-move count.
  if (Legal().empty()) {
    if (KingAttacked(side_))
      return said("checkmate", side_ == White ? Outcome::kBlackWins : Outcome::kWhiteWins);
    return said("stalemate", Outcome::kDraw);
  }
  const auto repeated = seen_.find(PositionKey());
  // Counts plays of the current position, including the starting position recorded by Reset.
  if (repeated != seen_.end() && repeated->second >= 3) return said("repetition", Outcome::kDraw);
  if (quietPlies_ >= 100) return said("fifty moves", Outcome::kDraw);
  int minors = 0, others = 0;
  for (const uint8_t piece : squares_) {
    if (piece == 0 || KindOf(piece) == King) continue;
    if (KindOf(piece) == Bishop || KindOf(piece) == Knight) {
      ++minors;
    } else {
      ++others;
    }
  }
  // Drawn only when nothing but kings and at most one bishop or knight is left. King and knight
  // against king is drawn, but two minors of any kind play on, and any pawn, rook or queen counts
  // in others.
  if (others == 0 && minors <= 1) return said("material", Outcome::kDraw);
  return said("", Outcome::kPlaying);
}
