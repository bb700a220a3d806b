/*
 * Records sounds instead of playing them, behind the audio output interface. LoadSound decodes
 * each WAV only to refuse bad data and to measure its length. Play, StopAll and SetVolume append
 * events, and Play also keeps a list of playing instances. Each query first drops the instances
 * whose length has passed on GetTickCount. Making a recorder installs it as the output, and the
 * sounds it loaded are deleted with it.
 */
#include "platform/CAudioRecorder.h"

#include "platform/Clock.h"

#include <SDL.h>

#include <algorithm>

CAudioRecorder::CAudioRecorder() { SetAudioOutput(this); }

CAudioRecorder::~CAudioRecorder() {
  // Uninstalls only if no other output was installed since, so a newer recorder stays in place.
  if (InstalledAudioOutput() == this) SetAudioOutput(nullptr);
  for (SSound *sound : sounds)
    delete sound;
}

AudioOpened CAudioRecorder::Open(int channelCount) {
  open = true;
  channels = channelCount;
  return AudioOpened::Device;
}

void CAudioRecorder::Close() {
  playing.clear();
  open = false;
}

void *CAudioRecorder::LoadSound(const char *file, const std::vector<uint8_t> &wav) {
  // Empty bytes are refused before SDL sees them.
  if (wav.empty()) return nullptr;
  // The WAV is decoded for real, so that a damaged file is refused here as the mixer would refuse it.
  SDL_RWops *stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!stream) return nullptr;
  SDL_AudioSpec wavFormat;
  Uint8 *samples = nullptr;
  Uint32 length = 0;
  // A freesrc of 1 makes SDL close the stream whether or not the decode succeeds; only the format
  // and byte length are kept, so the samples are freed at once.
  if (!SDL_LoadWAV_RW(stream, 1, &wavFormat, &samples, &length)) return nullptr;
  SDL_FreeWAV(samples);
  // For example, 44100 Hz stereo 16-bit gives 176400 bytes a second, so 88200 bytes of samples
  // make 500 ms. A format with no bytes per second gets length 0, which ends the sound at the next
  // check.
  uint64_t bytesPerSecond =
      static_cast<uint64_t>(wavFormat.freq) * wavFormat.channels * (SDL_AUDIO_BITSIZE(wavFormat.format) / 8);
  uint32_t lengthMs = bytesPerSecond ? static_cast<uint32_t>(length * 1000ull / bytesPerSecond) : 0;
  SSound *sound = new SSound{file ? file : "", lengthMs};
  sounds.push_back(sound);
  return sound;
}

// Any instances of the sound are removed first. A handle this recorder never made, null included,
// removes nothing and deletes nothing.
void CAudioRecorder::FreeSound(void *handle) {
  SSound *sound = static_cast<SSound *>(handle);
  playing.erase(std::remove_if(playing.begin(), playing.end(),
                               [sound](const SInstance &instance) { return instance.sound == sound; }),
                playing.end());
  auto found = std::find(sounds.begin(), sounds.end(), sound);
  if (found != sounds.end()) {
    delete *found;
    sounds.erase(found);
  }
}

void CAudioRecorder::DropEnded() {
  // The unsigned subtraction stays right across a wrap of the tick counter.
  uint32_t now = GetTickCount();
  playing.erase(
      std::remove_if(playing.begin(), playing.end(),
                     [now](const SInstance &instance) { return now - instance.start >= instance.lengthMs; }),
      playing.end());
}

void CAudioRecorder::Play(void *handle) {
  SSound *sound = static_cast<SSound *>(handle);
  // Before Open, or after Close, nothing is recorded.
  if (!open || !sound) return;
  DropEnded();
  // As many sounds at once as the output has channels; one more is not heard.
  if (static_cast<int>(playing.size()) >= channels) return;
  uint32_t now = GetTickCount();
  // A Play refused for want of channels leaves no event, so PlayCount counts only sounds that were
  // heard.
  events.push_back({EventKind::Played, sound->file, now, volume});
  playing.push_back({sound, now, sound->lengthMs});
}

void CAudioRecorder::StopAll() {
  events.push_back({EventKind::StoppedAll, std::string(), GetTickCount(), volume});
  playing.clear();
}

bool CAudioRecorder::IsPlaying(void *handle) {
  DropEnded();
  return std::any_of(playing.begin(), playing.end(),
                     [handle](const SInstance &instance) { return instance.sound == handle; });
}

void CAudioRecorder::SetVolume(int newVolume) {
  // The value is clamped as the mixer would clamp it, for example 200 becomes 128 and -5 becomes
  // 0.
  volume = newVolume < 0 ? 0 : newVolume > kMaxVolume ? kMaxVolume : newVolume;
  events.push_back({EventKind::VolumeSet, std::string(), GetTickCount(), volume});
}

int CAudioRecorder::PlayCount(const std::string &file) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&file](const Event &event) {
    return event.kind == EventKind::Played && event.file == file;
  }));
}

int CAudioRecorder::StopAllCount() const {
  return static_cast<int>(std::count_if(
      events.begin(), events.end(), [](const Event &event) { return event.kind == EventKind::StoppedAll; }));
}

// Counts after ended instances are dropped, so the answer follows the current clock.
int CAudioRecorder::PlayingCount() {
  DropEnded();
  return static_cast<int>(playing.size());
}

bool CAudioRecorder::IsFilePlaying(const std::string &file) {
  DropEnded();
  return std::any_of(playing.begin(), playing.end(),
                     [&file](const SInstance &instance) { return instance.sound->file == file; });
}
