// Cost of one frame of Chicken Jump at level 5, mid-run, played by voice through the
// generated microphone (capture, analysis, physics and the game's components; no drawing),
// next to a frame of the hub alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/App.h"
#include "content/HubScene.h"
#include "content/Simulator.h"
#include "games/voice/chicken_jump/ChickenJumpBot.h"
#include "games/voice/chicken_jump/ChickenJumpEntry.h"
#include "games/voice/chicken_jump/GameManagerScream.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/PlayerPrefController.h"
#include "platform/audio/GeneratedMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr double kFps = 60;

class Game {
 public:
  Game() {
    mh::Log::SetStderrLevel(static_cast<int>(mh::LogLevel::Error) + 1);
    mh::Microphone::SetBackend(std::make_unique<mh::GeneratedMicrophone>());
    std::filesystem::remove_all(dir_);
    mh::content::AppOptions o;
    o.dataDir = dir_;
    o.configServer = "http://127.0.0.1:9/";  // closed: the build's ad configuration
    o.catalogue = {mh::ChickenJumpEntry()};
    mh::content::StartApp(world_, o, nullptr);
    while (world_.time() < 8) Frame();  // the hub is up
  }
  void Play(int level) {
    mh::PlayerPrefController::SetGameLevel("ChickenJump", level);
    mh::PressButtonNamed(world_, mh::content::CardButtonName(mh::GameType::ChickenJump));
  }
  void Frame() {
    bot_.Update(world_, sim_);
    sim_.Step();
  }
  // Plays on until the run has placed `stages` stages (half of level 5's twelve).
  void RunToStage(int stages) {
    for (int i = 0; i < 60 * 60 * 5; ++i) {
      auto* run = mh::GameManagerScream::_instance.get();
      if (run && run->currentPlatform >= stages && !run->GameOver) return;
      Frame();
    }
  }
  int Stages() const {
    auto* run = mh::GameManagerScream::_instance.get();
    return run ? run->currentPlatform : -1;
  }

 private:
  std::string dir_ = "/tmp/minihub-bench-chickenjump";
  mh::World world_{mh::WorldOptions{1}};
  mh::SimBackend sim_{world_, kFps};
  mh::content::BotDriver bot_;
};

Game& TheGame() {
  static Game game;
  return game;
}

void HubFrame(benchmark::State& state) {
  Game& hub = TheGame();
  for (auto _ : state) hub.Frame();
}
BENCHMARK(HubFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// One iteration is one frame; the frames of the run's middle are measured in order.
void ChickenJumpFrame(benchmark::State& state) {
  Game& game = TheGame();
  game.Play(5);
  game.RunToStage(6);
  for (auto _ : state) game.Frame();
  state.counters["stages"] = game.Stages();
}
BENCHMARK(ChickenJumpFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
