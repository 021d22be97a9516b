/*
 * Checks the audio service: its music runs on across scene loads, a second copy removes itself,
 * effects respect a busy channel, and the stored switches are obeyed. Splash builds the service
 * with its five sources, while MainMenu has none, so loading it shows what survives. The switches
 * are static and outlive a world; a test that needs a stored value therefore writes it to the
 * prefs before loading Splash. Playing times are compared over single frames to tell a source that
 * runs on from one that was restarted. The last test covers AudioPlayer, which works without the
 * service.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/AudioPlayer.h"
#include "shell/PlaySound.h"
#include "support/AudioTestUtil.h"

namespace {

// A source that plays on moves by this much per frame, about 0.0167 s. The time checks rely on it
// with a tolerance of 0.0001 s.
constexpr double kFrame = 1.0 / 60.0;

// The length is passed on as a sample count: 2 s becomes 96000 samples at 48000 per second.
mh::AudioClipPtr Tone(double hz, float seconds) {
  return mhtest::SineClip(hz, 48000, static_cast<int>(48000 * seconds), 0.3f);
}

mh::AudioSource* AddSource(mh::GameObject* obj) {
  auto* s = obj->AddComponent<mh::AudioSource>();
  // With this off, a source that is heard in a test was started by a call and not by its own
  // creation.
  s->playOnAwake = false;
  return s;
}

// The scene that holds the service: its music source and the four effect sources.
void BuildServiceScene(mh::World& world) {
  auto* obj = world.CreateObject("PlaySound");
  // The music source sits on the service's own object and the effect sources on its children, so
  // destroying that one object removes all five.
  auto* music = AddSource(obj);
  music->loop = true;
  auto* service = obj->AddComponent<mh::PlaySound>();
  service->gamePlayMusic = Tone(220, 2);
  service->clickSource = AddSource(world.CreateObject("click", &obj->transform));
  service->source1 = AddSource(world.CreateObject("source1", &obj->transform));
  service->source2 = AddSource(world.CreateObject("source2", &obj->transform));
  service->source3 = AddSource(world.CreateObject("source3", &obj->transform));
}

// Gives each test an empty prefs store in memory. The world is a member, so it is destroyed after
// the destructor body has already taken the store away; whatever scenes do on their way out runs
// without it.
struct PlaySoundFixture : ::testing::Test {
  PlaySoundFixture() {
    mh::PlayerPrefs::SetStore(std::make_unique<mh::MemoryPrefs>());
    world.scenes().Register("Splash", BuildServiceScene);
    world.scenes().Register("MainMenu", [](mh::World& w) { w.CreateObject("hub"); });
  }
  ~PlaySoundFixture() override { mh::PlayerPrefs::SetStore(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  mh::World world;
};

TEST_F(PlaySoundFixture, AFreshInstallPlaysTheMusicAtOnceAndItRunsOnAcrossLoads) {
  world.scenes().LoadSceneNow("Splash");
  auto* service = mh::PlaySound::Instance();
  ASSERT_TRUE(service);
  EXPECT_FALSE(mh::PlaySound::isStopTheMusic || mh::PlaySound::isStopTheVolume || mh::PlaySound::isStopTheVibration);
  EXPECT_TRUE(service->musicSource()->isPlaying());
  // Thirty frames put the music at about 0.5 s. One frame after the load it should stand near
  // 0.517 s, while a restart would show about 0.017 s.
  Frames(30);
  float before = service->musicSource()->time();
  world.scenes().LoadSceneNow("MainMenu");
  EXPECT_EQ(mh::PlaySound::Instance(), service);
  Frames(1);
  EXPECT_NEAR(service->musicSource()->time(), before + kFrame, 1e-4) << "not restarted by the load";
}

TEST_F(PlaySoundFixture, ASecondServiceRemovesItselfWithoutASound) {
  world.scenes().LoadSceneNow("Splash");
  auto* service = mh::PlaySound::Instance();
  Frames(10);
  float before = service->musicSource()->time();
  world.scenes().LoadSceneNow("Splash");
  EXPECT_EQ(mh::PlaySound::Instance(), service);
  EXPECT_EQ(world.FindObjectsOfType<mh::PlaySound>().size(), 1u);
  Frames(1);
  // The second Splash adds one music source and four effect sources. Five instead of ten after one
  // frame means that the copy is gone with its children.
  EXPECT_EQ(world.FindObjectsOfType<mh::AudioSource>().size(), 5u) << "the copy took its sources with it";
  EXPECT_EQ(world.System<mh::AudioMixer>().activeSources(), 1) << "only the first service's music";
  EXPECT_NEAR(service->musicSource()->time(), before + kFrame, 1e-4);
}

// The last argument of PlaySfx is the override. Without it a playing channel keeps its clip and
// position; with it the new clip takes over from the start.
TEST_F(PlaySoundFixture, AnEffectOnABusyChannelStartsOnlyWithOverride) {
  world.scenes().LoadSceneNow("Splash");
  auto* service = mh::PlaySound::Instance();
  auto first = Tone(500, 1), second = Tone(900, 1);
  service->PlaySfx(service->source1, first, false);
  Frames(6);
  ASSERT_TRUE(service->source1->isPlaying());
  float busy = service->source1->time();

  service->PlaySfx(service->source1, second, false);
  Frames(1);
  EXPECT_NEAR(service->source1->time(), busy + kFrame, 1e-4) << "the busy channel plays on";

  service->PlaySfx(service->source1, second, true);
  // Read before the next frame runs, so the position is exactly 0.
  EXPECT_EQ(service->source1->time(), 0.0f) << "override restarts from the beginning";
  EXPECT_EQ(service->source1->clip, second);

  Frames(60);  // the 1 s effect has ended: an idle channel starts without override
  ASSERT_FALSE(service->source1->isPlaying());
  // This form names no clip; the source still holds the second one from the call before.
  service->PlaySfx(service->source1, false);
  EXPECT_TRUE(service->source1->isPlaying());
  service->PlaySfx(nullptr, first, true);  // a missing source does nothing
}

// The switch is looked at when PlaySfx is called, not while a source plays. The running effect
// therefore goes on for two frames, until the next call on its channel stops it, even though that
// call asks for override.
TEST_F(PlaySoundFixture, WithSoundOffPlaySfxStopsTheSourceInsteadOfPlaying) {
  world.scenes().LoadSceneNow("Splash");
  auto* service = mh::PlaySound::Instance();
  service->PlaySfx(service->source2, Tone(700, 1), false);
  mh::PlaySound::isStopTheVolume = true;
  Frames(2);
  EXPECT_TRUE(service->source2->isPlaying()) << "an effect already playing is not silenced by the switch";
  service->PlaySfx(service->source2, Tone(800, 1), true);
  EXPECT_FALSE(service->source2->isPlaying());
  service->PlaySfx(service->source3, Tone(800, 1), true);
  EXPECT_FALSE(service->source3->isPlaying());
  // The call must return before it assigns the clip, so a channel never used still has none.
  EXPECT_EQ(service->source3->clip, nullptr);
}

TEST_F(PlaySoundFixture, StoredMusicOffKeepsTheMusicSilentAndTheVolumeIsClamped) {
  // Written before Splash is loaded, because the service takes over the stored switches when it
  // starts.
  mh::PlayerPrefs::SetInt("isStopTheMusic", 1);
  mh::PlayerPrefs::SetInt("isStopTheVibration", 2);  // only 1 means off
  world.scenes().LoadSceneNow("Splash");
  auto* service = mh::PlaySound::Instance();
  EXPECT_TRUE(mh::PlaySound::isStopTheMusic);
  EXPECT_FALSE(mh::PlaySound::isStopTheVibration);
  EXPECT_FALSE(service->musicSource()->isPlaying());
  world.scenes().LoadSceneNow("MainMenu");
  EXPECT_FALSE(service->musicSource()->isPlaying());
  // Values outside 0 to 1 are pulled to the nearer end: 3 becomes 1 and -1 becomes 0.
  service->UpdateMusicVolume(3);
  EXPECT_EQ(service->musicSource()->volume, 1.0f);
  service->UpdateMusicVolume(-1);
  EXPECT_EQ(service->musicSource()->volume, 0.0f);
}

// One-shots go through a source that lies on another object and has its own clip, which must stay
// in place. The sound switch is on "stop", yet the one-shot must be heard.
TEST_F(PlaySoundFixture, AudioPlayerPlaysNumberedOneShotsOverItsSourceWhateverTheSwitch) {
  mh::PlaySound::isStopTheVolume = true;
  auto* obj = world.CreateObject("player");
  auto* source = AddSource(obj);
  auto* first = obj->AddComponent<mh::AudioPlayer>();
  auto* player = world.CreateObject("player2")->AddComponent<mh::AudioPlayer>();
  EXPECT_EQ(mh::AudioPlayer::Instance(), player) << "the last one created wins";
  (void)first;
  auto own = Tone(300, 1);
  source->clip = own;
  player->audioSource = source;
  // Each sample is 0.5, so the output does not depend on the playing position: at volume 0.5 it is
  // 0.5 × 0.5 = 0.25. The source's own clip is never started and adds nothing.
  player->clips = {mh::AudioClip::FromSamples("a", std::vector<float>(48000, 0.5f), 1, 48000)};
  player->PlayAudio(0, 0.5f);
  Frames(1);
  std::vector<float> out(1);
  source->GetOutputData(out, 0);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_EQ(source->clip, own);
  mh::LogCapture log;
  // The list holds one clip, so number 1 is just past its end and must give an error in the log.
  player->PlayAudio(1);
  EXPECT_TRUE(log.Contains(mh::LogLevel::Error, "AudioPlayer has no clip number 1"));
}

}  // namespace
