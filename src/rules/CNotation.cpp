/*
 * Converts between moves and algebraic text on the game's board, whose column 0 is the h-file and
 * whose row 0 is rank 8. Writing finds the move's path and collects the other same-kind pieces
 * that could land on the same square, to choose the disambiguation. The check mark is found by
 * playing the move on a copied board. Reading parses the text into SReadMove without looking at
 * the board, then scans the side's pieces for fitting legal paths and accepts exactly one.
 */
#include "rules/CNotation.h"

#include "rules/CChessBoard.h"
#include "rules/CMoveList.h"
#include "rules/CMovePath.h"
#include "rules/CPiece.h"
#include "rules/CheckRules.h"

#include <memory>
#include <vector>

namespace {

// Columns 7 to 0 are files a to h; rows 0 to 7 are ranks 8 to 1.
char FileLetter(int32_t column) { return static_cast<char>('a' + (kBoardSize - 1 - column)); }
// Example: row 6 gives '2' and column 3 gives 'a' + 7 - 3 = 'e', so square (6, 3) is e2.
char RankDigit(int32_t row) { return static_cast<char>('1' + (kBoardSize - 1 - row)); }
// Inverses of FileLetter and RankDigit; Parse checks IsFile and IsRank first, so the results stay
// within 0 to 7.
int32_t ColumnOfFile(char file) { return kBoardSize - 1 - (file - 'a'); }
int32_t RowOfRank(char rank) { return kBoardSize - 1 - (rank - '1'); }
bool IsFile(char ch) { return ch >= 'a' && ch <= 'h'; }
bool IsRank(char ch) { return ch >= '1' && ch <= '8'; }

// Upper case only, so a leading lower-case 'b' is read as a file (bxc3), not as a bishop.
bool KindOfLetter(char letter, PieceKind &kind) {
  switch (letter) {
  case 'K':
    kind = King;
    return true;
  case 'Q':
    kind = Queen;
    return true;
  case 'R':
    kind = Rook;
    return true;
  case 'B':
    kind = Bishop;
    return true;
  case 'N':
    kind = Knight;
    return true;
  default:
    return false;
  }
}

bool Fail(std::string *why, const char *reason) {
  if (why) *why = reason;
  return false;
}

// "+", "#" or nothing: the other side's state once the move is made. The move is made on a copy
// of the position, so the board itself is never touched.
std::string CheckMark(const CChessBoard &board, Side side, const CRecordedMove &move) {
  CChessBoard after;
  CopyPosition(board, after);
  // An illegal move gets no mark rather than a failure.
  if (!move.Play(after, side)) return "";
  const Side other = Opponent(side);
  // Tested before IsInCheck, so a side with no escape gets '#' even when its king is also
  // attacked.
  if (HasNoEscape(after, other)) return "#";
  return IsInCheck(after, other) ? "+" : "";
}

// What a written move says, before it is matched against the legal moves.
struct SReadMove {
  bool castling = false;
  bool castlesTowardH = false; // O-O
  bool pieceGiven = false;
  PieceKind kind = Pawn;
  int32_t fromRow = kNoSquare;
  int32_t fromCol = kNoSquare;
  int32_t toRow = kNoSquare;
  int32_t toCol = kNoSquare;
  int8_t promotion = CRecordedMove::kNoPromotion;
};

bool Parse(std::string text, SReadMove &read, std::string *why) {
  // Annotation marks are stripped from the end in any number and order, so "Qg7#!?" reads like
  // "Qg7".
  while (!text.empty() &&
         (text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?'))
    text.pop_back();
  if (text.empty()) return Fail(why, "no move");
  if (text == "O-O" || text == "0-0" || text == "O-O-O" || text == "0-0-0") {
    read.castling = true;
    // Both spellings of the short castle are three characters long and the long ones five.
    read.castlesTowardH = text.size() == 3;
    return true;
  }
  size_t at = 0;
  if (KindOfLetter(text[0], read.kind)) {
    read.pieceGiven = true;
    at = 1;
  }
  // The landing square ends in a digit, so a letter at the end is a promotion: "=Q", "Q" or "q".
  size_t end = text.size();
  const char last = text[end - 1];
  // Example "e8=Q": the final 'Q' becomes a queen promotion and end drops from 4 to 3, the '='
  // drops it to 2, and "e8" remains as the landing square. A king is never a promotion.
  if (!IsRank(last) && end > at) {
    const char upper = last >= 'a' && last <= 'z' ? static_cast<char>(last - 'a' + 'A') : last;
    PieceKind promoted;
    if (upper == 'K' || !KindOfLetter(upper, promoted)) return Fail(why, "not a move");
    read.promotion = static_cast<int8_t>(promoted);
    --end;
    if (end > at && text[end - 1] == '=') --end;
  }
  // Example "Nbd2": at is 1, and taking the landing square d2 leaves end at 2. 'b' is a file and
  // sets fromCol, end then equals at, and the text is accepted.
  if (end < at + 2 || !IsFile(text[end - 2]) || !IsRank(text[end - 1])) return Fail(why, "no landing square");
  read.toCol = ColumnOfFile(text[end - 2]);
  read.toRow = RowOfRank(text[end - 1]);
  end -= 2;
  if (end > at && (text[end - 1] == 'x' || text[end - 1] == '-' || text[end - 1] == ':')) --end;
  // What is left names the start square: a file, a rank, or both.
  if (end > at && IsRank(text[end - 1])) {
    read.fromRow = RowOfRank(text[end - 1]);
    --end;
  }
  if (end > at && IsFile(text[end - 1])) {
    read.fromCol = ColumnOfFile(text[end - 1]);
    --end;
  }
  // Anything left over, such as a second file or a stray letter, means the text is not a move.
  if (end != at) return Fail(why, "not a move");
  return true;
}

// Two squares with no piece letter name whatever piece stands on the first.
bool AnyKind(const SReadMove &read) {
  // This is how "g1f3" is read: the piece is found by its square, not by the default Pawn kind.
  return !read.castling && !read.pieceGiven && read.fromRow != kNoSquare && read.fromCol != kNoSquare;
}

// The legal moves of `side`'s pieces of `kind` that land on (toRow, toCol).
std::vector<CRecordedMove> MovesOfKindTo(CChessBoard &board, Side side, PieceKind kind, int32_t toRow,
                                         int32_t toCol) {
  std::vector<CRecordedMove> found;
  CMoveList paths;
  for (int32_t r = 0; r < kBoardSize; ++r) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      CPiece *piece = board.PieceAt(r, c);
      if (!piece || piece->side != side || piece->kind != kind) continue;
      piece->GenerateMoves(board, paths);
      for (const CMovePath &path : paths) {
        // Only moves that keep the side's king safe count, so a pinned piece never forces
        // disambiguation.
        if (path.destRow == toRow && path.destCol == toCol && LeavesKingSafe(board, r, c, toRow, toCol, side))
          found.emplace_back(r, c, toRow, toCol);
      }
    }
  }
  return found;
}

} // namespace

char CNotation::Letter(PieceKind kind) {
  switch (kind) {
  case King:
    return 'K';
  case Queen:
    return 'Q';
  case Rook:
    return 'R';
  case Bishop:
    return 'B';
  case Knight:
    return 'N';
  case Pawn:
    break;
  }
  // Pawn breaks out of the switch to here, as does any value outside the listed kinds.
  return '\0';
}

std::string CNotation::Write(CChessBoard &board, Side side, const CRecordedMove &move) {
  CMovePath path;
  // The piece is looked up only after FindPath succeeds, so a piece of `side` is known to stand on
  // the start square.
  if (!move.FindPath(board, side, path)) return "";
  const CPiece *piece = board.PieceAt(move.fromRow, move.fromCol);
  if (move.promotion != CRecordedMove::kNoPromotion && !move.ReachesLastRow(board)) return "";

  std::string text;
  if (piece->kind == King && path.castling == 1) {
    // Column numbers rise toward the a-file, so a king moving to a lower column castles toward the
    // h-file: O-O.
    text = move.toCol < move.fromCol ? "O-O" : "O-O-O";
    return text + CheckMark(board, side, move);
  }
  const bool capture = move.Captures(board);
  // The other pieces of the same kind and side that could land on the same square.
  bool others = false, sameFile = false, sameRank = false;
  for (const CRecordedMove &other : MovesOfKindTo(board, side, piece->kind, move.toRow, move.toCol)) {
    if (other.fromRow == move.fromRow && other.fromCol == move.fromCol) continue;
    others = true;
    sameFile = sameFile || other.fromCol == move.fromCol;
    sameRank = sameRank || other.fromRow == move.fromRow;
  }
  // A pawn's file is written for any capture (exd5) and whenever another pawn could land there.
  // Its rank is added only when such a pawn shares its file.
  if (piece->kind == Pawn) {
    if (capture || others) text += FileLetter(move.fromCol);
    if (others && sameFile) text += RankDigit(move.fromRow);
  } else {
    text += Letter(piece->kind);
    // Example: knights on b1 and f3 both reaching d2 differ in file, giving "Nbd2". Rooks on e1
    // and e3 reaching e2 share the file but not the rank, giving "R1e2". Sharing both needs the
    // whole square.
    if (others) {
      if (!sameFile) {
        text += FileLetter(move.fromCol);
      } else if (!sameRank) {
        text += RankDigit(move.fromRow);
      } else {
        text += FileLetter(move.fromCol);
        text += RankDigit(move.fromRow);
      }
    }
  }
  if (capture) text += 'x';
  text += FileLetter(move.toCol);
  text += RankDigit(move.toRow);
  // A pawn reaching its last row with no promotion chosen is written without '='.
  if (move.promotion != CRecordedMove::kNoPromotion) {
    text += '=';
    text += Letter(static_cast<PieceKind>(move.promotion));
  }
  return text + CheckMark(board, side, move);
}

bool CNotation::Read(CChessBoard &board, Side side, const std::string &text, CRecordedMove &move,
                     std::string *why) {
  // Texts longer than kMaxMoveText are refused before parsing.
  if (text.size() > kMaxMoveText) return Fail(why, "too long for a move");
  SReadMove read;
  if (!Parse(text, read, why)) return false;

  int found = 0;
  CRecordedMove match;
  CMoveList paths;
  for (int32_t r = 0; r < kBoardSize; ++r) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      CPiece *piece = board.PieceAt(r, c);
      if (!piece || piece->side != side) continue;
      // For castling only the king is tried. Otherwise only pieces of the parsed kind are tried,
      // unless AnyKind lets a full start square pick any piece.
      if (read.castling ? piece->kind != King : !AnyKind(read) && piece->kind != read.kind) continue;
      if (read.fromRow != kNoSquare && r != read.fromRow) continue;
      if (read.fromCol != kNoSquare && c != read.fromCol) continue;
      piece->GenerateMoves(board, paths);
      for (const CMovePath &path : paths) {
        if (read.castling) {
          // destCol < c means the king moves toward the h-file, which must agree with O-O versus
          // O-O-O.
          if (path.castling != 1 || (path.destCol < c) != read.castlesTowardH) continue;
        } else if (path.destRow != read.toRow || path.destCol != read.toCol) {
          continue;
        }
        if (!LeavesKingSafe(board, r, c, path.destRow, path.destCol, side)) continue;
        // Every fitting legal move is counted instead of stopping at the first. So "Nd2", with two
        // knights able to go there, is reported as ambiguous.
        ++found;
        match = CRecordedMove(r, c, path.destRow, path.destCol);
      }
    }
  }
  if (found == 0) return Fail(why, "no such move");
  if (found > 1) return Fail(why, "ambiguous");
  // The promotion is checked only once a single move is found. A text without a promotion letter
  // for a last-row pawn yields a move that leaves the pawn waiting.
  match.promotion = read.promotion;
  if (read.promotion != CRecordedMove::kNoPromotion && !match.ReachesLastRow(board))
    return Fail(why, "only a pawn on its last row is promoted");
  move = match;
  return true;
}
