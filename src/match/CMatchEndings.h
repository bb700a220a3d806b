// The ways a match ends by the players' word or the clock, beside the rules' own win: resigning,
// a draw agreed, and a clock that reaches zero. It owns the match's two clocks (CClockKeeper), the
// Resign and Draw buttons in the top-right corner under the clocks, their keys (Ctrl+R, Ctrl+D) and
// the clocks' display.
//
//   Resign (every match): the first press asks (CResignation::kAsk, in the message line for three
//   seconds), a second press within them resigns. The player who resigns is the match's one person
//   (Free Play, Tournament), or between two people the one whose turn it is; the other wins.
//   Draw (Free Play and Two Player, and their resumed saves): between two people a press offers the
//   draw for the side to move, the message line says whose offer it is, and a press within ten
//   seconds is the other player's acceptance; any move declines it. Against the computer the answer
//   comes at once (see ComputerAnswer).
//   Clock (a match started with a time control, or resumed from a record that has one): see
//   CMatchClock. The clock of a side whose move has been chosen stops; neither runs while a piece
//   slides, while a pawn waits for its promotion choice, or once the side to move is beaten. A flag
//   that falls ends the match for the other side; a computer's move chosen after its own flag fell
//   (its search ran past it) is put back.
//
// A press while a piece slides waits until the board is still. Once the match has ended the board
// stays, the clocks stand, the buttons are gone and only Save and Leave work (the game screen sees
// to that). Nothing here changes the rules, the search or what ends a match by itself.
#pragma once

#include "match/CClockKeeper.h"
#include "match/CDrawOffer.h"
#include "match/CPositionSnapshot.h"
#include "match/CResignation.h"
#include "widgets/CShortcutKey.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CButton;
class CChessBoard;
class CDirectAudio8;
class CDirectGraphics8;
class CFont;
class CMatchHost;
class CSprite;
struct SPgnTags;

class CMatchEndings {
public:
  static constexpr char kResignLetter = 'r';
  static constexpr char kDrawLetter = 'd';
  static constexpr const char *kResignedSuffix = " resigns.";
  static constexpr const char *kOnTimeSuffix = "'s time is up.";
  static constexpr const char *kDrawAgreed = "Draw agreed.";
  static constexpr const char *kAcceptsSuffix = " accepts the draw.";
  static constexpr const char *kDeclinesSuffix = " declines the draw.";
  static constexpr const char *kOffersSuffix = " offers a draw: Ctrl+D to accept";
  // How deep the computer looks before it answers a draw offer, at most, and for how long.
  static constexpr int32_t kDrawSearchDepth = 4;
  static constexpr uint32_t kDrawSearchMs = 1500;

  enum class EEnd { kNone, kResigned, kAgreed, kOnTime, kRecorded };

  CMatchEndings();
  ~CMatchEndings();
  CMatchEndings(const CMatchEndings &) = delete;
  CMatchEndings &operator=(const CMatchEndings &) = delete;

  // A new match: `control` its time control (none for a tournament), `tournament` whether it is a
  // contest (no draw offers).
  void Start(const STimeControl &control, bool tournament);
  // A resumed match from its record's tags and move comments (see CClockKeeper); a record whose
  // Result tag says the match was decided although its position is not (resigned, agreed, on time)
  // resumes as ended. `recorded` false: no record, no clock.
  void StartFromRecord(bool recorded, const std::map<std::string, std::string> &tags,
                       const std::vector<std::string> &comments, std::size_t moves, Side startSide, int toMove,
                       bool positionDecided, bool tournament);
  // Makes the buttons and the clocks' font and pane; `graphics` may be null (nothing drawn).
  void CreateButtons(CDirectGraphics8 *graphics, CDirectAudio8 *audio);
  // Forgets everything and destroys the buttons.
  void End();

  // Once a frame, after the keyboard is read and before the helps: the keys and buttons, the
  // clocks (drawn too), and a resignation, draw or flag that ends the match. True once it has ended.
  bool Update(CMatchHost &host);
  // After the player to move was asked for its move without completing one: a move chosen in that
  // call stops its clock at once.
  void AfterAsk(CMatchHost &host);
  // `side`'s move has just completed and gone into the record.
  void MoveCompleted(CMatchHost &host, int side);

  // What a click on the Resign or the Draw button does; false when the button is not offered.
  bool PressResign();
  bool PressDraw();
  // Whether the buttons are on screen this frame (the match runs, no pawn waits for its choice, the
  // side to move is not beaten); the Draw button only in a match that offers draws.
  bool ButtonsOffered() const { return buttonsOffered; }
  bool DrawOffered() const { return drawsOffered; }
  bool Over() const { return end != EEnd::kNone; }
  EEnd HowEnded() const { return end; }
  // 0 White, 1 Black, -1 for a draw or a match not over.
  int WinnerSide() const { return winner; }
  // "1-0", "0-1", "1/2-1/2", or empty while the match is not over.
  std::string Result() const;
  // The ending's message, the question or offer standing now, or else `usual`.
  std::string Message(const std::string &usual) const;

  // The clocks as a position keeps them, and putting them back (take back); nothing once over.
  CMatchClock::SState ClockSnapshot() const;
  void RestoreClocks(const CMatchClock::SState &clocks, std::size_t recordLength);
  // The clocks after the record's first `count` moves (positions of a resumed record).
  CMatchClock::SState ClocksAfter(std::size_t count, Side startSide) const {
    return clocks.StateAfter(count, startSide);
  }
  // The result and the clocks for the record of a save.
  void AddTo(SPgnTags &tags) const;
  const CClockKeeper &Clocks() const { return clocks; }

  // Whether the computer playing `computer` agrees to a draw on `board` with `toMove` to move: its
  // search (its level's depth, at most kDrawSearchDepth plies, for kDrawSearchMs at most) scores the
  // position for the side to move, and CDrawOffer::ComputerAccepts decides: a lone king, or three
  // pawns or more against it.
  static bool ComputerAnswer(const CChessBoard &board, Side computer, Side toMove, int32_t computerLevel);

  // Where the clocks and the buttons stand on the display (left, top, right, bottom).
  static constexpr int32_t kLeft = 604;
  static constexpr int32_t kRight = 794;
  static constexpr int32_t kTop = 6;
  static constexpr int32_t kClockLineHeight = 22;
  static constexpr int32_t kButtonWidth = 91;
  static constexpr int32_t kButtonHeight = 25;

  // Owned here; null when not made.
  std::unique_ptr<CButton> resignButton;
  std::unique_ptr<CButton> drawButton;

private:
  // Destroys the buttons, the clocks' font and their pane.
  void ReleaseDrawing();
  void Finish(CMatchHost &host, EEnd how, int winnerSide, const std::string &text);
  void LookAtFlag(CMatchHost &host, uint32_t now);
  void Resign(CMatchHost &host, uint32_t now);
  void OfferDraw(CMatchHost &host, uint32_t now);
  void DrawClocks(CMatchHost &host, uint32_t now);
  // Stops the running clock while the match waits on something that is nobody's thinking, and
  // starts it again after.
  void Hold(uint32_t now);
  void LetGo(uint32_t now);

  CClockKeeper clocks;
  CResignation resignation;
  CDrawOffer offer;
  CShortcutKey resignKey{kResignLetter};
  CShortcutKey drawKey{kDrawLetter};
  bool drawsOffered = false;
  bool buttonsOffered = false;
  bool resignAsked = false;
  bool drawAsked = false;
  EEnd end = EEnd::kNone;
  int winner = -1;
  std::string endMessage;
  // The offer's text while it stands.
  std::string offerText;
  int heldSide = CMatchClock::kNoSide; // the clock stopped by Hold
  // The last position in which no piece slid: a computer's move chosen past its flag goes back to it.
  CPositionSnapshot still;
  bool stillKnown = false;

  CDirectGraphics8 *graphics = nullptr;
  std::unique_ptr<CFont> font;
  CSprite *pane = nullptr; // owned
};
