// The two helps of a match that is not a contest (Free Play, Two Player, and a resumed save of
// either; never a tournament): taking moves back and the hint. Each is asked for with a key (Ctrl+Z,
// Ctrl+H) or with its button above Save and Leave.
//
// Once a frame, after the game screen has read the keyboard and before it settles a promotion, it
// hands the frame to Update, as the match's host (CMatchHost), which
//   reads both keys and, unless a pawn waits for its promotion choice, draws both buttons and reads
//   them (while the prompt waits they are hidden and a press does nothing);
//   takes the hint's marks away once its side starts a move or the turn has passed;
//   and, once the board is still (no piece sliding), records the position in the match's history and
//   carries out what was asked for meanwhile: a press while a piece slides waits for the board to
//   stop.
// Taking back goes to the latest earlier position in which a human is to move: against the computer
// the player's last move and the computer's answer (or the player's move alone when the computer has
// not answered yet), between two people one move. While an earlier position of the match is on
// show (see CMatchReview), taking back plays on from it instead: the match goes back to the position
// shown, or to the latest one before it in which a human is to move. The hint is given when a human
// is to move: the Grandmaster's choice among the moves the player may make (CGrandmasterHint), thought
// about on its worker for at most half a second while the board goes on drawing, and marked once it
// is found. A move, a take back or the match's end stops that thinking; a press while it thinks
// changes nothing.
#pragma once

#include "match/CMatchHistory.h"
#include "players/CGrandmasterHint.h"
#include "players/CMoveHint.h"
#include "widgets/CShortcutKey.h"

#include <cstdint>
#include <memory>

class CButton;
class CDirectAudio8;
class CDirectGraphics8;
class CMatchHost;
class CPlayer;

class CMatchHelps {
public:
  static constexpr const char *kNothingToTakeBack = "Nothing to take back.";
  static constexpr const char *kNoHint = "No move to suggest.";
  static constexpr const char *kThinkingOfAHint = "Thinking of a hint...";

  CMatchHelps();
  ~CMatchHelps();
  CMatchHelps(const CMatchHelps &) = delete;
  CMatchHelps &operator=(const CMatchHelps &) = delete;

  // For a new or resumed match: whether it offers the helps; the history, the hint and any press
  // still waiting are forgotten.
  void Start(bool offer);
  // Makes the two buttons, when the match offers the helps.
  void CreateButtons(CDirectGraphics8 *graphics, CDirectAudio8 *audio);
  // Forgets everything and destroys the buttons and the hint's search.
  void End();

  // One frame of the match that `host` runs (see above).
  void Update(CMatchHost &host);

  // The same as a click on the Take Back or Hint button (its click is heard; what it asks for is
  // carried out as a click's is). Nothing when the match does not offer the helps.
  void PressTakeBack(CDirectAudio8 *audio);
  void PressHint(CDirectAudio8 *audio);
  // Whether the two buttons are on show and take presses: offered, no pawn waits for its promotion
  // choice, and the match has not ended by the players' word or the clock.
  bool ButtonsShown(CMatchHost &host) const;

  // Adds a position to the history, as if the match had passed through it (the earlier positions of
  // a resumed save's record).
  void Remember(const CPositionSnapshot &position) { history.Record(position); }

  bool Offered() const { return offered; }
  const CMatchHistory &History() const { return history; }
  // The hint on show, unset when there is none.
  const SHintMove &Hint() const { return hint; }
  // Whether the hint is being thought about (asked for, not yet found).
  bool HintThinking() const { return hinter && hinter->Thinking(); }
  // How the hint's search is bounded from the next hint on (half a second); tests give a depth.
  void SetHintLimits(const SGmLimits &limits);

  // Owned here; null when not offered.
  std::unique_ptr<CButton> takeBackButton;
  std::unique_ptr<CButton> hintButton;

private:
  void TakeBack(CMatchHost &host);
  void PlayFromShownPosition(CMatchHost &host);
  // Starts thinking of the hint for the side to move.
  void AskForHint(CMatchHost &host);
  // Marks the hint once it has been found.
  void PollHint(CMatchHost &host);
  // Takes the marks away and stops any thinking of a hint.
  void ClearHint(CMatchHost &host);
  static CPlayer &PlayerOf(CMatchHost &host, uint8_t turn);

  bool offered = false;
  CShortcutKey takeBackKey{'z'};
  CShortcutKey hintKey{'h'};
  bool takeBackAsked = false;
  bool hintAsked = false;
  CMatchHistory history;
  std::unique_ptr<CGrandmasterHint> hinter; // made on the first hint of a match, with its table
  bool hintLimitsSet = false;
  SGmLimits hintLimits;
  SHintMove hint;
  uint8_t hintTurn = 0;
};
