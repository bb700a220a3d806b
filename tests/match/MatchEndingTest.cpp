// Ending a match by the players' word: resigning after a confirmation, and draws offered between two
// people or to the computer.
#include "TestPositions.h"
#include "match/CDrawOffer.h"
#include "match/CResignation.h"
#include "rules/CChessBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A question lasts 3000 ticks: a second press 2999 after the first resigns, one 3000 after asks
// again. In the wrap row the presses are 1000 below and 1000 past zero, 2000 apart.
TEST(MatchEndingTest, ResigningTakesASecondPressWithinThreeSeconds) {
  const struct {
    const char *name;
    std::vector<uint32_t> presses;
    // Only the value the final press returns is checked.
    bool resigned; // by the last press
  } rows[] = {
      {"one press only asks", {1000}, false},
      {"a second press in time resigns", {1000, 3999}, true},
      {"a second press three seconds later asks again", {1000, 4000}, false},
      {"a third press after an expired question resigns", {1000, 4000, 5000}, true},
      {"the question survives the tick count's wrap", {0xFFFFFC18u, 0x000003E8u}, true},
  };
  for (const auto &row : rows) {
    CResignation resignation;
    bool last = false;
    for (uint32_t at : row.presses)
      last = resignation.Press(at);
    EXPECT_EQ(last, row.resigned) << row.name;
  }
  CResignation resignation;
  resignation.Press(100);
  // True at 3099 and false at 3100: the question lives from the press up to, but not including,
  // 3000 ticks later.
  EXPECT_TRUE(resignation.Asking(3099));
  EXPECT_FALSE(resignation.Asking(3100));
  resignation.Press(5000);
  // Cancel drops the open question, so the next press only asks.
  resignation.Cancel();
  EXPECT_FALSE(resignation.Press(5001)) << "a cancelled question is asked anew";
}

// The offer lives 10000 ticks from the press that made it, and only the other side's press accepts
// it.
TEST(MatchEndingTest, ADrawOfferIsAcceptedOnlyByTheOtherPlayerWithinTenSeconds) {
  const struct {
    const char *name;
    std::vector<std::pair<int, uint32_t>> presses; // side, tick
    bool declineBeforeLast;
    bool agreed;
  } rows[] = {
      {"White offers, Black accepts", {{0, 0}, {1, 9999}}, false, true},
      {"Black offers, White accepts", {{1, 0}, {0, 500}}, false, true},
      {"the one who offered cannot accept", {{0, 0}, {0, 100}}, false, false},
      {"an offer ten seconds old is gone", {{0, 0}, {1, 10000}}, false, false},
      {"a move declines it", {{0, 0}, {1, 100}}, true, false},
  };
  for (const auto &row : rows) {
    CDrawOffer offer;
    bool agreed = false;
    for (size_t i = 0; i < row.presses.size(); ++i) {
      // Decline is called just before the last press, as a move between offer and answer would.
      if (row.declineBeforeLast && i + 1 == row.presses.size()) offer.Decline();
      agreed = offer.Press(row.presses[i].first, row.presses[i].second);
    }
    EXPECT_EQ(agreed, row.agreed) << row.name;
  }
  CDrawOffer offer;
  offer.Press(1, 50);
  // The offering side is reported while the offer lives and kNobody once 10000 ticks have passed.
  EXPECT_EQ(offer.Offerer(60), 1);
  EXPECT_EQ(offer.Offerer(10050), CDrawOffer::kNobody);
}

// The rows show two ways to agree: the computer's side has only its king, whatever the score, or
// the score it is given, from its own side, is -300 or lower; -299 declines.
TEST(MatchEndingTest, TheComputerAgreesOnlyWhenItCannotWin) {
  const struct {
    const char *fen;
    Side computer;
    int32_t score;
    bool agrees;
  } rows[] = {
      {"4k3/8/8/8/8/8/8/4K3 w", White, 0, true},       // bare kings
      {"4k3/8/8/8/8/8/8/Q3K3 w", Black, 0, true},      // a lone king: it can never win
      {"4k3/8/8/8/8/8/8/Q3K3 w", White, 900, false},   // a queen up
      {"4k3/p7/8/8/8/8/8/Q3K3 w", Black, -800, true},  // clearly lost by its own search
      {"4k3/p7/8/8/8/8/8/R3K3 w", Black, -299, false}, // behind, not clearly lost
      {"4k3/p7/8/8/8/8/8/R3K3 w", Black, -300, true},  // exactly the margin
      {"r3k3/8/8/8/8/8/8/4K3 w", White, 50, true},     // its king alone, whatever the score
  };
  for (const auto &row : rows) {
    // Each FEN here gives only the placement and the side to move.
    std::unique_ptr<CChessBoard> board = BoardFromFen(row.fen);
    EXPECT_EQ(CDrawOffer::ComputerAccepts(*board, row.computer, row.score), row.agrees)
        << row.fen << " computer " << (row.computer == White ? "White" : "Black") << " score " << row.score;
  }
}

} // namespace
