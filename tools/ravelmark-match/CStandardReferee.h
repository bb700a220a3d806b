// Standard chess, for refereeing the match program's games against an outside engine: the legal
// moves (castling only out of, through and into unattacked squares; a capture in passing only by a
// pawn, the move right after the two-square advance), and the standard ends: checkmate, stalemate,
// threefold repetition, the fifty-move rule and too little material to mate. Squares and piece
// codes are the game's (CGrandmasterBoard); moves are written as "e2e4", "e7e8q".
#pragma once

#include "rules/ChessTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CStandardReferee {
public:
  enum class Outcome { kPlaying, kWhiteWins, kBlackWins, kDraw };

  CStandardReferee();
  // The starting position.
  void Reset();
  // The legal moves of the side to move.
  std::vector<std::string> LegalMoves() const;
  bool IsLegal(const std::string &move) const;
  // Plays a legal move; false (and nothing changes) for any other.
  bool Play(const std::string &move);
  // The position in FEN (the en-passant square given only when a capture there is possible).
  std::string Fen() const;
  Side SideToMove() const { return side_; }
  // Where the game stands, and why it ended ("checkmate", "stalemate", "repetition", "fifty moves",
  // "material").
  Outcome Result(std::string *why = nullptr) const;

private:
  struct Move {
    int from, to;
    int promotion; // PieceKind, or -1
  };
  void Pseudo(std::vector<Move> &moves) const;
  bool Attacked(int square, Side by) const;
  bool KingAttacked(Side side) const;
  void Apply(const Move &move);
  std::vector<Move> Legal() const;
  static std::string Name(const Move &move);
  std::string PositionKey() const;

  // 0 empty, else (kind + 1) | side << 3, as CGrandmasterBoard.
  uint8_t squares_[kSquareCount] = {};
  Side side_ = White;
  // Castling rights: White toward column 0 (king side), White toward column 7, then Black's.
  bool rights_[4] = {};
  int passedOver_ = -1; // the square a pawn has just passed over
  int quietPlies_ = 0;
  std::map<std::string, int> seen_;
};
