// What a match keeps of its moves and shows of them: the record (record/CMoveRecord.h), the move
// list (CMoveListPanel) and review (CMatchReview). The game screen hands it each completed move and,
// once a frame, the keyboard, the mouse and its board; it tells the screen which board and marks to
// draw and whether a past position is on show, in which case the screen asks no human for a move and
// shows the review's message in place of the turn. A move completed meanwhile (the computer's)
// brings the view back to the present.
//
// The record follows the match as played: a pawn's promotion, chosen after its move has ended, is
// written into that move when the new piece appears; a take back or a return to an earlier position
// cuts the record back to it (TrimTo). A move that does not follow from the record's latest position
// (which a match never makes) starts the record afresh from the board, so that the record always
// ends in the match's position.
#pragma once

#include "match/CMatchReview.h"
#include "match/CMoveListPanel.h"
#include "match/CPositionSnapshot.h"
#include "record/CMoveRecord.h"
#include "record/CPgnReader.h"
#include "record/CPgnWriter.h"
#include "scene/CArena.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CChessBoard;
class CDirectGraphics8;
class CKeyboard;
class CMouse;
class CPlayer;

class CMatchRecorder {
public:
  // A match from the starting position (`standard`) or from the position on `board` with `side` to
  // move (a resumed save without a record of its own); the list hidden, the present on show.
  void Begin(CDirectGraphics8 *graphics, bool standard, const CChessBoard &board, Side side);
  // Forgets the moves and releases the list's font and pane.
  void End();

  // Once a frame, before the scene draws: a promotion chosen since the last frame goes into its
  // move; Ctrl+L; the review's keys and a click on the list.
  void Follow(const CKeyboard *keyboard, const CMouse *mouse, const CChessBoard &present);
  // The board and marks the scene draws: the reviewed ones while reviewing, else the match's.
  CChessBoard &BoardToDraw(CChessBoard &present);
  SBoardMarks MarksToDraw(const SBoardMarks &present) const;
  // Draws the list (when shown) over the scene.
  void DrawList(const CChessBoard &present);

  bool Reviewing() const { return review.Reviewing(); }
  std::string ReviewMessage() const { return review.Message(record); }

  // A move that a player has just completed on `after` (the piece has arrived; a pawn's promotion
  // comes later): added to the record, and the view back at the present.
  void NoteMove(const CChessBoard &after, Side mover, int32_t fromRow, int32_t fromCol, int32_t toRow,
                int32_t toCol);
  // Keeps the first `count` moves: the match went back to the position after them.
  void TrimTo(std::size_t count);
  // The position after the record's first `count` moves as the match keeps positions: its side to
  // move, its last move's marks and the record's length.
  CPositionSnapshot PositionAfter(std::size_t count) const;
  // The positions the match passed through before the latest, oldest first, at most `most` of them
  // (the newest): what take back may return to once a save's record is resumed.
  std::vector<CPositionSnapshot> EarlierPositions(std::size_t most) const;

  // --- The record beside a saved game (saves/CRecordFile.h) ---------------------------------------
  // The tags of a match's record: Event "Free Play", "Two Player" or "Tournament, stage N"; Site the
  // scene; Round "-" or the stage; White and Black the players' names; a level tag for each computer.
  static SPgnTags TagsFor(const CPlayer &white, const CPlayer &black, uint8_t tournament, int32_t arenaKind,
                          const std::string &date);
  // Today as PGN writes dates ("2026.12.13").
  static std::string Today();
  // A short fingerprint of a saved game's bytes: the record carries it ([SaveCheck]), so that a
  // record is never taken for another game than the one it was saved with.
  static std::string SaveCheck(const std::vector<uint8_t> &savedBytes);
  // Writes the record as Saves/<saveName>.pgn for the saved game of `savedBytes`.
  bool SaveBeside(const std::string &saveName, SPgnTags tags, const std::vector<uint8_t> &savedBytes,
                  std::string *reason) const;
  // Reads Saves/<saveName>.pgn and takes it as the record when it belongs to the saved game of
  // `savedBytes` (its check matches), replays under the rules, and ends with the pieces and side to
  // move of `board` and `side`; otherwise the record stays as it is and `why` says what was wrong
  // ("there is none", "its last position is not the saved one").
  bool LoadBeside(const std::string &saveName, const std::vector<uint8_t> &savedBytes,
                  const CChessBoard &board, Side side, std::string *why);

  // What LoadBeside last took: the record's tags and its moves' comments; empty otherwise.
  const CPgnReader::SResult &Loaded() const { return loaded; }

  CMoveRecord &Record() { return record; }
  const CMoveRecord &Record() const { return record; }
  CMatchReview &Review() { return review; }
  const CMatchReview &Review() const { return review; }
  const CMoveListPanel &List() const { return list; }
  CMoveListPanel &List() { return list; }

private:
  void SettlePromotion(const CChessBoard &present);

  CMoveRecord record;
  CPgnReader::SResult loaded;
  CMoveListPanel list;
  CMatchReview review;
};
