/*
 * Tests the audio layer through its public calls: each sound is loaded, attached to a
 * CDirectAudio8, then played, queried and stopped, and the log file and the CAudioRecorder's
 * counts are checked afterwards. The mixer tests run SDL's mixer, once on the dummy driver and
 * once on a driver name that cannot open. The recorder tests move time only through CTestClock, so
 * a sound ends exactly when Advance passes its length. A sound must be attached to a device before
 * it can be played, and it may outlive that device.
 */
#include "CTempFolder.h"
#include "CTestClock.h"
#include "TestFiles.h"
#include "platform/CAudioRecorder.h"
#include "platform/CDirectAudio8.h"
#include "platform/CSound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Every file is expected to load, even a missing or damaged one; whether it can be heard is
// checked separately with IsPlayable. The caller owns the returned sound.
std::unique_ptr<CSound> LoadedSound(CDirectAudio8 &audio, const char *file) {
  std::unique_ptr<CSound> sound(new CSound);
  EXPECT_TRUE(sound->Load(file));
  audio.Attach(sound.get());
  return sound;
}

// The real mixer, on SDL's dummy driver: sounds are taken and tracked as on a sound card, silently.
// Long sounds, so that nothing ends by itself while the test runs.
TEST(AudioMixer, SoundsOverlapStopAllSilencesThemAndMissingFilesPlayNothing) {
  CTempFolder folder;
  WriteWav("Click.wav", 8000);
  WriteWav("Drums.wav", 8000);
  // Starts like a wave file but holds nothing valid, so it loads yet is never playable.
  WriteBytes("Damaged.wav", {'R', 'I', 'F', 'F', 9, 9, 9, 9, 'W', 'A', 'V', 'E'});
  {
    // The second argument is the channel count, as the recorder test reads it back through
    // Channels(); 64 is far more than this test plays at once.
    CDirectAudio8 audio(nullptr, 64);
    auto click = LoadedSound(audio, "Click.wav");
    auto drums = LoadedSound(audio, "Drums.wav");
    auto missing = LoadedSound(audio, "Sounds/No Such.wav");
    auto damaged = LoadedSound(audio, "Damaged.wav");
    EXPECT_TRUE(click->IsPlayable());
    EXPECT_FALSE(missing->IsPlayable());
    EXPECT_FALSE(damaged->IsPlayable());

    EXPECT_FALSE(audio.IsPlaying(click.get()));
    EXPECT_TRUE(audio.Play(click.get()));
    // Playing a sound that is already playing succeeds, and the recorder test shows that both
    // plays are kept.
    EXPECT_TRUE(audio.Play(click.get()));
    EXPECT_TRUE(audio.Play(drums.get()));
    EXPECT_TRUE(audio.IsPlaying(click.get()));
    EXPECT_TRUE(audio.IsPlaying(drums.get()));
    // Play reports success for unplayable sounds too; they are simply never heard, as the next two
    // checks show.
    EXPECT_TRUE(audio.Play(missing.get()));
    EXPECT_TRUE(audio.Play(damaged.get()));
    EXPECT_FALSE(audio.IsPlaying(missing.get()));
    EXPECT_FALSE(audio.IsPlaying(damaged.get()));

    EXPECT_TRUE(audio.StopAll());
    EXPECT_FALSE(audio.IsPlaying(click.get()));
    EXPECT_FALSE(audio.IsPlaying(drums.get()));
    // A null sound is never playing, and playing one is ignored.
    EXPECT_FALSE(audio.IsPlaying(nullptr));
    audio.Play(nullptr);
  }
  // The device has been destroyed by now, so everything above must have left its log empty:
  // unplayable sounds are not errors.
  EXPECT_EQ(ReadTextFile("CDirectAudio8 Log.txt"), "");
}

TEST(AudioMixer, FallsBackToSilenceWhenNoSoundDeviceOpens) {
  CTempFolder folder;
  WriteWav("Click.wav", 8000);
  // The variable is saved and put back afterwards so that later tests in the same process get the
  // driver they started with.
  const char *old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    CDirectAudio8 audio(nullptr, 64);
    auto click = LoadedSound(audio, "Click.wav");
    audio.Play(click.get());
    // Even with no device open, a played sound still reports as playing.
    EXPECT_TRUE(audio.IsPlaying(click.get()));
  }
  if (old) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  // The failed device is logged; the game went on silently.
  EXPECT_EQ(ReadTextFile("CDirectAudio8 Log.txt"), "Direct Audio failed to initialize");
}

TEST(AudioRecorder, RecordsPlaysAndStopsAndEndsSoundsOnTheProgramClock) {
  CTempFolder folder;
  // The clock starts at tick 5000, which is why the first event below is stamped 5000.
  CTestClock clock(5000);
  CAudioRecorder recorder;
  WriteWav("Click.wav", 200);
  WriteWav("Wind.wav", 3000);
  CDirectAudio8 audio(nullptr, 64);
  // Once the device exists the recorder is open and sees the 64 channels it was given.
  EXPECT_TRUE(recorder.IsOpen());
  EXPECT_EQ(recorder.Channels(), 64);
  auto click = LoadedSound(audio, "Click.wav");
  auto wind = LoadedSound(audio, "Wind.wav");
  auto missing = LoadedSound(audio, "Missing.wav");

  EXPECT_FALSE(audio.IsPlaying(wind.get()));
  audio.Play(wind.get());
  clock.Advance(16);
  audio.Play(click.get());
  clock.Advance(16);
  audio.Play(click.get()); // the second click does not cut the first off
  audio.Play(missing.get());
  EXPECT_EQ(recorder.PlayCount("Click.wav"), 2);
  EXPECT_EQ(recorder.PlayCount("Wind.wav"), 1);
  EXPECT_EQ(recorder.PlayCount("Missing.wav"), 0);
  // The wind and both clicks overlap.
  EXPECT_EQ(recorder.PlayingCount(), 3);

  // The clicks started at 5016 and 5032 and last 200, so at 5222 the first has ended and the
  // second has not; the next 20 ticks reach 5242, past its end at 5232.
  clock.Advance(190); // the first click has ended, the second not yet
  EXPECT_EQ(recorder.PlayingCount(), 2);
  EXPECT_TRUE(audio.IsPlaying(click.get()));
  clock.Advance(20);
  EXPECT_FALSE(audio.IsPlaying(click.get()));
  EXPECT_TRUE(audio.IsPlaying(wind.get()));
  clock.Advance(3000);
  EXPECT_FALSE(audio.IsPlaying(wind.get())); // ended: a scene would start it again

  audio.Play(wind.get());
  audio.Play(click.get());
  audio.StopAll();
  EXPECT_EQ(recorder.PlayingCount(), 0);
  // StopAll is recorded once, as an event of its own.
  EXPECT_EQ(recorder.StopAllCount(), 1);
  // Wind, click, click, then wind, click and the stop: six events, with none for the missing file.
  ASSERT_EQ(recorder.Events().size(), 6u);
  EXPECT_EQ(recorder.Events()[0].file, "Wind.wav");
  EXPECT_EQ(recorder.Events()[0].tick, 5000u);
  EXPECT_EQ(recorder.Events()[5].kind, CAudioRecorder::EventKind::StoppedAll);
}

TEST(AudioRecorder, SoundsMayOutliveTheirDeviceAndBeReloaded) {
  CTempFolder folder;
  CTestClock clock;
  CAudioRecorder recorder;
  WriteWav("Click.wav", 100);
  std::unique_ptr<CSound> survivor;
  {
    CDirectAudio8 audio(nullptr, 64);
    survivor = LoadedSound(audio, "Click.wav");
    // The survivor is still playing when its device goes out of scope.
    audio.Play(survivor.get());
  }
  // Destroying the device lets go of its sounds: the survivor is no longer playable, and nothing
  // counts as playing.
  EXPECT_FALSE(survivor->IsPlayable());
  EXPECT_EQ(recorder.PlayingCount(), 0);
  survivor.reset();

  // Only two channels, so the third play at once below is dropped.
  CDirectAudio8 audio(nullptr, 2);
  auto sound = LoadedSound(audio, "Click.wav");
  sound->Load("Click.wav"); // loading again lets go of the old data; it must be attached again
  EXPECT_FALSE(sound->IsPlayable());
  audio.Attach(sound.get());
  EXPECT_TRUE(sound->IsPlayable());
  // Two channels: a third sound at once is not heard.
  audio.Play(sound.get());
  audio.Play(sound.get());
  audio.Play(sound.get());
  EXPECT_EQ(recorder.PlayingCount(), 2);
}

} // namespace
