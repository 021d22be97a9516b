#pragma once
// The real app, headless, started on a catalogue of the test's choosing: splash, hub,
// simulated ad networks, a preferences file in a temp folder. Reads the trace as it goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/App.h"
#include "content/HubScene.h"
#include "hub/GameManager.h"
#include "hub/PlayerPrefController.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/core/Trace.h"
#include "platform/ui/UiSystem.h"
#include "support/ClosedServer.h"
#include "support/TempDir.h"

namespace mhtest {

// One logic step of the world, in seconds.
constexpr float kLogicStep = static_cast<float>(mh::LogicClock::kStep);

// One run of the app: its data folder, world, headless backend and trace.
class HubSession {
 public:
  HubSession() = default;
  HubSession(const HubSession&) = delete;
  HubSession& operator=(const HubSession&) = delete;
  ~HubSession() {
    if (traceId_) mh::Trace::RemoveListener(traceId_);
  }

  void StartHub(std::vector<mh::GameEntry> catalogue, const std::string& ads = "") {
    traceId_ = mh::Trace::AddListener([this](const std::string& l) { trace.push_back(l); });
    mh::content::AppOptions o;
    o.dataDir = dir.path().string();
    o.configServer = ClosedServerBase();  // the built-in ad configuration is used
    o.catalogue = std::move(catalogue);
    o.adsPolicy = ads;
    o.offline = startOffline;
    o.developer = developer;
    std::string error;
    ASSERT_TRUE(mh::content::StartApp(world, o, &error)) << error;
    ASSERT_TRUE(RunUntil([] { return mh::GameManager::Instance() != nullptr; }, 10));
    // The app-open advert that follows the splash holds the screen (and the game clock) first.
    ASSERT_TRUE(RunUntil([] { return !mh::adsdk::AdSimulation::Get().showing(); }, 10));
    Run(0.1);
  }
  void Run(double seconds) {
    int frames = static_cast<int>(seconds / sim.frameTime() + 0.5);
    for (int i = 0; i < frames; ++i) sim.Step();
  }
  // Waits in real time: game time stands still while a full-screen advert is up.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    double end = world.realtime() + maxSeconds;
    while (world.realtime() < end) {
      if (done()) return true;
      sim.Step();
    }
    return done();
  }
  bool Press(const std::string& name) { return mh::PressButtonNamed(world, name); }
  // Starts a game at a stored level (of a game played by levels): from its card the first
  // time, later as the hub's Next does. True once the game's start event has been sent.
  bool StartGameAtLevel(mh::GameType type, int level) {
    mh::PlayerPrefController::SetGameLevel(mh::GameTypeName(type), level);
    std::string start = mh::GameEventName(type, "_start");
    std::size_t starts = Lines("analytics", start).size();
    if (!cardPressed_) {
      if (!Press(mh::content::CardButtonName(type))) return false;
      cardPressed_ = true;
    } else {
      hub().PlayGame(type);
    }
    return RunUntil([&] { return Lines("analytics", start).size() > starts; }, 8);
  }
  // One logic step with a focus change (the app went to the background or came back).
  void Focus(bool on) {
    sim.QueueFocus(on);
    while (sim.Step() == 0) {
    }
  }
  mh::GameManager& hub() { return *mh::GameManager::Instance(); }
  // Trace lines of a kind that contain a text, in order.
  std::vector<std::string> Lines(const std::string& kind, const std::string& contains = "") const {
    std::vector<std::string> out;
    for (auto& l : trace)
      if (l.find("\"kind\":\"" + kind + "\"") != std::string::npos && l.find(contains) != std::string::npos)
        out.push_back(l);
    return out;
  }
  // The game time of the first trace line of a kind containing a text, or -1.
  double TimeOf(const std::string& kind, const std::string& contains) const {
    auto lines = Lines(kind, contains);
    if (lines.empty()) return -1;
    return std::stod(lines.front().substr(5));
  }

  bool startOffline = false;
  bool developer = false;
  TempDir dir;
  mh::World world{mh::WorldOptions{7}};
  // One displayed frame a logic step unless a test sets another rate (sim.SetFrameRate).
  mh::SimBackend sim{world, 60};
  std::vector<std::string> trace;

 private:
  int traceId_ = 0;
  bool cardPressed_ = false;
};

class HubFixture : public ::testing::Test, public HubSession {
 protected:
  using HubSession::Run;  // not the test's own Run
};

}  // namespace mhtest
