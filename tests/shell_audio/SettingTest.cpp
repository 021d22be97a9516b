/*
 * Checks that the three switches of the settings panel change the static flag, the stored value
 * and the visible button together, and that the panel opens the right pages. App plays one run of
 * the program: it installs a prefs store, loads the scene with the audio service and then the
 * scene with the panel. The tests call the panel's methods directly and read the result from
 * PlaySound, PlayerPrefs and Shown(). Two App objects in a row on the same database file stand for
 * a restart.
 */
#include <gtest/gtest.h>

#include "build_settings.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/DeviceServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/PlaySound.h"
#include "shell/Setting.h"
#include "support/AudioTestUtil.h"

namespace {

// Only the music is set up, with a looping clip of 96000 samples, or 2 s. The sound and vibration
// switches are checked through their flags, so no effect sources are needed.
void BuildServiceScene(mh::World& world) {
  auto* obj = world.CreateObject("PlaySound");
  auto* music = obj->AddComponent<mh::AudioSource>();
  music->playOnAwake = false;
  music->loop = true;
  obj->AddComponent<mh::PlaySound>()->gamePlayMusic = mhtest::SineClip(220, 48000, 96000, 0.3f);
}

mh::Ref<mh::Button> MakeButton(mh::World& world, const char* name, mh::GameObject* parent) {
  return world.CreateObject(name, &parent->transform)->AddComponent<mh::Button>();
}

// The settings scene: the panel with its six buttons.
void BuildSettingsScene(mh::World& world) {
  auto* panel = world.CreateObject("Settings");
  auto* s = panel->AddComponent<mh::Setting>();
  // An "on" button is the one shown while its feature is on. The flags say the reverse:
  // isStopTheVolume is true when the "off" button shows.
  s->onSoundButton = MakeButton(world, "SoundOn", panel);
  s->offSoundButton = MakeButton(world, "SoundOff", panel);
  s->onMusicButton = MakeButton(world, "MusicOn", panel);
  s->offMusicButton = MakeButton(world, "MusicOff", panel);
  s->onVibrationButton = MakeButton(world, "VibrationOn", panel);
  s->offVibrationButton = MakeButton(world, "VibrationOff", panel);
}

// The order matters: the store has to be in place before Splash loads, because the service reads
// its switches from it, and Splash comes before Settings, whose panel needs the service. The final
// frame lets the panel settle before a test looks at it.
struct App {
  explicit App(std::unique_ptr<mh::PrefsStore> store) {
    mh::PlayerPrefs::SetStore(std::move(store));
    world.scenes().Register("Splash", BuildServiceScene);
    world.scenes().Register("Settings", BuildSettingsScene);
    world.scenes().LoadSceneNow("Splash");
    world.scenes().LoadSceneNow("Settings");
    world.Frame(1.0 / 60.0);
  }
  ~App() { mh::PlayerPrefs::SetStore(nullptr); }
  // Looked up anew on each call, since reloading Settings replaces the panel and a kept reference
  // would point at the old one.
  mh::Setting& setting() { return *world.FindObjectOfType<mh::Setting>(); }
  mh::AudioSource& music() { return *mh::PlaySound::Instance()->musicSource(); }
  // Which of each pair is shown, as "on" or "off" for sound, music, vibration.
  std::string Shown() {
    // Returns "both?" whenever the pair does not show exactly one button, so also when neither is
    // visible.
    auto pick = [](const mh::Ref<mh::Button>& on, const mh::Ref<mh::Button>& off) {
      bool a = on->gameObject().activeSelf(), b = off->gameObject().activeSelf();
      return a && !b ? "on" : (!a && b ? "off" : "both?");
    };
    auto& s = setting();
    return std::string(pick(s.onSoundButton, s.offSoundButton)) + " " + pick(s.onMusicButton, s.offMusicButton) + " " +
           pick(s.onVibrationButton, s.offVibrationButton);
  }
  mh::World world;
};

TEST(SettingTest, FlipsEachSwitchShowsItsButtonAndStoresIt) {
  App app(std::make_unique<mh::MemoryPrefs>());
  EXPECT_EQ(app.Shown(), "on on on");
  mh::LogCapture log;
  app.setting().SoundControl();
  // The message is written before the flag flips. The first call logs False and leaves the flag
  // true; the second logs True and leaves it false.
  EXPECT_TRUE(log.Contains(mh::LogLevel::Debug, "SoundControl() called. isStopTheVolume: False"));
  EXPECT_TRUE(mh::PlaySound::isStopTheVolume);
  EXPECT_EQ(mh::PlayerPrefs::GetInt("isStopTheVolume"), 1);
  app.setting().VibrationControl();
  EXPECT_EQ(mh::PlayerPrefs::GetInt("isStopTheVibration"), 1);
  EXPECT_EQ(app.Shown(), "off on off");
  app.setting().SoundControl();
  EXPECT_TRUE(log.Contains(mh::LogLevel::Debug, "SoundControl() called. isStopTheVolume: True"));
  EXPECT_EQ(mh::PlayerPrefs::GetInt("isStopTheVolume"), 0);
  EXPECT_EQ(app.Shown(), "on on off");
}

TEST(SettingTest, MusicSwitchActsAtOnceAndHoldsAcrossASceneReload) {
  App app(std::make_unique<mh::MemoryPrefs>());
  ASSERT_TRUE(app.music().isPlaying());
  app.setting().MusicControl();
  // No frame has run since the call, so the switch must stop the music itself.
  EXPECT_FALSE(app.music().isPlaying());
  EXPECT_EQ(mh::PlayerPrefs::GetInt("isStopTheMusic"), 1);
  app.world.scenes().LoadSceneNow("Settings");
  app.world.Frame(1.0 / 60.0);
  EXPECT_FALSE(app.music().isPlaying()) << "the load's PlayMusic obeys the switch";
  EXPECT_EQ(app.Shown(), "on off on") << "the reloaded panel shows the switch";
  app.setting().MusicControl();
  EXPECT_TRUE(app.music().isPlaying());
  app.world.Frame(1.0 / 60.0);
  float t = app.music().time();
  app.world.scenes().LoadSceneNow("Settings");
  app.world.Frame(1.0 / 60.0);
  // The music has played one frame before this reload, so it should now stand two frames in, about
  // 0.033 s. A restart would show about 0.017 s, far outside the tolerance.
  EXPECT_NEAR(app.music().time(), t + 1.0 / 60.0, 1e-4) << "no restart";
}

TEST(SettingTest, SwitchesSurviveARestartOfTheApp) {
  // Declared first and so destroyed last, after the second App has let go of the store inside it.
  mhtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  {
    // The inner block ends this App, and with it the store, before the same file is opened again.
    App app(mh::SqlitePrefs::Open(file));
    app.setting().MusicControl();
    app.setting().SoundControl();
  }
  // Static flags keep their values within the test process. Clearing them means that a true seen
  // below can only have come from the file.
  mh::PlaySound::isStopTheMusic = mh::PlaySound::isStopTheVolume = false;  // a new process starts clean
  App app(mh::SqlitePrefs::Open(file));
  EXPECT_TRUE(mh::PlaySound::isStopTheMusic);
  EXPECT_TRUE(mh::PlaySound::isStopTheVolume);
  EXPECT_FALSE(mh::PlaySound::isStopTheVibration);
  EXPECT_FALSE(app.music().isPlaying());
  EXPECT_EQ(app.Shown(), "off off on");
}

TEST(SettingTest, OpensTheStorePagePrivacyPolicyAndPublisherPage) {
  App app(std::make_unique<mh::MemoryPrefs>());
  // Installed after the App, in place of the device it started with. The application id given here
  // must turn up in the store link, and openedUrls keeps the pages in the order of the three
  // calls.
  mh::Device::Set(std::make_unique<mh::HeadlessDevice>("com.example.game", "1.0"));
  auto& device = dynamic_cast<mh::HeadlessDevice&>(mh::Device::Get());
  app.setting().RateUs();
  app.setting().PrivacyPolicy();
  app.setting().MoreGame();
  const std::string store = mh::build::kStoreBase;
  EXPECT_EQ(device.openedUrls,
            (std::vector<std::string>{store + "/store/apps/details?id=com.example.game", mh::build::kPrivacyUrl,
                                      store + "/store/apps/developer?id=" + mh::build::kDeveloperId}));
}

}  // namespace
