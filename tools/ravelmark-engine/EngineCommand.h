// The engine command (ravelmark-engine): the computer's choice for a position, move counting, the
// search benchmark and saved games as FEN, from the command line. It stands on the rules, the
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
//   bench [DEPTH]          the benchmark positions searched at DEPTH (6 when left out), a line each,
//                          then "bench: N nodes T ms P nps"
//
// Wrong arguments print one line on `err` and nothing on `out`, and give exit status 2. What the line
// echoes of the arguments (a path, a FEN) is escaped: no control byte reaches the terminal.
#pragma once

#include <ostream>
#include <string>
#include <vector>

constexpr int kEngineUsageError = 2;
// The deepest searches and counts the tool takes, so that every command ends in reasonable time
// (a search also stops at the search's own time limit, kSearchTimeLimit). Counting from the
// starting position at 6 is 119 million sequences; each ply more multiplies that by about 30.
constexpr int kEngineMaxSearchDepth = 12;
constexpr int kEngineMaxPerftDepth = 6;
constexpr int kEngineMaxThinkMs = 60000;

// Runs one command; `args` leaves out the program name. Returns the exit status.
int RunEngineCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
