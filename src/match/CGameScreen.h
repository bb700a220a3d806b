// The screen a match is played on. It owns the two players (White first), the board and the scene
// that draws it, and runs the turn cycle once a frame:
//   draw the scene; drive and draw the save-name box, the Save toggle and the Leave button; read the
//   keyboard; take moves back and give hints where the match offers them (CMatchHelps); settle a
//   pawn waiting on its last row (a human chooses with the digit keys, a computer
//   gets a queen at once); end the match when a player resigns, a draw is agreed or a flag falls
//   (CMatchEndings: the board stays, only Save and Leave work); announce the winner when the side
//   to move has no escape (only Leave works from then on); otherwise show whose turn it is and,
//   unless a move has just completed, ask that player for its move; in the frames in which the
//   player is asked and does not complete its move, Save and then Leave are looked at.
// After every completed move exactly one frame shows the next player's turn without asking it, so
// the finished move is on screen before a computer's search holds the frame. Whether the very first
// frame of a match is such a frame is program-wide state (turnBannerPending) that no match resets.
// The written levels search inside the frame; the Grandmaster thinks on its worker thread, and until
// its move is found its GetMove says no move in every frame, so the frames go on as in a human's
// turn: the board draws, the keys work, Save saves the position on the board and Leave leaves (the
// search stopped when the player is destroyed). While the hint is being thought of, the message
// line says so in place of the turn message.
// A side that still has pieces besides its king but no legal move (which does not end the match)
// is shown as having no legal move in place of its turn message; Leave works as usual.
//
// How the match is shown, beyond the rules: the board is drawn turned half round when its one
// human plays from the far rows (Black), and Ctrl+F turns it by hand for the rest of the match (a
// piece that slides finishes first); the last move's squares are marked once it has finished
// sliding; while a human has picked a piece, the squares it may go to carry markers; a side in
// check is told so in its turn message, with a sound once per check.
//
// Without the mouse: the arrows move a cursor over the board and Enter or Space work as a click on
// its square (CBoardCursor); Tab moves a focus over Resign, Draw, Take Back, Hint, the save-name
// box, Save and Leave (those on screen), and Enter presses the focused one (CButtonFocus);
// CMatchKeys keeps the two. Only one of them shows at a time. Once the match has ended only the
// save-name box, Save and Leave take the focus.
//
// The screen is not switched by the screen manager: a match screen creates one per match, starts it
// with StartMatch or LoadSavedGame (which register it in layer 1), watches leaveRequested, then
// unregisters it, calls EndMatch and destroys it.
#pragma once

#include "app/CScreen.h"
#include "match/CCheckAnnouncer.h"
#include "match/CMatchEndings.h"
#include "match/CMatchHelps.h"
#include "match/CMatchHost.h"
#include "match/CMatchKeys.h"
#include "match/CMatchRecorder.h"
#include "match/CMessageLine.h"
#include "match/CPositionSnapshot.h"
#include "scene/CBoardView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CChessBoard;
class CEngine;
class CPlayer;
struct RECT;

class CGameScreen : public CScreen, public CMatchHost {
public:
  static constexpr const char *kTurnSuffix = "'s Turn";
  static constexpr const char *kWinsSuffix = " WINS!";
  static constexpr const char *kNoLegalMoveSuffix = " has no legal move";
  static constexpr const char *kPromotionPrompt =
      "Press number to change pawn to...(1)Queen (2)Rook (3)Bishop (4)Horseman.";
  static constexpr const char *kInitialSaveName = "Save";
  static constexpr const char *kCheckSuffix = CCheckAnnouncer::kCheckSuffix;
  // Ctrl and this letter turn the board half round.
  static constexpr char kTurnBoardLetter = CBoardView::kTurnLetter;
  static constexpr uint32_t kLeavePauseMs = 500;
  static constexpr int32_t kGameLayer = 1;

  explicit CGameScreen(CEngine *engine);
  // Unregisters the screen and ends a match that was not ended.
  ~CGameScreen() override;

  // Starts a new match on the starting position (White on rows 6 and 7 when `whiteNear`), White to
  // move. The caller has created both players (White with pawn direction 0, Black with 1) and
  // created and loaded the scene; the screen takes ownership of all three. A match still held is
  // ended first.
  // `control` is the match's time control (a tournament never has a clock).
  void StartMatch(std::unique_ptr<CPlayer> white, std::unique_ptr<CPlayer> black,
                  std::unique_ptr<CArena> scene, uint8_t tournament, int32_t kind, bool whiteNear,
                  const STimeControl &control = STimeControl());
  // Resumes the saved game Saves/<name>: the file is read and checked before anything else, and a
  // missing or refused file (or a name that is not 1-14 letters and digits) changes nothing, not
  // even the registration, and returns false with a short reason. On success the players are made
  // from the saved names and types (neither plays an opening), the scene from the saved arena kind,
  // and the position and side to move from the file, with no pawn open to capture in passing.
  bool LoadSavedGame(const std::string &name, std::string *reason = nullptr);

  // One frame of the match (see above). Always true.
  bool Update() override;

  // Saves the match under the name in the save-name box (see CSavedGame::Save: nothing is written
  // for an empty or unusable name, and a failed save keeps any older save of that name). Nothing
  // is shown; the result and reason are for callers that want them.
  // The match's record goes beside it as Saves/<name>.pgn (see CMatchRecorder::SaveBeside); a
  // record that cannot be written leaves the game saved and `recordReason` says why.
  bool SaveGame(std::string *reason = nullptr, std::string *recordReason = nullptr);
  // The winner's name of a match ended by resigning or on time; else Black's name when White has no
  // escape, else White's name when Black has none, else null (a draw agreed included).
  const char *GetWinnerName();
  // Whether a human's pawn waits on its last row for the promotion choice. A computer's pawn found
  // there is replaced by a queen at once, and does not count.
  bool PromotionPending() override;
  // Deletes the players, the board and the scene and every widget. The match screen unregisters
  // the game screen first. Safe to call again.
  void EndMatch();

  // The whole position now: the pieces, the passed-pawn record and the side to move.
  CPositionSnapshot CapturePosition() const override;
  // Puts an earlier position back exactly as it was (see CapturePosition): the pieces at rest on
  // their squares, no square marked, the side to move; both players forget any move they were
  // choosing or making, and the turn starts again with its frame that only shows whose turn it is.
  void RestorePosition(const CPositionSnapshot &position) override;

  // The match's record of its moves, the move list and review (see CMatchRecorder).
  CMatchRecorder &Recorder() { return recorder; }
  const CMatchRecorder &Recorder() const { return recorder; }

  // Taking moves back and the hint (offered in every match but a tournament's).
  const CMatchHelps &Helps() const { return helps; }
  CMatchHelps &Helps() { return helps; }
  // Resigning, draws by agreement and the clocks (see CMatchEndings).
  CMatchEndings &Endings() { return endings; }
  const CMatchEndings &Endings() const { return endings; }

  // Shows `text` in the message line for a few seconds in place of the turn, stalemate or winner
  // message (not over the promotion prompt, which suspends the message line).
  void ShowNotice(const std::string &text) override { message.ShowNotice(text); }

  // The match as its helpers see it (see CMatchHost).
  CChessBoard *MatchBoard() override { return board.get(); }
  CPlayer *MatchPlayer(uint8_t side) override { return side == 0 ? player1.get() : player2.get(); }
  uint8_t MatchTurn() const override { return turn; }
  CArena *MatchScene() override { return arena.get(); }
  const CKeyboard *MatchKeyboard() const override { return keyboard; }
  const CMouse *MatchMouse() const override { return mouse; }
  CDirectGraphics8 *MatchGraphics() override { return graphics; }
  CDirectAudio8 *MatchAudio() override { return audio; }
  CMatchRecorder *MatchRecorder() override { return &recorder; }
  bool NameBoxTyping() const override { return saveNameBox && saveNameBox->focused; }

  // The keyboard's cursor on the board and the focus over the match's buttons.
  const CBoardCursor &Cursor() const { return keys.Cursor(); }
  const CButtonFocus &ButtonFocus() const { return keys.ButtonFocus(); }
  bool MatchEnded() const override { return endings.Over(); }

  // The last move, as marked on the board: set when a move has finished sliding, cleared for a new
  // or resumed match. It is a value that can be read and put back.
  const CMoveMarks &LastMove() const { return view.lastMove; }
  void SetLastMove(const CMoveMarks &marks) { view.lastMove = marks; }

  // The notice, turn, stalemate or winner message drawn by the last Update, empty when it drew none;
  // and whether it drew the promotion prompt.
  const std::string &ShownMessage() const { return message.Shown(); }
  bool PromptShown() const { return promptShown; }

  // 1 when the next turn starts with a frame that only shows whose turn it is: 1 at program start,
  // set by every completed move, cleared by that frame. Never reset by a match.
  static uint8_t turnBannerPending;
  // Puts it back to its state at program start, for tests that play many "program runs".
  static void ResetProgramWideTurnBannerForTests();

  CEngine *engine = nullptr;
  std::unique_ptr<CPlayer> player1; // White, pawn direction 0
  std::unique_ptr<CPlayer> player2; // Black, pawn direction 1
  std::unique_ptr<CArena> arena;
  std::unique_ptr<CChessBoard> board;
  uint8_t turn = 0; // 0 White (player1) to move, 1 Black (player2)
  uint8_t isTournament = 0;
  int32_t arenaKind = 0; // also the stage of a tournament
  uint8_t leaveRequested = 0;
  // Owned by the widget lists.
  CInputBox *saveNameBox = nullptr;
  CToggleButton *saveButton = nullptr;
  CButton *leaveButton = nullptr;

private:
  // Registers the screen with the engine in the game layer, active, with every sound stopped.
  void Show();
  void CreateWidgets();
  // The first pawn standing on the last row of its direction (row 0 for direction 0, then row 7 for
  // direction 1) that has an owner, the player of that pawn direction; false when there is none.
  bool FindWaitingPawn(int32_t &row, int32_t &column, const CPlayer *&owner) const;
  void RunPromotionChoice();
  // The Save button's step: saves, and tells the player in the message line what became of it
  // ("Saved as Evening." or "Could not save: the disk is full."); a failure also goes to the log.
  void SaveAndTell();
  void ReplacePawn(int32_t row, int32_t column, int32_t kind);
  // Draws in the game's yellow, clipped to `where`.
  void DrawYellow(const char *text, const RECT &where);
  void DrawPrompt();
  // What the start of a match shares once its players and board are there: the board turned
  // toward a lone human on the far rows, no last move, the check sound ready.
  void BeginShowing();
  // The player whose turn it is; null for a turn that is neither side's.
  const CPlayer *Mover() const;
  // A resumed save's record, when it is there and belongs to the game (see
  // CMatchRecorder::LoadBeside): the move list, review and take back then reach back before the
  // load. One that does not is left aside with a line in the log.
  void ResumeRecord(const std::string &name, const std::vector<uint8_t> &savedBytes);
  // The Save step, then the Leave step, of a frame in which they are looked at.
  void LookAtSaveAndLeave();
  // Pauses the program, stops every sound and raises leaveRequested (once).
  void Leave();

  bool promptShown = false;
  CMessageLine message;
  CBoardView view;
  CCheckAnnouncer check;
  // Ctrl+M presses already told (see CSettingsKeeper::NewSoundNotice); those before the match are not.
  uint32_t soundNoticesSeen = 0;
  CMatchHelps helps;
  CMatchRecorder recorder;
  CMatchEndings endings;
  CMatchKeys keys;
};
