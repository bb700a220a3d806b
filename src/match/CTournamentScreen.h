// The screen that runs a tournament (screen 7): the human plays the record's computer opponent on
// the three boards in turn, one stage each, Mist Mountain, then Dungeon, then River Of Life. A stage
// is won when the player leaves it with the human's name as the winner's; losing it, or leaving it
// before anyone has won, ends the tournament. After the third stage won the victory picture is
// shown, after any stage lost the defeat picture, each with its message and one play of its sound
// for a little over five seconds; then the screen asks for the main menu back. A stage that stands
// still (the side to move has pieces but no legal move, which no move can ever change) says so in
// the message line and is played again from its start a few seconds later; leaving it is a defeat
// as ever.
//
//   stage 0   idle: nothing happens
//   stage 1-3 the stage being played; its game screen is made in the stage's first frame, so the
//             next stage starts in the frame after the previous one was left
//   stage 7   the victory picture      stage 8   the defeat picture
//
// The record in `currentMatchSettings` stays alive through all three stages (each stage makes its
// players from it again, with sides drawn anew) and is deleted when the screen is released. A
// resumed tournament save continues as the stage of its board; a save with a board kind that is no
// stage is played on River Of Life as stage 3. A save that cannot be resumed asks for the menu at
// once.
#pragma once

#include "app/CManagedScreen.h"
#include "players/CPlayer.h"

#include <cstdint>
#include <memory>

class CEngine;
class CGameScreen;
class CSound;
class CSprite;

class CTournamentScreen : public CManagedScreen {
public:
  static constexpr int32_t kIdle = 0;
  static constexpr int32_t kVictory = 7;
  static constexpr int32_t kDefeat = 8;
  static constexpr uint32_t kEndingMs = 5000;
  static constexpr const char *kVictoryText = "You are VICTOURIOUS! ";
  static constexpr const char *kDefeatText = "You are DEFEATED! ";
  static constexpr uint32_t kStandStillMs = 3000;
  static constexpr const char *kStandStillText = "The stage stands still: it starts again.";

  explicit CTournamentScreen(CEngine *engine);
  ~CTournamentScreen() override;

  bool Load() override;
  // One frame of the stage, the stage change, or the ending picture. Always true.
  bool Update() override;
  // Ends a stage still running, deletes the record and the pictures and sounds. Safe to call again.
  bool Release() override;

  // When the victory or defeat picture being shown ends (tick count); 0 while none is shown.
  // Program-wide, as is every timer of the game.
  static uint32_t victoryEnd;
  static uint32_t defeatEnd;
  // Puts both back to their state at program start, for tests that play many "program runs".
  static void ResetProgramWideEndingTimersForTests();

  CEngine *engine;
  std::unique_ptr<CGameScreen> gameScreen; // the stage being played, or null between stages
  int32_t stage = kIdle;
  char humanName[CPlayer::kNameSize] = {};
  uint8_t finished = 0;       // 1 once the ending picture has been shown for its time
  uint32_t standStillEnd = 0; // when a stage standing still starts again (tick count); 0 while not
  std::unique_ptr<CSprite> winnerPicture;
  std::unique_ptr<CSprite> loserPicture;
  std::unique_ptr<CSound> winSound;
  std::unique_ptr<CSound> loseSound;

private:
  // Starts the stage's match, or settles the stage once the game screen has been left.
  void RunStage();
  // Tells the player a stage stands still, and ends its game screen (so the stage starts again)
  // kStandStillMs later.
  void RestartAStageThatStandsStill();
  // Shows the picture and message until `end` has passed (playing the sound when it starts).
  void ShowEnding(uint32_t &end, CSprite *picture, CSound *sound, const char *text);
  // Unregisters, ends and destroys the game screen, if there is one.
  void EndGameScreen();
};
