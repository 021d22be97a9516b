#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/WavFileMicrophone.h"
#include "platform/backend/sdl/SdlAudioSink.h"
#include "platform/backend/sdl/SdlMicrophones.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/AudioTestUtil.h"
#include "support/TempDir.h"
#include "voice/AudioVisualizer.h"
#include "voice/MicInput.h"

namespace {

// SDL's disk audio driver reads a raw PCM file as its capture device, at real-time pace.
class DiskCapture : public ::testing::Test {
 protected:
  DiskCapture() { mh::PlayerPrefs::SetStore(std::make_unique<mh::MemoryPrefs>()); }
  ~DiskCapture() override {
    mh::Microphone::SetBackend(nullptr);
    mh::PlayerPrefs::SetStore(nullptr);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILEIN");
  }
  // One second of float mono at 44100 Hz: a 440 Hz tone of this amplitude.
  std::string Raw(const char* name, float amplitude) {
    std::string path = dir.File(name);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 44100; ++i) {
      float v = amplitude * std::sin(2 * mh::kPi * 440 * static_cast<float>(i) / 44100);
      out.write(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return path;
  }
  // The voice analyser's loudness after half a second of listening to the file, or, when
  // `until` is given, 300 ms after it first reads louder than that (a loaded machine may start
  // the capture thread late: up to five seconds).
  float ListenTo(const std::string& raw, std::vector<std::string>* devices, std::optional<float> until = {}) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", raw.c_str(), 1);
    auto list = std::make_unique<mh::sdl::MicrophoneList>();
    list->Add(std::make_unique<mh::sdl::SdlMicrophones>());
    mh::Microphone::SetBackend(std::move(list));
    *devices = mh::Microphone::devices();
    mh::World world;
    auto* obj = world.CreateObject("Voice");
    obj->AddComponent<mh::AudioSource>()->playOnAwake = false;
    obj->AddComponent<mh::MicInput>();
    auto* analyser = obj->AddComponent<mh::AudioVisualizer>();
    Uint64 start = SDL_GetTicks64();
    double last = 0;
    const Uint64 listen = until ? 5000 : 500;
    Uint64 heard = 0;  // when the loudness first passed `until`; then a further 300 ms to settle
    while (SDL_GetTicks64() - start < listen && !(heard && SDL_GetTicks64() - heard >= 300)) {
      if (until && !heard && analyser->dbValue > *until) heard = SDL_GetTicks64();
      SDL_Delay(10);
      double now = static_cast<double>(SDL_GetTicks64() - start) / 1000.0;
      world.Frame(now - last);
      last = now;
    }
    float db = analyser->dbValue;
    mh::Microphone::SetBackend(nullptr);  // closes the device before the next driver start
    return db;
  }
  mhtest::TempDir dir;
};

TEST_F(DiskCapture, TheVoiceAnalyserHearsTheCapturedFilesLoudness) {
  std::vector<std::string> devices;
  float loud = ListenTo(Raw("loud.raw", 0.5f), &devices, 5.0f);
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_FALSE(devices[0].empty());  // the name SDL gives its capture device
  // RMS of a 0.5 sine is 0.354: 20 log10(0.354 / 0.1) = 11 dB over the analyser's reference.
  EXPECT_GT(loud, 5);
  EXPECT_LT(loud, 14);
  float quiet = ListenTo(Raw("quiet.raw", 0.001f), &devices);
  EXPECT_LT(quiet, -30);
}

TEST(MicrophoneList, OffersEveryBackendsDevicesAndOpensTheOneThatHasIt) {
  mhtest::TempDir dir;
  mh::sdl::MicrophoneList list;
  list.Add(std::make_unique<mh::NoMicrophone>());
  list.Add(mh::MakeMicrophoneBackend(mhtest::WriteToneWav(dir.File("a.wav"), 440, 44100, 4410, 0.5f)));
  list.Add(mh::MakeMicrophoneBackend(mhtest::WriteToneWav(dir.File("b.wav"), 220, 44100, 4410, 0.5f)));
  EXPECT_EQ(list.Devices(), (std::vector<std::string>{"WAV file a.wav", "WAV file b.wav"}));
  auto stream = list.Open("WAV file b.wav", 44100);
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(stream->Read(0.05).empty());
  EXPECT_EQ(list.Open("anything", 44100), nullptr);
}

}  // namespace

namespace {

TEST(SdlAudioSink, QueuesTheMixAndKeepsTheBacklogShort) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  auto sink = mh::sdl::SdlAudioSink::Open(48000, 2, &why);
  ASSERT_NE(sink, nullptr) << why;
  std::vector<float> frame(800 * 2, 0.25f);  // one 60 fps frame of stereo at 48 kHz
  sink->Write(frame, 2, 48000);
  // The first frame goes behind a short lead of silence.
  EXPECT_GT(sink->queuedSeconds(), 800.0 / 48000 + 0.01);
  for (int i = 0; i < 30; ++i) {
    sink->Write(frame, 2, 48000);  // half a second of mix at once: the game ran ahead
    EXPECT_LE(sink->queuedSeconds(), mh::sdl::SdlAudioSink::kMaxQueuedSeconds + 800.0 / 48000 + 1e-6);
  }
  EXPECT_GT(sink->droppedBacklogs(), 0);
  sink->Write(std::vector<float>(441 * 1, 0.1f), 1, 44100);  // another format reopens the device
  EXPECT_GT(sink->queuedSeconds(), 0.0);
  sink.reset();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
