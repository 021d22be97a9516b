#pragma once
// A headless world with the simulated ad SDKs, in-memory preferences, a settable device and
// the log captured; helpers to run engine time and to build a manager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ServerCommunicator.h"
#include "ads/TessaroAds.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/SimulatedSdks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/DeviceServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "support/ClosedServer.h"

namespace adstest {

class AdsWorld : public ::testing::Test {
 protected:
  AdsWorld() {
    mh::adsdk::ResetSimulatedSdks();
    mh::PlayerPrefs::SetStore(std::make_unique<mh::MemoryPrefs>());
    auto device = std::make_unique<mh::HeadlessDevice>("com.tessarostudio.minihub", "1.0");
    device->fixedNow = 1'800'000'000;
    device_ = device.get();
    mh::Device::Set(std::move(device));
    // A closed port: the fetch fails at once and the scene configuration stays.
    TessaroStudio::ServerCommunicator::SetLinkBase(mhtest::ClosedServerBase());
    mh::Log::SetStderrLevel(static_cast<int>(mh::LogLevel::Error) + 1);
  }
  ~AdsWorld() override {
    TessaroStudio::ServerCommunicator::SetLinkBase(std::nullopt);
    mh::Log::SetStderrLevel(static_cast<int>(mh::LogLevel::Info));
  }

  mh::adsdk::AdSimulation& sim() { return mh::adsdk::AdSimulation::Get(); }
  mh::adsdk::AdNetworkPolicy& policy(mh::adsdk::AdNetworkId n) { return sim().policy(n); }

  // Runs `seconds` of engine time in frames of 50 ms.
  void Run(double seconds, const mh::FrameInput& input = {}) {
    int frames = static_cast<int>(seconds / 0.05 + 0.5);
    for (int i = 0; i < frames; ++i) world.Frame(0.05, input);
  }
  void Focus(bool focus) {
    mh::FrameInput input;
    input.focus = focus;
    world.Frame(0.05, input);
  }

  // A manager on its own object, configured by `configure` before its first frame, then run
  // through start-up and `settle` seconds (initialisation and first loads).
  TessaroStudio::TessaroAds* MakeManager(const std::function<void(TessaroStudio::TessaroAds&)>& configure,
                                         double settle = 3.0) {
    auto* ads = world.CreateObject("TessaroAds")->AddComponent<TessaroStudio::TessaroAds>();
    configure(*ads);
    Run(settle);
    return ads;
  }

  // The lines logged since the last Clear, at every level.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& l : log.lines()) out.push_back(l.text);
    return out;
  }

  mh::World world;
  mh::LogCapture log;
  mh::HeadlessDevice* device_ = nullptr;
};

}  // namespace adstest
