// ravelmark-match: plays matches between the game's computer levels, or between one of them and an
// outside UCI engine (Debian's stockfish, its strength limited with UCI_LimitStrength and UCI_Elo),
// and prints wins, draws, losses, the score and the Elo difference with its 95% interval. It takes
// minutes and is not part of the test suite.
//
//   ravelmark-match [--games N] [--ms MS] [--engine-ms MS] [--elo ELO] [--stockfish PATH] [--standard]
//                   PLAYER1 PLAYER2
//
// PLAYER is initiate, disciple, champion, grandmaster or stockfish; the score is PLAYER1's. Games
// start from a fixed list of balanced openings, each played once with each colour. Between two of
// the game's levels the games follow the game's rules (no draw rules: a game still going after 300
// moves of each side, or one in which a side cannot move yet is not beaten, counts as drawn); with
// stockfish, or --standard, they follow standard chess and its adjudication (checkmate, stalemate,
// threefold repetition, fifty moves, too little material), and a top-level filter keeps our levels'
// moves that standard chess refuses (castling through attacked squares, a capture in passing by a
// piece) out of their choice, as the hint keeps out moves a player cannot make.
//
// --ms is the Grandmaster's time a move (1000), --engine-ms the outside engine's (200), --elo its
// UCI_Elo (1800). Run it under nice: it keeps a core busy.
#include "CStandardReferee.h"
#include "CUciEngine.h"

#include "platform/Clock.h"
#include "players/CComputerPlayer.h"
#include "players/CGrandmasterBoard.h"
#include "players/CGrandmasterSearch.h"
#include "players/CSearchBoard.h"
#include "players/CSearchEngine.h"
#include "rules/CChessBoard.h"
#include "rules/Fen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Balanced openings, a few moves each.
const char *const kOpenings[] = {
    "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6", "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6", "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4",
    "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7", "e2e4 e7e6 d2d4 d7d5 b1c3 g8f6", "c2c4 e7e5 b1c3 g8f6 g1f3 b8c6",
    "e2e4 c7c6 d2d4 d7d5 e4e5 c8f5", "d2d4 d7d5 g1f3 g8f6 c2c4 c7c6", "g1f3 d7d5 g2g3 g8f6 f1g2 e7e6",
    "e2e4 e7e5 f1c4 g8f6 d2d3 f8c5", "d2d4 g8f6 c2c4 e7e6 g1f3 b7b6", "e2e4 d7d6 d2d4 g8f6 b1c3 g7g6",
    "c2c4 c7c5 b1c3 b8c6 g2g3 g7g6", "e2e4 e7e5 g1f3 g8f6 f3e5 d7d6", "d2d4 f7f5 g2g3 g8f6 f1g2 e7e6",
    "e2e4 c7c5 b1c3 b8c6 g2g3 g7g6", "d2d4 d7d5 c2c4 d5c4 g1f3 g8f6", "e2e4 b8c6 d2d4 d7d5 b1c3 d5e4",
    "d2d4 g8f6 c2c4 c7c5 d4d5 e7e6", "e2e4 e7e5 b1c3 g8f6 f2f4 d7d5",
};
constexpr int kOpeningCount = sizeof kOpenings / sizeof kOpenings[0];
constexpr int kMoveCap = 300; // moves of each side in a game under the game's rules

std::vector<std::string> Words(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

struct Settings {
  int games = 20;
  int grandmasterMs = 1000;
  int engineMs = 200;
  int elo = 1800;
  std::string stockfish = "/usr/games/stockfish";
  bool standard = false;
};

// Where a game stands for the player choosing a move.
struct Position {
  bool standard;
  const CStandardReferee *referee;   // standard chess
  const CGrandmasterBoard *game;     // the game's rules
  const std::vector<uint64_t> *keys; // the game's earlier positions, as the Grandmaster keys them
};

class CCompetitor {
public:
  virtual ~CCompetitor() = default;
  virtual std::string Name() const = 0;
  virtual void NewGame() {}
  // The move to play, "" for none.
  virtual std::string Move(const Position &position) = 0;
};

// A standard-chess move our levels may play: standard chess takes it and it is no capture in passing
// by a piece (which standard chess would read as a plain move).
bool StandardAccepts(const CStandardReferee &referee, const CGrandmasterBoard &board, SGmMove move) {
  return !board.TakesInPassing(move) && referee.IsLegal(CGrandmasterBoard::MoveName(move));
}

class CGrandmasterCompetitor : public CCompetitor {
public:
  explicit CGrandmasterCompetitor(int ms) : ms_(ms) {}
  std::string Name() const override { return "grandmaster"; }
  void NewGame() override { search_.Clear(); }
  std::string Move(const Position &position) override {
    CGrandmasterBoard board;
    if (position.standard) {
      board.SetFen(position.referee->Fen());
    } else {
      board = *position.game;
    }
    board.SetPromotionKinds(board.SideToMove(), 1 << Queen);
    search_.SetPlayedPositions(*position.keys);
    SGmLimits limits;
    limits.milliseconds = ms_;
    CGrandmasterSearch::RootFilter filter;
    if (position.standard) {
      const CStandardReferee *referee = position.referee;
      filter = [referee](const CGrandmasterBoard &b, SGmMove m) { return StandardAccepts(*referee, b, m); };
    }
    const SGmResult result = search_.Search(board, limits, filter);
    if (result.move.IsNone() && position.standard) {
      const std::vector<std::string> moves = position.referee->LegalMoves();
      return moves.empty() ? "" : moves.front();
    }
    return result.move.IsNone() ? "" : CGrandmasterBoard::MoveName(result.move);
  }

private:
  int ms_;
  CGrandmasterSearch search_{CGrandmasterSearch::kDefaultTableMegabytes};
};

// Initiate, Disciple or Champion: the fixed-depth search on material.
class CLevelCompetitor : public CCompetitor {
public:
  explicit CLevelCompetitor(int32_t skill) : skill_(skill) {}
  std::string Name() const override {
    return skill_ == Initiate ? "initiate" : skill_ == Disciple ? "disciple" : "champion";
  }
  std::string Move(const Position &position) override {
    CChessBoard board;
    Side side;
    if (position.standard) {
      ParseFen(position.referee->Fen(), board, side);
    } else {
      position.game->PlaceOnto(board);
      side = position.game->SideToMove();
    }
    if (!position.standard) {
      // Exactly the game's computer player.
      CComputerPlayer player(side, side == White ? kTowardRow0 : kTowardRow7, "level", skill_);
      player.openingPending = 0;
      player.ChooseMove(board);
      if (player.movePending != 1) return "";
      const CMovePath &path = player.pendingMove;
      std::string name = SquareName(path.startRow, path.startCol) + SquareName(path.destRow, path.destCol);
      const CGrandmasterBoard &game = *position.game;
      if (CGrandmasterBoard::KindOf(game.At(SquareIndex(path.startRow, path.startCol))) == Pawn &&
          (path.destRow == 0 || path.destRow == 7))
        name += 'q';
      return name;
    }
    // Its search with the top limited to what standard chess takes, as the hint limits it.
    const int depth = CComputerPlayer::DepthOfSkill(skill_);
    CSearchEngine engine(CSearchEngine::TableBitsForDepth(depth));
    CSearchBoard searchBoard;
    searchBoard.FillFrom(board);
    CGrandmasterBoard game;
    game.SetFen(position.referee->Fen());
    const CStandardReferee &referee = *position.referee;
    const auto nameOf = [&](int from, int to) {
      std::string name = SquareName(from / 8, from % 8) + SquareName(to / 8, to % 8);
      if (CGrandmasterBoard::KindOf(game.At(from)) == Pawn && (to / 8 == 0 || to / 8 == 7)) name += 'q';
      return name;
    };
    const auto accept = [&](int from, int to) {
      return !game.TakesInPassing(SGmMove::Make(from, to)) && referee.IsLegal(nameOf(from, to));
    };
    const SearchResult result =
        engine.Search(searchBoard, side, depth, GetTickCount() + kSearchTimeLimit, accept);
    if (result.found)
      return nameOf(SquareIndex(result.startRow, result.startCol),
                    SquareIndex(result.destRow, result.destCol));
    const std::vector<std::string> moves = referee.LegalMoves();
    return moves.empty() ? "" : moves.front();
  }

private:
  int32_t skill_;
};

class CStockfishCompetitor : public CCompetitor {
public:
  CStockfishCompetitor(const Settings &settings) : settings_(settings) {}
  bool Start(std::string *why) {
    if (!engine_.Start(settings_.stockfish, why)) return false;
    engine_.SetOption("Threads", "1");
    engine_.SetOption("Hash", "16");
    engine_.SetOption("UCI_LimitStrength", "true");
    engine_.SetOption("UCI_Elo", std::to_string(settings_.elo));
    return true;
  }
  std::string Name() const override { return "stockfish(UCI_Elo " + std::to_string(settings_.elo) + ")"; }
  void NewGame() override { engine_.NewGame(); }
  std::string Move(const Position &position) override {
    return engine_.BestMove(position.referee->Fen(), settings_.engineMs);
  }

private:
  Settings settings_;
  CUciEngine engine_;
};

std::unique_ptr<CCompetitor> MakeCompetitor(const std::string &name, const Settings &settings,
                                            std::string *why) {
  if (name == "initiate") return std::make_unique<CLevelCompetitor>(Initiate);
  if (name == "disciple") return std::make_unique<CLevelCompetitor>(Disciple);
  if (name == "champion") return std::make_unique<CLevelCompetitor>(Champion);
  if (name == "grandmaster") return std::make_unique<CGrandmasterCompetitor>(settings.grandmasterMs);
  if (name == "stockfish") {
    auto engine = std::make_unique<CStockfishCompetitor>(settings);
    if (!engine->Start(why)) return nullptr;
    return engine;
  }
  *why = "unknown player '" + name + "' (initiate, disciple, champion, grandmaster, stockfish)";
  return nullptr;
}

// 1 when White wins, 0 when Black does, 0.5 for a draw. `why` says how it ended.
double PlayGame(CCompetitor &white, CCompetitor &black, const std::string &opening, bool standard,
                std::string &why, int &plies) {
  white.NewGame();
  black.NewGame();
  CStandardReferee referee;
  CGrandmasterBoard game;
  game.SetFen(kStartFen);
  game.SetPromotionKinds(White, 1 << Queen);
  game.SetPromotionKinds(Black, 1 << Queen);
  std::vector<uint64_t> keys;
  plies = 0;
  auto play = [&](const std::string &move) {
    if (standard) {
      if (!referee.Play(move)) return false;
      CGrandmasterBoard now;
      now.SetFen(referee.Fen());
      keys.push_back(now.Key());
    } else {
      const SGmMove parsed = game.ParseMove(move);
      if (parsed.IsNone()) return false;
      keys.push_back(game.Key());
      CGrandmasterBoard::Undo undo;
      game.MakeMove(parsed, undo);
    }
    ++plies;
    return true;
  };
  for (const std::string &move : Words(opening))
    if (!play(move)) {
      why = "opening move " + move + " refused";
      return 0.5;
    }
  for (;;) {
    const Side side = standard ? referee.SideToMove() : game.SideToMove();
    if (standard) {
      const CStandardReferee::Outcome outcome = referee.Result(&why);
      if (outcome == CStandardReferee::Outcome::kWhiteWins) return 1.0;
      if (outcome == CStandardReferee::Outcome::kBlackWins) return 0.0;
      if (outcome == CStandardReferee::Outcome::kDraw) return 0.5;
    } else {
      bool beaten = false, stalled = false;
      game.GameState(beaten, stalled);
      if (beaten) {
        why = "no escape";
        return side == White ? 0.0 : 1.0;
      }
      if (stalled) {
        why = "cannot move (adjudicated drawn)";
        return 0.5;
      }
      if (plies >= 2 * kMoveCap) {
        why = "move cap (adjudicated drawn)";
        return 0.5;
      }
    }
    CCompetitor &mover = side == White ? white : black;
    const Position position{standard, &referee, &game, &keys};
    const std::string move = mover.Move(position);
    if (!play(move)) {
      why = mover.Name() + " played an illegal move '" + move + "'";
      return side == White ? 0.0 : 1.0;
    }
  }
}

// The Elo difference a score fraction stands for.
double EloOf(double score) {
  // A clean sweep stands for no finite difference: shown as the difference of 99.9%.
  score = std::min(std::max(score, 0.001), 0.999);
  return std::round(-400.0 * std::log10(1.0 / score - 1.0)) + 0.0;
}

int Usage(const char *why) {
  std::fprintf(
      stderr,
      "ravelmark-match: %s\nusage: ravelmark-match [--games N] [--ms MS] [--engine-ms MS] [--elo ELO] "
      "[--stockfish PATH] [--standard] PLAYER1 PLAYER2\n",
      why);
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  Settings settings;
  std::vector<std::string> players;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](int &value) {
      if (i + 1 >= argc) return false;
      value = std::atoi(argv[++i]);
      return value > 0;
    };
    if (arg == "--games") {
      if (!number(settings.games)) return Usage("--games needs a positive number");
    } else if (arg == "--ms") {
      if (!number(settings.grandmasterMs)) return Usage("--ms needs a positive number");
    } else if (arg == "--engine-ms") {
      if (!number(settings.engineMs)) return Usage("--engine-ms needs a positive number");
    } else if (arg == "--elo") {
      if (!number(settings.elo)) return Usage("--elo needs a positive number");
    } else if (arg == "--stockfish") {
      if (i + 1 >= argc) return Usage("--stockfish needs a path");
      settings.stockfish = argv[++i];
    } else if (arg == "--standard") {
      settings.standard = true;
    } else {
      players.push_back(arg);
    }
  }
  if (players.size() != 2) return Usage("name two players");
  const bool standard = settings.standard || players[0] == "stockfish" || players[1] == "stockfish";
  std::string why;
  std::unique_ptr<CCompetitor> first = MakeCompetitor(players[0], settings, &why);
  if (!first) return Usage(why.c_str());
  std::unique_ptr<CCompetitor> second = MakeCompetitor(players[1], settings, &why);
  if (!second) return Usage(why.c_str());

  std::printf("%s against %s, %d games, %s rules\n", first->Name().c_str(), second->Name().c_str(),
              settings.games, standard ? "standard chess" : "the game's");
  int wins = 0, draws = 0, losses = 0;
  std::vector<double> scores;
  for (int game = 0; game < settings.games; ++game) {
    const std::string opening = kOpenings[(game / 2) % kOpeningCount];
    const bool firstWhite = game % 2 == 0;
    CCompetitor &white = firstWhite ? *first : *second;
    CCompetitor &black = firstWhite ? *second : *first;
    int plies = 0;
    const double whiteScore = PlayGame(white, black, opening, standard, why, plies);
    const double score = firstWhite ? whiteScore : 1.0 - whiteScore;
    scores.push_back(score);
    if (score == 1.0) {
      ++wins;
    } else if (score == 0.0) {
      ++losses;
    } else {
      ++draws;
    }
    std::printf("game %d: %s (white) - %s (black): %s, %s, %d plies\n", game + 1, white.Name().c_str(),
                black.Name().c_str(),
                whiteScore == 1.0   ? "1-0"
                : whiteScore == 0.0 ? "0-1"
                                    : "1/2-1/2",
                why.c_str(), plies);
    std::fflush(stdout);
  }
  const double n = static_cast<double>(scores.size());
  double mean = 0;
  for (const double s : scores)
    mean += s / n;
  // The 95% interval of the score (Wilson's, which stays honest for a clean sweep or none: the
  // usual one from the games' spread shrinks to nothing there; a draw counted as half a win only
  // widens it), as Elo.
  const double z = 1.96;
  const double centre = (mean + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(mean * (1 - mean) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  std::printf("%s: +%d =%d -%d, score %.1f%%, Elo difference %+.0f (95%%: %+.0f to %+.0f)\n",
              first->Name().c_str(), wins, draws, losses, 100.0 * mean, EloOf(mean), EloOf(centre - half),
              EloOf(centre + half));
  return 0;
}
