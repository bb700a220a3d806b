#include "players/CGrandmasterEval.h"

#include "players/CGrandmasterBoard.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Piece-square values by the row counted from the side's own back row (0) toward the row its pawns
// promote on (7), and by the column's distance from the board's edge (0 on an edge, 3 in the
// middle); a square's value is the sum of the two. Middle game first, then the ending.
struct SquareTable {
  int8_t row[2][8];
  int8_t column[2][4];
};
constexpr SquareTable kTables[6] = {
    // King: behind its pawns on a wing early, toward the middle late.
    {{{15, -5, -25, -40, -50, -60, -60, -60}, {-30, -10, 5, 15, 20, 20, 15, 0}},
     {{15, 20, -5, -15}, {-30, -10, 5, 15}}},
    // Queen
    {{{-5, 0, 2, 2, 3, 3, 2, -2}, {-10, -2, 5, 10, 12, 12, 8, 0}}, {{-6, 0, 3, 4}, {-10, 0, 6, 10}}},
    // Rook: the row before the enemy's back row.
    {{{0, 0, -2, -2, 0, 3, 20, 8}, {0, 0, 0, 0, 2, 4, 10, 6}}, {{-3, 0, 3, 6}, {0, 0, 0, 0}}},
    // Bishop
    {{{-10, 5, 8, 8, 8, 6, 3, -5}, {-8, 0, 4, 6, 6, 4, 2, -4}}, {{-8, 0, 4, 8}, {-8, -2, 3, 6}}},
    // Knight: away from the edges.
    {{{-25, -5, 5, 12, 18, 20, 10, -15}, {-20, -5, 5, 10, 12, 10, 5, -10}},
     {{-25, -8, 5, 12}, {-20, -5, 5, 10}}},
    // Pawn: forward, the middle ones early.
    {{{0, 0, 3, 8, 16, 28, 45, 0}, {0, 5, 10, 18, 30, 50, 80, 0}}, {{-3, 0, 5, 10}, {0, 0, 0, 0}}},
};

// A passed pawn's bonus by its row, beyond its square's value.
constexpr int32_t kPassedMiddle[8] = {0, 5, 8, 15, 25, 40, 60, 0};
constexpr int32_t kPassedEnd[8] = {0, 10, 15, 30, 50, 80, 120, 0};

// Mobility: per reachable square beyond a typical count, middle game and ending.
struct Mobility {
  int typical;
  int32_t middle;
  int32_t end;
};
constexpr Mobility kMobility[6] = {{0, 0, 0}, {14, 1, 2}, {7, 2, 4}, {7, 5, 5}, {4, 4, 4}, {0, 0, 0}};
// Weight of a piece bearing on the squares round the enemy king (King .. Pawn).
constexpr int kAttackWeight[6] = {0, 5, 3, 2, 2, 0};

constexpr int kPhaseWeight[6] = {0, 4, 2, 1, 1, 0};
constexpr int kFullPhase = 24;

int Distance(int a, int b) { return std::max(std::abs(a / 8 - b / 8), std::abs(a % 8 - b % 8)); }
int EdgeDistance(int column) { return std::min(column, 7 - column); }
// Steps from the four middle squares, 0 in the middle to 6 in a corner.
int FromMiddle(int square) {
  const int row = square / 8, column = square % 8;
  return std::max(3 - row, row - 4) + std::max(3 - column, column - 4);
}

struct Score {
  int32_t middle = 0;
  int32_t end = 0;
  void Add(int32_t m, int32_t e) {
    middle += m;
    end += e;
  }
};

bool IsDiagonal(int code) { return (code & 1) == 0; }

} // namespace

int CGrandmasterEval::Phase(const CGrandmasterBoard &board) {
  int phase = 0;
  for (const Side side : {White, Black})
    for (int kind = Queen; kind <= Knight; ++kind)
      phase += kPhaseWeight[kind] * board.Count(side, static_cast<PieceKind>(kind));
  return std::min(phase, kFullPhase);
}

int32_t CGrandmasterEval::Evaluate(const CGrandmasterBoard &board) {
  Score score[2];
  // Pawns per column and the squares each side's pawns attack.
  int pawnColumns[2][8] = {};
  uint64_t pawnAttacks[2] = {0, 0};
  for (int square = 0; square < kSquareCount; ++square) {
    const uint8_t code = board.At(square);
    if (code == 0 || CGrandmasterBoard::KindOf(code) != Pawn) continue;
    const Side side = CGrandmasterBoard::SideOf(code);
    ++pawnColumns[side][square % 8];
    const int row = square / 8 + (board.PawnDirection(side) == kTowardRow0 ? -1 : +1);
    for (const int dc : {-1, +1}) {
      const int column = square % 8 + dc;
      if (IsOnBoardSquare(row, column)) pawnAttacks[side] |= uint64_t{1} << SquareIndex(row, column);
    }
  }

  int attackUnits[2] = {0, 0}; // on the enemy king's surroundings, by side attacking
  int attackers[2] = {0, 0};
  uint64_t kingZone[2] = {0, 0};
  for (const Side side : {White, Black}) {
    const int king = board.KingSquare(side);
    if (king < 0) continue;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc)
        if (IsOnBoardSquare(king / 8 + dr, king % 8 + dc))
          kingZone[side] |= uint64_t{1} << SquareIndex(king / 8 + dr, king % 8 + dc);
  }

  for (int square = 0; square < kSquareCount; ++square) {
    const uint8_t code = board.At(square);
    if (code == 0) continue;
    const Side side = CGrandmasterBoard::SideOf(code);
    const Side enemy = Opponent(side);
    const PieceKind kind = CGrandmasterBoard::KindOf(code);
    const int relativeRow = board.RelativeRow(side, square);
    const int edge = EdgeDistance(square % 8);
    const SquareTable &table = kTables[kind];
    score[side].Add(kMiddleValue[kind] + table.row[0][relativeRow] + table.column[0][edge],
                    kEndValue[kind] + table.row[1][relativeRow] + table.column[1][edge]);

    if (kind == Pawn) {
      const int column = square % 8;
      const bool isolated = (column == 0 || pawnColumns[side][column - 1] == 0) &&
                            (column == 7 || pawnColumns[side][column + 1] == 0);
      if (isolated) score[side].Add(-12, -15);
      if (pawnColumns[side][column] > 1) score[side].Add(-8, -12); // each of a doubled pair
      // Passed: no enemy pawn ahead on its own or a neighbouring column.
      bool passed = true;
      const int step = board.PawnDirection(side) == kTowardRow0 ? -1 : +1;
      for (int row = square / 8 + step; row >= 0 && row < 8 && passed; row += step)
        for (int dc = -1; dc <= 1; ++dc) {
          const int c = column + dc;
          if (c >= 0 && c < 8 && board.At(SquareIndex(row, c)) == CGrandmasterBoard::Code(enemy, Pawn))
            passed = false;
        }
      if (passed) {
        int32_t end = kPassedEnd[relativeRow];
        const int promotion = SquareIndex(board.PawnDirection(side) == kTowardRow0 ? 0 : 7, column);
        const int ownKing = board.KingSquare(side), enemyKing = board.KingSquare(enemy);
        if (enemyKing >= 0) end += 5 * Distance(enemyKing, promotion) * relativeRow / 2;
        if (ownKing >= 0) end -= 2 * Distance(ownKing, promotion) * relativeRow / 2;
        // The rule of the square: a lone king that cannot catch the pawn.
        if (!board.HasPieces(enemy) && enemyKing >= 0) {
          const int toGo = 7 - relativeRow - (relativeRow == 1 ? 1 : 0);
          const int tempo = board.SideToMove() == enemy ? 1 : 0;
          if (Distance(enemyKing, promotion) - tempo > toGo) end += 500;
        }
        score[side].Add(kPassedMiddle[relativeRow], end);
      }
      continue;
    }
    if (kind == King) {
      // Shelter: own pawns on the three columns in front of a king still on its first rows.
      if (relativeRow <= 1) {
        const int step = board.PawnDirection(side) == kTowardRow0 ? -1 : +1;
        int32_t shelter = 0;
        for (int dc = -1; dc <= 1; ++dc) {
          const int c = square % 8 + dc;
          if (c < 0 || c > 7) continue;
          const int r1 = square / 8 + step, r2 = square / 8 + 2 * step;
          const uint8_t pawn = CGrandmasterBoard::Code(side, Pawn);
          if (r1 >= 0 && r1 < 8 && board.At(SquareIndex(r1, c)) == pawn) {
            shelter += 15;
          } else if (r2 >= 0 && r2 < 8 && board.At(SquareIndex(r2, c)) == pawn) {
            shelter += 8;
          } else {
            shelter -= 12;
          }
        }
        score[side].Add(shelter, 0);
      }
      continue;
    }

    // Knights and the sliders: reachable squares not held by an own piece nor watched by an enemy
    // pawn, and how many of them lie round the enemy king.
    int reachable = 0, nearKing = 0;
    auto visit = [&](int target) {
      const uint8_t there = board.At(target);
      if (there != 0 && CGrandmasterBoard::SideOf(there) == side) return;
      if (!((pawnAttacks[enemy] >> target) & 1)) ++reachable;
      if ((kingZone[enemy] >> target) & 1) ++nearKing;
    };
    if (kind == Knight) {
      for (int i = 0; i < kStepCodeCount; ++i) {
        const int r = square / 8 + kKnightOffsets[i].row, c = square % 8 + kKnightOffsets[i].column;
        if (IsOnBoardSquare(r, c)) visit(SquareIndex(r, c));
      }
    } else {
      for (int code = 0; code < kStepCodeCount; ++code) {
        if ((kind == Rook && IsDiagonal(code)) || (kind == Bishop && !IsDiagonal(code))) continue;
        int r = square / 8 + kStepOffsets[code].row, c = square % 8 + kStepOffsets[code].column;
        for (; IsOnBoardSquare(r, c); r += kStepOffsets[code].row, c += kStepOffsets[code].column) {
          const int target = SquareIndex(r, c);
          visit(target);
          if (board.At(target) != 0) break;
        }
      }
    }
    const Mobility &mobility = kMobility[kind];
    score[side].Add(mobility.middle * (reachable - mobility.typical),
                    mobility.end * (reachable - mobility.typical));
    if (nearKing > 0) {
      ++attackers[side];
      attackUnits[side] += kAttackWeight[kind] * std::min(nearKing, 3);
    }
    if (kind == Rook) {
      const int column = square % 8;
      if (pawnColumns[side][column] == 0) score[side].Add(pawnColumns[enemy][column] == 0 ? 20 : 10, 8);
    }
  }

  for (const Side side : {White, Black}) {
    if (board.Count(side, Bishop) >= 2) score[side].Add(30, 50);
    // The enemy king under attack: grows with the square of the pressure, once two pieces or the
    // queen take part.
    if (attackers[side] >= 2 || (attackers[side] >= 1 && board.Count(side, Queen) > 0)) {
      const int units = std::min(attackUnits[side], 30);
      score[side].Add(units * units / 2, 0);
    }
  }

  const Side us = board.SideToMove(), them = Opponent(us);
  const int phase = Phase(board);
  const int32_t middle = score[us].middle - score[them].middle + 10; // the move is worth a little
  const int32_t end = score[us].end - score[them].end;
  int32_t value = (middle * phase + end * (kFullPhase - phase)) / kFullPhase;

  // Driving a won ending home: with the defender out of pawns and well behind in pieces, its king
  // toward a corner and the attacking king close to it.
  for (const Side strong : {White, Black}) {
    const Side weak = Opponent(strong);
    if (board.Count(weak, Pawn) > 0) continue;
    int32_t strongPieces = 0, weakPieces = 0;
    for (int kind = Queen; kind <= Knight; ++kind) {
      strongPieces += kEndValue[kind] * board.Count(strong, static_cast<PieceKind>(kind));
      weakPieces += kEndValue[kind] * board.Count(weak, static_cast<PieceKind>(kind));
    }
    if (strongPieces < weakPieces + 400) continue;
    const int weakKing = board.KingSquare(weak), strongKing = board.KingSquare(strong);
    if (weakKing < 0 || strongKing < 0) continue;
    const int32_t drive = 12 * FromMiddle(weakKing) + 6 * (7 - Distance(weakKing, strongKing));
    value += strong == us ? drive : -drive;
  }
  return value;
}
