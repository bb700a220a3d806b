// The Grandmaster level's own board: a compact copy of a match position with a move generator and
// make/unmake that follow the game's rules exactly, as the board and its players carry them out:
//   - castling as the king generates it (a never-moved king, a never-moved rook of either side on
//     the row's end, the squares between empty), legal when the king's destination is not attacked
//     with only the king moved; the rook keeps its never-moved mark;
//   - a move of any piece landing on the square behind the pawn the passed-pawn record names
//     removes that pawn (or whatever piece of the other side stands there), and the record lives as
//     in play: set by a two-square advance, kept by other pawn moves, knight moves and castling,
//     cleared by everything else;
//   - legality by the game's test: the moving piece alone is put on its destination (no rook, no
//     piece taken in passing) and its king must not be attacked;
//   - a pawn reaching its last row becomes a new piece (never moved, as the game screen makes it);
//     which kinds each side may choose is a setting, since the game gives a computer a queen;
//   - a king may be taken: a capture in passing can uncover an attack on the mover's own king that
//     the game's test does not see, and the opponent may then take it.
// Squares are the game's (row * 8 + column); sides and kinds are the rules' own.
#pragma once

#include "rules/ChessTypes.h"

#include <cstdint>
#include <string>

class CChessBoard;

// A move in 16 bits: from, to, the promotion kind (0 none, else Queen .. Knight) and castling.
struct SGmMove {
  uint16_t bits = 0;

  static SGmMove Make(int from, int to, int promotion = 0, bool castling = false) {
    SGmMove move;
    move.bits = static_cast<uint16_t>(from | to << 6 | promotion << 12 | (castling ? 1 << 15 : 0));
    return move;
  }
  int From() const { return bits & 63; }
  int To() const { return (bits >> 6) & 63; }
  int Promotion() const { return (bits >> 12) & 7; }
  bool Castling() const { return (bits >> 15) != 0; }
  bool IsNone() const { return bits == 0; }
  bool operator==(const SGmMove &other) const { return bits == other.bits; }
  bool operator!=(const SGmMove &other) const { return bits != other.bits; }
};

class CGrandmasterBoard {
public:
  static constexpr int kMaxMoves = 256;
  // Piece codes on the squares: 0 empty, else (kind + 1) | side << 3.
  static constexpr uint8_t kEmpty = 0;
  static constexpr uint8_t Code(Side side, PieceKind kind) {
    return static_cast<uint8_t>((kind + 1) | (side << 3));
  }
  static constexpr PieceKind KindOf(uint8_t code) { return static_cast<PieceKind>((code & 7) - 1); }
  static constexpr Side SideOf(uint8_t code) { return static_cast<Side>(code >> 3); }

  // Everything a move changes, to take it back exactly.
  struct Undo {
    uint8_t moved = 0;
    uint8_t captured = 0;
    int8_t takenSquare = -1; // the square of a piece taken in passing
    uint8_t taken = 0;
    int8_t rookFrom = -1, rookTo = -1;
    int8_t passed = -1;
    int8_t kings[2] = {-1, -1};
    uint64_t neverMoved = 0;
    uint64_t key = 0;
  };

  CGrandmasterBoard();

  // Copies the match position, the side to move given. Pawn directions come from the pieces.
  void FillFrom(const CChessBoard &board, Side sideToMove);
  // Puts the position on a match board: every piece at rest with its never-moved mark and its side's
  // pawn direction, and the passed-pawn record.
  void PlaceOnto(CChessBoard &board) const;
  // Sets up a FEN position (see rules/Fen.h); false, with the board unchanged, for a malformed one.
  bool SetFen(const std::string &fen, std::string *error = nullptr);

  // Which kinds a pawn of `side` may become: a bit per kind (1 << Queen and so on). All four by
  // default; a computer's side only ever gets a queen.
  void SetPromotionKinds(Side side, uint8_t kinds) { promotionKinds_[side] = kinds; }

  // Every move of the side to move that its pieces generate, king safety not tested.
  int GenerateMoves(SGmMove *moves) const;
  // Only the captures (in passing too) and promotions, king safety not tested.
  int GenerateCaptures(SGmMove *moves) const;
  // The game's legality test for a generated move of the side to move.
  bool IsLegal(SGmMove move);
  // The legal moves.
  int GenerateLegalMoves(SGmMove *moves);

  void MakeMove(SGmMove move, Undo &undo);
  void UnmakeMove(SGmMove move, const Undo &undo);
  // Passes the turn (for the search's null move); the passed-pawn record is kept, as any quiet
  // knight move would keep it.
  void MakeNullMove() {
    key_ ^= SideKey();
    sideToMove_ = Opponent(sideToMove_);
  }
  void UnmakeNullMove() { MakeNullMove(); }

  // Whether a piece of `by` attacks the square, by the game's attacks (a pawn only diagonally
  // ahead, castling never).
  bool Attacked(int square, Side by) const;
  // Whether the side's king is attacked; false for a side without a king.
  bool InCheck(Side side) const;
  bool InCheck() const { return InCheck(sideToMove_); }
  // Whether the move takes a piece: on its destination or in passing.
  bool IsCapture(SGmMove move) const { return squares_[move.To()] != kEmpty || TakesInPassing(move); }
  bool TakesInPassing(SGmMove move) const;
  // The piece a move takes (its code), 0 when none.
  uint8_t CapturedBy(SGmMove move) const;

  // A move given as "e2e4" (with q, r, b or n for a promotion) that the side to move may play; the
  // none move when it is not legal here.
  SGmMove ParseMove(const std::string &text);
  // "e2e4", "e7e8q"; castling as the king's move.
  static std::string MoveName(SGmMove move);

  // The game's end for the side to move: no escape (checkmated, or a bare king without a legal
  // move) when `beaten` is set; `stalled` when it cannot move yet is not beaten.
  void GameState(bool &beaten, bool &stalled);

  // Counts the legal move sequences of `depth` moves.
  uint64_t Perft(int depth);

  Side SideToMove() const { return sideToMove_; }
  uint8_t At(int square) const { return squares_[square]; }
  int KingSquare(Side side) const { return kings_[side]; }
  uint8_t PawnDirection(Side side) const { return directions_[side]; }
  // Row of the side's home rank counted from 0 (its back row) to 7 (the row its pawns promote on).
  int RelativeRow(Side side, int square) const {
    return directions_[side] == kTowardRow0 ? 7 - square / 8 : square / 8;
  }
  bool NeverMoved(int square) const { return (neverMoved_ >> square) & 1; }
  int PassedSquare() const { return passed_; }
  uint64_t Key() const { return key_; }
  // Pieces of a kind a side has on the board.
  int Count(Side side, PieceKind kind) const { return counts_[side][kind]; }
  // Whether the side has anything but its king and pawns.
  bool HasPieces(Side side) const {
    return counts_[side][Queen] + counts_[side][Rook] + counts_[side][Bishop] + counts_[side][Knight] > 0;
  }

private:
  void Clear();
  void Put(int square, uint8_t code);
  void Remove(int square);
  void AddPawnMoves(int from, SGmMove *moves, int &count, bool capturesOnly) const;
  void AddPromotions(int from, int to, SGmMove *moves, int &count) const;
  void AddCastling(int from, SGmMove *moves, int &count) const;
  int Generate(SGmMove *moves, bool capturesOnly) const;
  // The square the piece taken by a move landing on `to` stands on, or -1.
  int InPassingVictim(int to, Side mover) const;
  int PromotionRow(Side side) const { return directions_[side] == kTowardRow0 ? 0 : 7; }
  uint64_t SideKey() const;

  uint8_t squares_[kSquareCount] = {};
  uint64_t neverMoved_ = 0;
  int passed_ = -1;
  int kings_[2] = {-1, -1};
  uint8_t directions_[2] = {kTowardRow0, kTowardRow7};
  uint8_t promotionKinds_[2] = {0x1E, 0x1E};
  int counts_[2][6] = {};
  Side sideToMove_ = White;
  uint64_t key_ = 0;
};
