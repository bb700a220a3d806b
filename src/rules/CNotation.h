// Moves as players write them (standard algebraic notation), under the game's rules and in the
// coordinates of rules/Fen.h (files a to h, ranks 1 to 8, White's king starting on e1):
//   e4  Nf3  exd5  Qxe7+  O-O  O-O-O  e8=Q  Nbd2  R1e2  Qh4e1  Qg7#
// The piece letter (none for a pawn), the start square's file or rank or both exactly when another
// piece of the same kind and side could legally land on the same square (a pawn's capture always
// names its file), "x" for a capture, the landing square, "=" and the new piece of a promotion, then
// "#" when the other side is beaten by the game's rule, else "+" when its king is attacked.
// Castling is O-O toward the h-file and O-O-O toward the a-file, through attacked squares or not. A
// capture in passing, by whatever piece, is written as a capture of the landing square (Nxe6).
// A pawn left waiting on its last row (the choice not yet made) is written without "=".
//
// Reading takes what Write writes and the variants players type: 0-0 and 0-0-0, a missing or extra
// "+" or "#", a missing "x", a missing "=" (e8Q), lower-case promotion letters, trailing "!" and "?",
// a start square given in full, and a move given as its two squares (g1f3, e7e8q).
#pragma once

#include "rules/CRecordedMove.h"
#include "rules/ChessTypes.h"

#include <string>

class CChessBoard;

class CNotation {
public:
  // The longest text Read looks at.
  static constexpr size_t kMaxMoveText = 16;

  // The move as written, `board` holding the position before it with `side` to move; an empty
  // string for a move that is not legal there. The board is the same when it returns.
  static std::string Write(CChessBoard &board, Side side, const CRecordedMove &move);
  // Reads `text` as a move of `side` on `board`; false, with a short reason ("no such move",
  // "ambiguous"), for a text that names no legal move or more than one. The board is the same when
  // it returns.
  static bool Read(CChessBoard &board, Side side, const std::string &text, CRecordedMove &move,
                   std::string *why = nullptr);

  // The letter of a piece kind as written ('K', 'Q', 'R', 'B', 'N'; '\0' for a pawn).
  static char Letter(PieceKind kind);
};
