// Cost of one frame of fox jump (world logic and physics, no drawing) while its bot plays,
// at minute 1 and at minute 30 of one game: the stopped bricks stay in the tower, so the
// second shows what thirty minutes of them cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/App.h"
#include "content/HubScene.h"
#include "content/Simulator.h"
#include "games/arcade/fox_jump/FoxJumpBot.h"
#include "games/arcade/fox_jump/FoxJumpEntry.h"
#include "games/arcade/fox_jump/FoxJumpManager.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr double kFps = 50;

// One game of fox jump, started from its card and played by its bot, frame by frame.
class Game {
 public:
  Game() {
    mh::Log::SetStderrLevel(static_cast<int>(mh::LogLevel::Error) + 1);
    std::filesystem::remove_all(dir_);
    mh::content::AppOptions o;
    o.dataDir = dir_;
    o.configServer = "http://127.0.0.1:9/";  // closed: the build's ad configuration
    mh::GameEntry entry = mh::FoxJumpEntry();
    entry.bot = [] { return std::make_unique<mh::FoxJumpBot>(0); };  // plays on for as long as it is asked
    o.catalogue = {entry};
    mh::content::StartApp(world_, o, nullptr);
    while (world_.time() < 10) {
      if (world_.time() > 7 && !pressed_)
        pressed_ = mh::PressButtonNamed(world_, mh::content::CardButtonName(mh::GameType::FoxJump));
      Frame();
    }
  }
  void Frame() {
    bot_.Update(world_, sim_);
    sim_.Step();
  }
  void RunTo(double seconds) {
    while (world_.time() < seconds) Frame();
  }
  int Bricks() const {
    auto* m = world_.FindObjectOfType<mh::FoxJumpManager>();
    return m ? m->brickLayer : 0;
  }
  bool Lost() const {
    auto* m = world_.FindObjectOfType<mh::FoxJumpManager>();
    return !m || m->isFail;
  }

 private:
  std::string dir_ = "/tmp/minihub-bench-foxjump";
  mh::World world_{mh::WorldOptions{1}};
  mh::SimBackend sim_{world_, kFps};
  mh::content::BotDriver bot_;
  bool pressed_ = false;
};

Game& TheGame() {
  static Game game;
  return game;
}

// One iteration is one frame; the minute's frames are measured in order.
void FoxJumpFrame(benchmark::State& state) {
  Game& game = TheGame();
  game.RunTo(static_cast<double>(state.range(0)) * 60);
  for (auto _ : state) game.Frame();
  state.counters["bricks"] = game.Bricks();
  state.counters["lost"] = game.Lost();
}
BENCHMARK(FoxJumpFrame)
    ->Arg(1)
    ->Arg(30)
    ->ArgName("minute")
    ->Iterations(static_cast<long long>(60 * kFps))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
