#include "platform/CDirectAudio8.h"

#include "platform/CAudioOutput.h"
#include "platform/CLogFile.h"
#include "platform/CMixerOutput.h"
#include "platform/CSound.h"

#include <algorithm>

CDirectAudio8::CDirectAudio8(CDisplayWindow *, int channels) : log(new CLogFile("CDirectAudio8 Log.txt")) {
  performance = InstalledAudioOutput();
  // An output installed after this point does not reach this device.
  if (!performance) performance = ownOutput = new CMixerOutput;
  // A sound device that fails is logged even though the game plays on, silently.
  if (performance->Open(channels) != AudioOpened::Device) log->Write("Direct Audio failed to initialize");
}

CDirectAudio8::~CDirectAudio8() {
  performance->StopAll();
  // Each Detach removes the sound from attached, so the loop ends.
  while (!attached.empty())
    Detach(attached.back());
  performance->Close();
  delete ownOutput;
  delete log;
}

void CDirectAudio8::Attach(CSound *sound) {
  if (!sound) return;
  // Attaching a sound again, here or elsewhere, detaches it first, so it is listed once and loaded
  // anew.
  if (sound->performance) sound->performance->Detach(sound);
  sound->performance = this;
  attached.push_back(sound);
  sound->segment = performance->LoadSound(sound->file.c_str(), sound->data);
}

void CDirectAudio8::Detach(CSound *sound) {
  if (sound->segment) performance->FreeSound(sound->segment);
  sound->segment = nullptr;
  sound->performance = nullptr;
  attached.erase(std::remove(attached.begin(), attached.end(), sound), attached.end());
}

bool CDirectAudio8::Play(CSound *sound) {
  if (volume > 0 && sound && sound->performance == this && sound->segment) performance->Play(sound->segment);
  return true;
}

bool CDirectAudio8::StopAll() {
  performance->StopAll();
  return true;
}

bool CDirectAudio8::IsPlaying(CSound *sound) {
  return sound && sound->performance == this && sound->segment && performance->IsPlaying(sound->segment);
}

void CDirectAudio8::SetVolume(int newVolume) {
  volume = newVolume < 0 ? 0 : newVolume > kMaxVolume ? kMaxVolume : newVolume;
  performance->SetVolume(volume);
}
