/*
 * Holds one loaded check sound and a flag, so Look reports check on every call but plays the sound
 * only once between NewTurn, Load or Release calls.
 */
#include "match/CCheckAnnouncer.h"

#include "app/ArtManifest.h"
#include "platform/CDirectAudio8.h"
#include "platform/CSound.h"
#include "rules/CheckRules.h"

CCheckAnnouncer::CCheckAnnouncer() = default;

CCheckAnnouncer::~CCheckAnnouncer() { Release(); }

void CCheckAnnouncer::Load(CDirectAudio8 *device) {
  // Release first drops any earlier sound and clears the flag.
  Release();
  audio = device;
  sound = std::make_unique<CSound>();
  sound->Load(art::kSoundKingInCheck.path);
  if (audio) audio->Attach(sound.get());
}

void CCheckAnnouncer::Release() {
  sound.reset();
  audio = nullptr;
  sounded = false;
}

bool CCheckAnnouncer::Look(const CChessBoard &board, Side side) {
  const bool inCheck = IsInCheck(board, side);
  if (inCheck && !sounded) {
    sounded = true;
    if (audio && sound) audio->Play(sound.get());
  }
  return inCheck;
}
