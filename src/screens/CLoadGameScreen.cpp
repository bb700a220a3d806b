#include "screens/CLoadGameScreen.h"

#include "app/ArtManifest.h"
#include "app/ArtSprite.h"
#include "app/ScreenLayout.h"
#include "match/CMatchSettings.h"
#include "platform/WritableFolder.h"
#include "saves/CSavedGame.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The saves list: the whole control, the text column its rows are drawn in, and the row height
// (four rows show at a time).
struct SIndexBoxLayout {
  SRect box;
  SRect list;
  int32_t rowHeight;
  const art::ArtFile *background;
  const art::ArtFile *arrow;
  const art::ArtFile *arrowPushed;
};
constexpr SIndexBoxLayout kSavesList{
    {32, 39, 287, 231}, // the whole control
    {63, 70, 256, 200}, // the text column
    31,                 // row height
    &art::kIndexBox,
    &art::kIndexBoxButton,
    &art::kIndexBoxButtonPushed,
};

constexpr SButtonLayout kPlay{{350, 200, 477, 231}, &art::kButtonPlay, &art::kButtonPlayPushed};

// Whether anything at all stands in Saves/ under the name (to tell a save that is gone from one that
// is damaged), in the writable folder where the saves are. Only ever asked about a valid save name.
bool SaveFileExists(const char *name) {
  std::error_code error;
  return std::filesystem::exists(WritablePath(CSavedGame::kSavesFolder) + "/" + name, error);
}

} // namespace

CLoadGameScreen::~CLoadGameScreen() { CLoadGameScreen::Release(); }

void CLoadGameScreen::BuildWidgets() {
  message.clear();
  refusedItem = nullptr;
  if (!graphics) return;

  // The scroll sound and the select sound are two sounds of their own, as the Play click is.
  const SIndexBoxLayout &l = kSavesList;
  savesList = new CIndexBox(
      l.box.left, l.box.top, l.box.right, l.box.bottom, l.list.left, l.list.top, l.list.right, l.list.bottom,
      l.rowHeight, CreateArtSprite(graphics, *l.background), CreateArtSprite(graphics, *l.arrow),
      CreateArtSprite(graphics, *l.arrowPushed), CreateAttachedSound(audio, art::kSoundClick),
      CreateAttachedSound(audio, art::kSoundClick));
  AddIndexBox(savesList);
  // Oldest first: each entry goes on top of the ones before it, so the newest save is on top.
  for (const std::string &name : CSavedGame::ReadSavesList())
    savesList->AddItem(nullptr, nullptr, name.c_str());

  playButton = AddButtonFrom(*this, kPlay);
  keyFocus.AddList(savesList, playButton);
  keyFocus.AddButton(playButton);
}

bool CLoadGameScreen::Update() {
  if (!active) return true;
  DrawBackground();
  DispatchWidgetInput();
  DispatchKeys();
  DrawWidgets();
  DrawFocus();

  // A refusal is about one entry: choosing another one clears it.
  if (refusedItem && (!savesList || savesList->GetSelectedItem() != refusedItem)) {
    message.clear();
    refusedItem = nullptr;
  }
  if (playButton && playButton->pressed) {
    playButton->pressed = 0;
    CIndexBoxItem *item = savesList ? savesList->GetSelectedItem() : nullptr;
    if (item) Play(*item);
  }
  if (!message.empty()) {
    const SLabel line{message.c_str(), kMessageRect};
    DrawLabels(&line, 1);
  }
  return true;
}

void CLoadGameScreen::Play(CIndexBoxItem &item) {
  CSavedGame game;
  std::string reason;
  if (!CSavedGame::Load(item.name, game, &reason)) {
    message = SaveFileExists(item.name) ? kCannotLoadMessage : kMissingMessage;
    refusedItem = &item;
    return;
  }
  message.clear();
  refusedItem = nullptr;

  DeleteCurrentMatchSettings();
  CMatchSettings *settings = new CMatchSettings;
  CMatchSettings::CopyName(settings->player1Name, game.whiteName);
  settings->player1Skill = game.whiteType;
  CMatchSettings::CopyName(settings->player2Name, game.blackName);
  settings->player2Skill = game.blackType;
  settings->loadFromSave = 1;
  CMatchSettings::CopyName(settings->saveName, item.name);
  settings->isTournament = game.isTournament;
  settings->ladderStage = game.arenaKind;
  currentMatchSettings = settings;
  next = game.isTournament == 1 ? screen_id::kTournamentMatch : screen_id::kMatch;
}

bool CLoadGameScreen::Release() {
  CPanelScreen::Release();
  savesList = nullptr;
  playButton = nullptr;
  message.clear();
  refusedItem = nullptr;
  return true;
}
