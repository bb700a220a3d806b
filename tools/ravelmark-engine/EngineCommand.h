// The engine command (ravelmark-engine): the computer's choice for a position, move counting, the
// search benchmark, saved games and game records as FEN, from the command line. It stands on the rules, the
// computer's search and the saved-game reader, so it lives beside the tool rather than in any one
// of those layers, as a small library that the tool's entry point and the tests link.
//
//   bestmove "FEN" DEPTH   the computer's move for the side to move, searched DEPTH plies:
//                          "bestmove e7e5" (or "bestmove none"), then
//                          "info depth D score S nodes N time MS"
//   bestmove --save FILE DEPTH
//                          the same for the position of a saved game, for its side to move; a file
//                          the saved-game loader refuses is a wrong argument (the line says why)
//   think "FEN" MILLISECONDS
//                          the Grandmaster level's move for the side to move, thinking at most
//                          MILLISECONDS (1 to 60000): a line "info depth D score cp S nodes N time MS
//                          pv MOVES" (or "score mate M", M negative when it is being mated) for each
//                          depth completed, then "bestmove e7e5" ("bestmove none" without a move)
//   perft "FEN" DEPTH      "nodes N": the legal move sequences of DEPTH moves, counted with the
//                          rules' own move generation
//   perft --search "FEN" DEPTH
//                          the same counted with the search's move generator and legality test,
//                          by the search's rules: no castling, and moved pieces keep their
//                          never-moved marks
//   fen --save FILE        the position of a saved game as FEN: its side to move, castling rights
//                          from the kings and rooks that have not moved, no passed-pawn square
//   pgn FILE               replays a game record (PGN, at most 1 MB) under the game's rules from its
//                          FEN tag or the starting position and prints the final position as FEN;
//                          a record that cannot be replayed prints "cannot play move 12... Nc6: no
//                          such move" (its first move that cannot be played, with its number) or
//                          "cannot read the record: WHY", with exit status 1
//   bench [DEPTH]          the benchmark positions searched at DEPTH (6 when left out), a line each,
//                          then "bench: N nodes T ms P nps"
//
// Wrong arguments print one line on `err` and nothing on `out`, and give exit status 2. What the line
// echoes of the arguments (a path, a FEN) is escaped: no control byte reaches the terminal. A perft
// that would visit more than kEnginePerftBudget positions stops, and an answer that cannot be
// written to `out` (a full disk) is a failure: either prints one line on `err` and gives status 1.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

constexpr int kEngineUsageError = 2;
// The deepest searches and counts the tool takes, so that every command ends in reasonable time
// (a search also stops at the search's own time limit, kSearchTimeLimit). Counting from the
// starting position at 6 is 119 million sequences; each ply more multiplies that by about 30.
constexpr int kEngineMaxSearchDepth = 12;
constexpr int kEngineMaxPerftDepth = 6;
// A count's depth alone does not bound its time: a position full of queens has a hundred moves a
// ply. A perft visits at most this many positions (every legal move made or counted is one), a few
// minutes of counting by the rules; counting from the starting position at 6 visits about 124 million.
constexpr uint64_t kEnginePerftBudget = 250000000;
constexpr int kEngineUnfinished = 1;
constexpr int kEngineMaxThinkMs = 60000;

// Runs one command; `args` leaves out the program name. Returns the exit status.
int RunEngineCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
// The perft budget, so tests can reach it with small counts.
void SetEnginePerftBudgetForTests(uint64_t positions);
