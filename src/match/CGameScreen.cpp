#include "match/CGameScreen.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "app/CEngine.h"
#include "app/CSettingsKeeper.h"
#include "match/MatchPlayers.h"
#include "platform/CDirectAudio8.h"
#include "platform/CDirectGraphics8.h"
#include "platform/CFont.h"
#include "platform/CKeyboard.h"
#include "platform/CLogFile.h"
#include "platform/CSound.h"
#include "platform/Clock.h"
#include "platform/FreedMemory.h"
#include "players/CPlayer.h"
#include "record/CMoveRecord.h"
#include "rules/CChessBoard.h"
#include "rules/CPiece.h"
#include "rules/CheckRules.h"
#include "saves/CSavedGame.h"
#include "scene/CArena.h"

namespace {

// The strip along the bottom of the display (left, top, right, bottom); the message line is
// CMessageLine's. The promotion prompt is wider than the display in the game's font: it takes two
// lines over the box and buttons. A side without a legal move is named on the line just above the
// message, which goes on with "has no legal move": on one line it would run into the save-name box,
// or, higher up, into the Dungeon's board, which reaches down to about y 550.
constexpr RECT kPromptLineRects[2] = {{25, 498, 775, 528}, {25, 526, 775, 558}};
constexpr RECT kSaveNameBox{350, 560, 477, 591};
constexpr RECT kSaveNameText{353, 563, 474, 588};
constexpr RECT kSaveButton{500, 560, 627, 591};
constexpr RECT kLeaveButton{652, 560, 779, 591};

const uint32_t kYellow = D3DCOLOR_ARGB(255, 255, 255, 0);

// The digit keys of the promotion choice, highest precedence first: "4" a knight, "3" a bishop,
// "2" a rook, "1" a queen.
struct PromotionKey {
  int code;
  PieceKind kind;
};
constexpr PromotionKey kPromotionKeys[] = {{5, Knight}, {4, Bishop}, {3, Rook}, {2, Queen}};

} // namespace

uint8_t CGameScreen::turnBannerPending = 1;

void CGameScreen::ResetProgramWideTurnBannerForTests() { turnBannerPending = 1; }

CGameScreen::CGameScreen(CEngine *owner) : engine(owner) {
  ClearWidgets();
  if (engine && engine->settings) soundNoticesSeen = engine->settings->MuteToggles();
}

CGameScreen::~CGameScreen() {
  if (engine) engine->Unregister(this);
  EndMatch();
}

void CGameScreen::Show() {
  SetRect(0, 0, 800, 600);
  if (engine) engine->Register(this);
  if (audio) audio->StopAll();
  Activate();
  layer = kGameLayer;
}

void CGameScreen::StartMatch(std::unique_ptr<CPlayer> white, std::unique_ptr<CPlayer> black,
                             std::unique_ptr<CArena> scene, uint8_t tournament, int32_t kind, bool whiteNear,
                             const STimeControl &control) {
  EndMatch();
  Show();
  player1 = std::move(white);
  player2 = std::move(black);
  arena = std::move(scene);
  board = std::make_unique<CChessBoard>();
  board->SetUpStartingPosition(whiteNear);
  turn = 0;
  leaveRequested = 0;
  isTournament = tournament;
  arenaKind = kind;
  helps.Start(isTournament == 0);
  endings.Start(control, isTournament != 0);
  CreateWidgets();
  BeginShowing();
  recorder.Begin(graphics, true, *board, White);
}

bool CGameScreen::LoadSavedGame(const std::string &name, std::string *reason) {
  // Nothing is set up for a file that will not load.
  CSavedGame game;
  if (!CSavedGame::Load(name, game, reason)) return false;

  EndMatch();
  Show();
  board = std::make_unique<CChessBoard>();
  game.PlaceOnto(*board); // every piece at rest, no marks, no pawn open to capture in passing
  leaveRequested = 0;
  player1 = CreateMatchPlayer(White, game.whiteName, game.whiteType);
  player2 = CreateMatchPlayer(Black, game.blackName, game.blackType);
  // A resumed computer searches from its first move.
  player1->openingPending = 0;
  player2->openingPending = 0;
  isTournament = game.isTournament;
  arenaKind = game.arenaKind;
  arena = CreateArena(arenaKind);
  arena->Load(graphics, audio);
  turn = game.turn;
  helps.Start(isTournament == 0);
  endings.Start(STimeControl(), isTournament != 0);
  CreateWidgets();
  BeginShowing();
  recorder.Begin(graphics, false, *board, turn == 0 ? White : Black);
  ResumeRecord(name, game.ToBytes());
  endings.CreateButtons(graphics, audio); // where they stand depends on the record's clock
  keys.CreateStops(*this, endings, helps, saveNameBox, saveButton, leaveButton);
  return true;
}

void CGameScreen::BeginShowing() {
  view.Begin(*board, *player1, *player2);
  keys.Begin();
  check.Load(audio);
}

const CPlayer *CGameScreen::Mover() const {
  return turn == 0 ? player1.get() : turn == 1 ? player2.get() : nullptr;
}

void CGameScreen::CreateWidgets() {
  keys.Clear(); // its stops go with the widgets
  ClearWidgets();
  saveNameBox = nullptr;
  saveButton = nullptr;
  leaveButton = nullptr;
  if (!graphics) return;
  const auto sprite = [this](const art::ArtFile &file) { return CreateArtSprite(graphics, file); };
  const auto click = [this]() {
    CSound *sound = new CSound;
    sound->Load(art::kSoundClick.path);
    if (audio) audio->Attach(sound);
    return sound;
  };

  saveNameBox = new CInputBox(kSaveNameBox.left, kSaveNameBox.top, kSaveNameBox.right, kSaveNameBox.bottom,
                              kSaveNameText.left, kSaveNameText.top, kSaveNameText.right,
                              kSaveNameText.bottom, sprite(art::kInputBox), kInitialSaveName);
  AddInputBox(saveNameBox);
  saveButton = new CToggleButton(kSaveButton.left, kSaveButton.top, kSaveButton.right, kSaveButton.bottom,
                                 sprite(art::kButtonSave), sprite(art::kButtonSavePushed), click());
  AddToggleButton(saveButton);
  leaveButton = new CButton(kLeaveButton.left, kLeaveButton.top, kLeaveButton.right, kLeaveButton.bottom,
                            sprite(art::kButtonLeave), sprite(art::kButtonLeavePushed), click());
  AddButton(leaveButton);
  helps.CreateButtons(graphics, audio);

  endings.CreateButtons(graphics, audio);
  keys.CreateStops(*this, endings, helps, saveNameBox, saveButton, leaveButton);
}

bool CGameScreen::Update() {
  message.Forget();
  promptShown = false;
  if (!active || !board || !arena || !player1 || !player2) return true;

  if (engine && engine->settings)
    if (const char *sound = engine->settings->NewSoundNotice(soundNoticesSeen)) message.ShowNotice(sound);
  arena->SetMarks(recorder.MarksToDraw(view.Marks(*board, Mover())));
  arena->Draw(graphics, audio, mouse, keyboard, &recorder.BoardToDraw(*board));
  recorder.DrawList(*board);
  DispatchWidgetInput();
  DrawWidgets();
  if (keyboard) keyboard->Read();
  view.FollowTurnKey(keyboard, *board, player1->movePending != 0 || player2->movePending != 0);
  recorder.Follow(keyboard, mouse, *board);
  const bool ended = endings.Update(*this);
  if (!ended) helps.Update(*this);
  keys.Update(*this);
  if (ended) {
    // Resigned, agreed or on time: the board stays, and only Save and Leave work.
    message.Draw(Font(), recorder.Reviewing() ? recorder.ReviewMessage() : endings.Message(std::string()));
    LookAtSaveAndLeave();
    return true;
  }

  if (PromotionPending()) {
    RunPromotionChoice();
    return true;
  }

  if (turn == 0 || turn == 1) {
    const Side side = turn == 0 ? White : Black;
    CPlayer &mover = turn == 0 ? *player1 : *player2;
    const CPlayer &opponent = turn == 0 ? *player2 : *player1;

    if (HasNoEscape(*board, side)) {
      message.Draw(Font(), recorder.Reviewing() ? recorder.ReviewMessage()
                                                : std::string(opponent.name) + kWinsSuffix);
      LookAtSaveAndLeave(); // a won match can still be saved: its record carries the result
      return true;
    }

    // A side in check and not beaten hears it once; the turn message says so.
    const bool inCheck = check.Look(*board, side);
    const std::string standing = endings.Message(std::string()); // a question or an offer
    if (recorder.Reviewing()) {
      message.Draw(Font(), recorder.ReviewMessage()); // which move is shown, and the way back
    } else if (!standing.empty()) {
      message.Draw(Font(), standing);
    } else if (mover.movePending == 0 && !HasLegalMove(*board, side)) {
      // A side that cannot move but is not beaten: the match stands still until someone leaves.
      // The name above, the rest below without its leading space.
      message.DrawTwoLines(Font(), mover.name, kNoLegalMoveSuffix + 1,
                           std::string(mover.name) + kNoLegalMoveSuffix);
    } else if (helps.HintThinking()) {
      message.Draw(Font(), CMatchHelps::kThinkingOfAHint);
    } else {
      message.Draw(Font(), std::string(mover.name) + kTurnSuffix + (inCheck ? kCheckSuffix : ""));
    }
    if (turnBannerPending == 1) {
      turnBannerPending = 0;
      return true;
    }
    // While an earlier position is on show no person moves; the computer plays on from the match's.
    const bool mayMove = !recorder.Reviewing() || mover.playerType != Human;
    if (mouse && mayMove && mover.GetMove(*board, *mouse)) {
      view.lastMove.Set(mover.moveFromRow, mover.moveFromCol, mover.moveToRow, mover.moveToCol);
      recorder.NoteMove(*board, side, mover.moveFromRow, mover.moveFromCol, mover.moveToRow, mover.moveToCol);
      endings.MoveCompleted(*this, turn);
      check.NewTurn();
      turn = turn == 0 ? 1 : 0;
      turnBannerPending = 1;
      return true;
    }
    endings.AfterAsk(*this); // a move chosen stops its clock; a flag may have fallen meanwhile
  }

  LookAtSaveAndLeave();
  return true;
}

void CGameScreen::LookAtSaveAndLeave() {
  if (saveButton && saveButton->pressed) {
    SaveAndTell();
    saveButton->pressed = 0;
  }
  if (leaveButton && leaveButton->pressed) Leave();
}

bool CGameScreen::SaveGame(std::string *reason, std::string *recordReason) {
  if (!board || !player1 || !player2 || !saveNameBox) {
    if (reason) *reason = "no match is being played";
    return false;
  }
  const CSavedGame game = CSavedGame::FromMatch(*board, *player1, *player2, isTournament, arenaKind, turn);
  if (!game.Save(saveNameBox->text, reason)) return false;
  SPgnTags tags =
      CMatchRecorder::TagsFor(*player1, *player2, isTournament, arenaKind, CMatchRecorder::Today());
  endings.AddTo(tags); // the result of a match resigned, agreed or lost on time, and the clocks
  std::string why;
  if (!recorder.SaveBeside(saveNameBox->text, tags, game.ToBytes(), &why) && recordReason)
    *recordReason = why;
  return true;
}

void CGameScreen::ResumeRecord(const std::string &name, const std::vector<uint8_t> &savedBytes) {
  std::string why;
  const Side side = turn == 0 ? White : Black;
  if (!recorder.LoadBeside(name, savedBytes, *board, side, &why)) {
    if (graphics && graphics->Log())
      graphics->Log()->Write(("The move record of " + name + " is not used: " + why + ".\n").c_str());
    return;
  }
  const CMoveRecord &record = recorder.Record();
  // The clocks and the ending, as the record carries them.
  endings.StartFromRecord(true, recorder.Loaded().tags, recorder.Loaded().moveComments, record.Size(),
                          record.StartSide(), turn, HasNoEscape(*board, side), isTournament != 0);
  // Take back reaches back across the load: the history gets the record's earlier positions (as
  // many as it keeps), with their clocks, and the board marks the last move as it did before the save.
  for (CPositionSnapshot earlier : recorder.EarlierPositions(CMatchHistory::kMaxPositions - 1)) {
    earlier.clocks = endings.ClocksAfter(earlier.recordLength, record.StartSide());
    earlier.clocksKnown = true;
    helps.Remember(earlier);
  }
  if (!record.Empty()) view.lastMove = recorder.PositionAfter(record.Size()).lastMove;
}

void CGameScreen::SaveAndTell() {
  std::string reason, recordReason;
  const bool saved = SaveGame(&reason, &recordReason);
  if (saved && recordReason.empty()) {
    ShowNotice(std::string("Saved as ") + saveNameBox->text + ".");
    return;
  }
  // Whatever went wrong is told, and logged for whoever looks into it.
  const std::string told =
      saved ? std::string("Saved as ") + saveNameBox->text + ", but not its moves: " + recordReason + "."
            : "Could not save: " + reason + ".";
  ShowNotice(told);
  if (graphics && graphics->Log()) graphics->Log()->Write((told + "\n").c_str());
}

CPositionSnapshot CGameScreen::CapturePosition() const {
  if (!board) return CPositionSnapshot();
  CPositionSnapshot position = CPositionSnapshot::Capture(*board, turn);
  position.lastMove = view.lastMove;
  position.recordLength = static_cast<uint32_t>(recorder.Record().Size());
  position.clocks = endings.ClockSnapshot();
  position.clocksKnown = true;
  return position;
}

void CGameScreen::RestorePosition(const CPositionSnapshot &position) {
  if (!board || !player1 || !player2) return;
  position.PlaceOnto(*board);
  turn = position.turn;
  view.lastMove = position.lastMove;
  recorder.TrimTo(position.recordLength);
  endings.RestoreClocks(position.clocksKnown
                            ? position.clocks
                            : endings.ClocksAfter(position.recordLength, recorder.Record().StartSide()),
                        position.recordLength);
  check.NewTurn();
  player1->ForgetMove();
  player2->ForgetMove();
  turnBannerPending = 1;
}

const char *CGameScreen::GetWinnerName() {
  if (!board || !player1 || !player2) return nullptr;
  if (endings.Over()) {
    const int side = endings.WinnerSide();
    return side == 0 ? player1->name : side == 1 ? player2->name : nullptr;
  }
  if (HasNoEscape(*board, White)) return player2->name;
  if (HasNoEscape(*board, Black)) return player1->name;
  return nullptr;
}

bool CGameScreen::FindWaitingPawn(int32_t &row, int32_t &column, const CPlayer *&owner) const {
  // A pawn of direction 0 waits on row 0, one of direction 1 on row 7; its owner is the player of
  // that pawn direction, White's player looked at first.
  struct LastRow {
    int32_t row;
    uint8_t direction;
  };
  for (const LastRow last : {LastRow{0, kTowardRow0}, LastRow{kBoardSize - 1, kTowardRow7}}) {
    for (int32_t c = 0; c < kBoardSize; ++c) {
      const CPiece *piece = board->PieceAt(last.row, c);
      if (!piece || piece->kind != Pawn || piece->direction != last.direction) continue;
      const CPlayer *found = player1->pawnDirection == last.direction   ? player1.get()
                             : player2->pawnDirection == last.direction ? player2.get()
                                                                        : nullptr;
      if (!found) continue;
      row = last.row;
      column = c;
      owner = found;
      return true;
    }
  }
  return false;
}

bool CGameScreen::PromotionPending() {
  if (!board || !player1 || !player2) return false;
  int32_t row = kNoSquare, column = kNoSquare;
  const CPlayer *owner = nullptr;
  if (!FindWaitingPawn(row, column, owner)) return false;
  if (owner->playerType == Human) return true;
  ReplacePawn(row, column, Queen);
  return false;
}

void CGameScreen::RunPromotionChoice() {
  DrawPrompt();
  if (!keyboard) return;
  keyboard->Read();
  for (const PromotionKey &key : kPromotionKeys) {
    if (!keyboard->IsKeyDown(key.code)) continue;
    int32_t row = kNoSquare, column = kNoSquare;
    const CPlayer *owner = nullptr;
    if (FindWaitingPawn(row, column, owner)) ReplacePawn(row, column, key.kind);
    return;
  }
}

void CGameScreen::ReplacePawn(int32_t row, int32_t column, int32_t kind) {
  const CPiece *pawn = board->PieceAt(row, column);
  if (!pawn) return;
  std::unique_ptr<CPiece> piece = CreatePiece(static_cast<PieceKind>(kind));
  piece->side = pawn->side;
  piece->direction = pawn->direction;
  piece->row = row;
  piece->column = column;
  board->ClearSquare(row, column);
  board->PlacePiece(row, column, piece.release()); // at rest on its square
}

void CGameScreen::DrawYellow(const char *text, const RECT &where) {
  if (CFont *font = Font()) {
    RECT rect = where;
    font->DrawTextA(text, -1, &rect, 0, kYellow);
  }
}

void CGameScreen::DrawPrompt() {
  promptShown = true;
  // Split after "...": the request on the first line, the choices on the second.
  static const std::string prompt = kPromotionPrompt;
  static const size_t split = [] {
    const size_t dots = prompt.find("...");
    return dots == std::string::npos ? prompt.size() : dots + 3;
  }();
  static const std::string lines[2] = {prompt.substr(0, split), prompt.substr(split)};
  for (int i = 0; i < 2; ++i)
    DrawYellow(lines[i].c_str(), kPromptLineRects[i]);
}

void CGameScreen::Leave() {
  if (leaveRequested) return; // the host has been told already
  Sleep(kLeavePauseMs);
  if (audio) audio->StopAll();
  leaveRequested = 1;
}

void CGameScreen::EndMatch() {
  player1.reset();
  player2.reset();
  board.reset();
  if (arena) arena->Release();
  arena.reset();
  ClearWidgets();
  saveNameBox = nullptr;
  saveButton = nullptr;
  leaveButton = nullptr;
  helps.End();
  endings.End();
  recorder.End();
  keys.End();
  turn = 0;
  leaveRequested = 1;
  isTournament = 0;
  arenaKind = 0;
  message.Clear();
  view.lastMove.Clear();
  check.Release();
  // The scene's pictures and the computers' searches took tens of megabytes, now freed.
  ReturnFreedMemory();
}
