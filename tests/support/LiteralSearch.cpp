/*
 * Reference versions of the computer's move generation, check and mate tests, evaluation and
 * search over a CSearchBoard. GenerateSearchMoves lists one piece's destinations from the board's
 * step and knight tables. SearchInCheck runs it for every enemy piece, SearchMated tries each own
 * move against SearchInCheck, and Evaluate adds material to the check and mate bonuses. A Searcher
 * alternates MaxValue for the computer and MinValue for its opponent, each on its own board copy,
 * making and undoing moves, skipping those that leave the mover in check and passing its running
 * best down as the child's only bound.
 */
#include "LiteralSearch.h"

#include "platform/Clock.h"

namespace literal {

namespace {

constexpr uint8_t kEmpty = kEmptySearchSquare;

SearchSquare &SquareOf(CSearchBoard &board, int32_t row, int32_t column) {
  // Squares are stored row by row: row 2, column 5 is index 21.
  return board.squares[row * 8 + column];
}
const SearchSquare &SquareOf(const CSearchBoard &board, int32_t row, int32_t column) {
  return board.squares[row * 8 + column];
}

bool OnBoard(int32_t row, int32_t column) { return row >= 0 && row <= 7 && column >= 0 && column <= 7; }

// Empty, or a piece of the other side.
bool CanEnter(const CSearchBoard &board, int32_t row, int32_t column, uint8_t side) {
  // Off-board targets are refused here, so King and Knight add table offsets with no bounds check
  // of their own.
  if (!OnBoard(row, column)) return false;
  const SearchSquare &square = SquareOf(board, row, column);
  return square.kind == kEmpty || square.side != side;
}

// Walks up to seven steps along stepTable[code]. An empty square is added and the walk goes on,
// the first enemy piece is added and ends it, and an own piece ends it without being added.
// Destinations are appended as (column, row).
void Slide(const CSearchBoard &board, int32_t row, int32_t column, int code, SearchMoveList &list) {
  const uint8_t side = SquareOf(board, row, column).side;
  for (int n = 1; n <= 7; ++n) {
    const int32_t r = row + board.stepTable[code].row * n;
    const int32_t c = column + board.stepTable[code].column * n;
    if (!OnBoard(r, c)) return;
    const SearchSquare &square = SquareOf(board, r, c);
    if (square.kind == kEmpty) {
      list.Append(c, r);
      continue;
    }
    if (square.side != side) list.Append(c, r);
    return;
  }
}

// What making a move on a search board changes, so that it can be undone.
struct Made {
  int32_t fromRow, fromCol, toRow, toCol;
  // Whole squares are kept, so undoing brings back a captured piece and every field of the mover.
  SearchSquare from, to;
};

// The mover's square is copied unchanged to the destination, so fields such as neverMoved travel
// with it; the origin becomes a default SearchSquare.
Made MakeMove(CSearchBoard &board, int32_t fromRow, int32_t fromCol, int32_t toRow, int32_t toCol) {
  Made made{fromRow, fromCol, toRow, toCol, SquareOf(board, fromRow, fromCol), SquareOf(board, toRow, toCol)};
  SquareOf(board, toRow, toCol) = made.from;
  SquareOf(board, fromRow, fromCol) = SearchSquare();
  return made;
}

void UndoMove(CSearchBoard &board, const Made &made) {
  SquareOf(board, made.fromRow, made.fromCol) = made.from;
  SquareOf(board, made.toRow, made.toCol) = made.to;
}

class Searcher {
public:
  Searcher(Side computer, int depth, uint32_t deadline)
      : S(computer), O(Opponent(computer)), searchDepth(depth), deadline(deadline) {}

  // Scores are from the computer's side. beta is the minimizing parent's running best: once a
  // child reaches it, the parent would not take this branch, so v is returned at once.
  int32_t MaxValue(const CSearchBoard &B, int depth, int32_t beta) {
    ++result.nodes;
    if (depth == 0) {
      // Evaluate needs a non-const board because SearchMated makes and undoes moves on it, so the
      // leaf scores a copy.
      CSearchBoard copy;
      copy.CopyFrom(B);
      return literal::Evaluate(copy, S);
    }
    // With no playable move nothing replaces this, and kComputerNoMoveValue is the node's value.
    int32_t best = kComputerNoMoveValue;
    CSearchBoard C;
    C.CopyFrom(B);
    for (int32_t r = 0; r < 8; ++r) {
      for (int32_t c = 0; c < 8; ++c) {
        const SearchSquare &square = SquareOf(C, r, c);
        if (square.kind == kEmpty || square.side != S) continue;
        SearchMoveList list;
        literal::GenerateSearchMoves(C, r, c, list);
        for (const SearchMove &m : list) {
          const Made made = MakeMove(C, r, c, m.row, m.column);
          // Moves that leave the computer in check are dropped; at the top ply only, so are those
          // acceptAtTop refuses.
          if (literal::SearchInCheck(C, S) ||
              (depth == searchDepth && acceptAtTop &&
               !acceptAtTop(SquareIndex(r, c), SquareIndex(m.row, m.column)))) {
            UndoMove(C, made);
            continue;
          }
          const int32_t v = MinValue(C, depth - 1, best);
          if (v >= beta) {
            UndoMove(C, made);
            return v;
          }
          // Strictly greater, so among equal values the first move found stays: origins in
          // row-major order, then generation order. Only the top ply writes the move into result.
          if (v > best) {
            best = v;
            if (depth == searchDepth) {
              result.recorded = true;
              result.startRow = r;
              result.startCol = c;
              result.destRow = m.row;
              result.destCol = m.column;
            }
          }
          UndoMove(C, made);
        }
      }
    }
    return best;
  }

  int32_t MinValue(const CSearchBoard &B, int depth, int32_t alpha) {
    ++result.nodes;
    // The deadline is checked only on the opponent's plies. The signed difference survives the
    // tick counter wrapping: deadline 0xFFFFFFF0 and tick 0x10 give 0x20 > 0, so the time is up.
    if (depth == 0 || static_cast<int32_t>(GetTickCount() - deadline) > 0) {
      CSearchBoard copy;
      copy.CopyFrom(B);
      return literal::Evaluate(copy, S);
    }
    int32_t best = kOpponentNoMoveValue;
    CSearchBoard C;
    C.CopyFrom(B);
    for (int32_t r = 0; r < 8; ++r) {
      for (int32_t c = 0; c < 8; ++c) {
        const SearchSquare &square = SquareOf(C, r, c);
        if (square.kind == kEmpty || square.side != O) continue;
        SearchMoveList list;
        literal::GenerateSearchMoves(C, r, c, list);
        for (const SearchMove &m : list) {
          const Made made = MakeMove(C, r, c, m.row, m.column);
          if (literal::SearchInCheck(C, O)) {
            UndoMove(C, made);
            continue;
          }
          const int32_t v = MaxValue(C, depth - 1, best);
          // alpha is the maximizing parent's running best; a reply at or below it ends the node.
          if (v <= alpha) {
            UndoMove(C, made);
            return v;
          }
          if (v <= best) best = v;
          UndoMove(C, made);
        }
      }
    }
    return best;
  }

  const Side S, O;
  const int searchDepth;
  const uint32_t deadline;
  // Empty unless the filtering Search overload sets it.
  std::function<bool(int from, int to)> acceptAtTop;
  Result result;
};

} // namespace

void GenerateSearchMoves(const CSearchBoard &board, int32_t row, int32_t column, SearchMoveList &list) {
  // Cleared first, so a reused list holds only this piece's destinations.
  list.Clear();
  const SearchSquare &piece = SquareOf(board, row, column);
  if (piece.kind == kEmpty) return;
  switch (piece.kind) {
  // Steps come from the eight stepTable entries; no castling is generated.
  case King:
    for (int k = 0; k < 8; ++k) {
      const int32_t r = row + board.stepTable[k].row, c = column + board.stepTable[k].column;
      if (CanEnter(board, r, c, piece.side)) list.Append(c, r);
    }
    return;
  case Queen:
    for (int k = 0; k < 8; ++k)
      Slide(board, row, column, k, list);
    return;
  case Rook:
    // Rooks slide along the odd step codes and bishops along the even ones, while the queen uses
    // all eight.
    for (int k = 1; k < 8; k += 2)
      Slide(board, row, column, k, list);
    return;
  case Bishop:
    for (int k = 0; k < 8; k += 2)
      Slide(board, row, column, k, list);
    return;
  case Knight:
    for (int i = 0; i < 8; ++i) {
      const int32_t r = row + board.knightTable[i].row, c = column + board.knightTable[i].column;
      if (CanEnter(board, r, c, piece.side)) list.Append(c, r);
    }
    return;
  case Pawn: {
    // Direction 0 moves toward lower rows, any other value toward higher rows. The two-square step
    // needs neverMoved == 1, an on-board target and both squares empty, and is listed before the
    // one-square step.
    const int32_t delta = piece.direction == 0 ? -1 : +1;
    if (piece.neverMoved == 1 && OnBoard(row + 2 * delta, column) &&
        SquareOf(board, row + delta, column).kind == kEmpty &&
        SquareOf(board, row + 2 * delta, column).kind == kEmpty) {
      list.Append(column, row + 2 * delta);
    }
    if (OnBoard(row + delta, column) && SquareOf(board, row + delta, column).kind == kEmpty) {
      list.Append(column, row + delta);
    }
    // Pawn captures go one column aside and only onto an enemy piece.
    const int32_t captureColumns[2] = {column - 1, column + 1};
    for (const int32_t c : captureColumns) {
      const int32_t r = row + delta;
      if (OnBoard(r, c) && SquareOf(board, r, c).kind != kEmpty && SquareOf(board, r, c).side != piece.side) {
        list.Append(c, r);
      }
    }
    return;
  }
  default:
    return;
  }
}

// Check means some enemy destination equals the king's square. Pawn forward steps only reach empty
// squares, so only attacks can match.
bool SearchInCheck(const CSearchBoard &board, Side side) {
  int32_t kingRow = 0, kingCol = 0;
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t c = 0; c < 8; ++c) {
      const SearchSquare &square = SquareOf(board, r, c);
      if (square.kind == King && square.side == side) {
        kingRow = r;
        kingCol = c;
      }
    }
  }
  // Sides are taken as 0 and 1: side 0 gives opponent 1, and any other side gives 0.
  const uint8_t opponent = side == 0;
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t c = 0; c < 8; ++c) {
      const SearchSquare &square = SquareOf(board, r, c);
      if (square.kind == kEmpty || square.side != opponent) continue;
      SearchMoveList list;
      literal::GenerateSearchMoves(board, r, c, list);
      for (const SearchMove &m : list) {
        if (m.row == kingRow && m.column == kingCol) return true;
      }
    }
  }
  return false;
}

bool SearchMated(CSearchBoard &board, Side side) {
  bool otherPiece = false;
  for (const SearchSquare &square : board.squares) {
    if (square.kind != kEmpty && square.side == side && square.kind != King) otherPiece = true;
  }
  // A side with a piece besides its king and no check is not mated. A side with only its king goes
  // on to the move test even when not in check, so a bare king with no safe step counts as mated.
  if (otherPiece && !literal::SearchInCheck(board, side)) return false;
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t c = 0; c < 8; ++c) {
      const SearchSquare &square = SquareOf(board, r, c);
      if (square.kind == kEmpty || square.side != side) continue;
      SearchMoveList list;
      literal::GenerateSearchMoves(board, r, c, list);
      for (const SearchMove &m : list) {
        const Made made = MakeMove(board, r, c, m.row, m.column);
        const bool inCheck = literal::SearchInCheck(board, side);
        UndoMove(board, made);
        // One move that leaves the king out of check is enough; the board was restored just
        // before.
        if (!inCheck) return false;
      }
    }
  }
  return true;
}

// Each side earns its material, kCheckBonus when the other side is in check and kMateBonus when
// the other is mated. The difference is taken from `side`'s view, so the two sides' results are
// negatives of each other.
int32_t Evaluate(CSearchBoard &board, Side side) {
  int32_t w = 0;
  for (const SearchSquare &square : board.squares) {
    if (square.kind != kEmpty && square.side == White) w += kMaterialValue[square.kind];
  }
  if (literal::SearchInCheck(board, Black)) w += kCheckBonus;
  if (literal::SearchMated(board, Black)) w += kMateBonus;
  int32_t b = 0;
  for (const SearchSquare &square : board.squares) {
    if (square.kind != kEmpty && square.side == Black) b += kMaterialValue[square.kind];
  }
  if (literal::SearchInCheck(board, White)) b += kCheckBonus;
  if (literal::SearchMated(board, White)) b += kMateBonus;
  return side == White ? w - b : b - w;
}

Result Search(const CSearchBoard &board, Side computerSide, int depth, uint32_t deadline) {
  Searcher searcher(computerSide, depth, deadline);
  CSearchBoard B;
  B.CopyFrom(board);
  // The top node has kTopBound as beta; the node count and recorded move gather in
  // searcher.result.
  searcher.result.value = searcher.MaxValue(B, depth, kTopBound);
  return searcher.result;
}

Result Search(const CSearchBoard &board, Side computerSide, int depth, uint32_t deadline,
              const std::function<bool(int from, int to)> &acceptAtTop) {
  Searcher searcher(computerSide, depth, deadline);
  searcher.acceptAtTop = acceptAtTop;
  CSearchBoard B;
  B.CopyFrom(board);
  searcher.result.value = searcher.MaxValue(B, depth, kTopBound);
  return searcher.result;
}

Result Search(const CChessBoard &board, Side computerSide, int depth, uint32_t deadline) {
  CSearchBoard B;
  // The chess board is turned into a search board, then searched with no filter.
  B.FillFrom(board);
  return Search(B, computerSide, depth, deadline);
}

} // namespace literal
