// The record of a match to start or resume. A set-up panel or the Load Game panel makes one on the
// heap and hands it over in `currentMatchSettings`; the match screen that is switched to next takes
// it from there in its Load and deletes it when it is released. A start writes only the fields its
// kind of match reads.
#pragma once

#include "match/CMatchClock.h"

#include <cstdint>
#include <cstring>
#include <string>

class CMatchSettings {
public:
  static constexpr int kSaveNameSize = 128;
  static constexpr int kPlayer1NameSize = 34;
  static constexpr int kPlayer2NameSize = 32;

  uint8_t loadFromSave = 0;          // 1: resume the saved game `saveName`; 0: a new match
  char saveName[kSaveNameSize] = {}; // the saved game's name, zero-terminated; empty for a new match
  uint8_t isTournament = 0;          // 1: a tournament (screen 7); 0: Free Play or Two Player (screen 6)
  char player1Name[kPlayer1NameSize] = {};
  int32_t player1Skill = 0; // 0 human; 1-4 the computer as Initiate, Disciple, Champion, Grandmaster
  char player2Name[kPlayer2NameSize] = {};
  int32_t player2Skill = 0;
  int32_t arena = 0;       // 1 Mist Mountain, 2 Dungeon, 3 River Of Life; any other River Of Life
  int32_t ladderStage = 0; // the tournament stage a resumed save continues (its arena kind)
  STimeControl timeControl; // Free Play and Two Player: the clock chosen on the panel; none by default

  // The saved game's name, read no further than its field even when the field holds no zero.
  std::string SaveName() const { return std::string(saveName, ::strnlen(saveName, kSaveNameSize)); }

  // Copies `text` (null for none) into one of the name fields, cut to fit and always terminated.
  template <int N> static void CopyName(char (&field)[N], const char *text) {
    int i = 0;
    if (text)
      for (; i < N - 1 && text[i] != '\0'; ++i)
        field[i] = text[i];
    for (; i < N; ++i)
      field[i] = '\0';
  }
};

// The record in transit between a panel and the match screen it requests, or null. Owned by
// whoever holds it: the panel until the switch, then the match screen.
extern CMatchSettings *currentMatchSettings;

// Deletes the record in transit, if any, and clears the pointer.
void DeleteCurrentMatchSettings();
