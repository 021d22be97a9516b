// The shape filler's physics step once every dispenser has been emptied (all pieces in the
// shape, most still settling), for a level with a standing shape and one with a gliding one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/App.h"
#include "content/HubScene.h"
#include "content/Simulator.h"
#include "games/puzzle/shape_filler/ShapFillerManager.h"
#include "games/puzzle/shape_filler/ShapeFillerEntry.h"
#include "hub/PlayerPrefController.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/physics2d/Physics2DSystem.h"
#include "platform/ui/UiSystem.h"

using namespace mh;

namespace {

// Plays one stored level with the bot until its last piece has dropped.
bool PlayUntilEmpty(World& world, SimBackend& sim, int level) {
  PlayerPrefController::SetGameLevel("FillBalls", level);
  while (world.time() < 8) sim.Step();
  PressButtonNamed(world, content::CardButtonName(GameType::FillBalls));
  content::BotDriver bot;
  auto empty = [] {
    ShapFillerManager* m = ShapFillerManager::Instance();
    if (!m || m->DispenserCount() == 0) return false;
    for (int i = 0; i < m->DispenserCount(); ++i)
      if (!m->Dispenser(i)->isEmpty) return false;
    return true;
  };
  while (!empty() && world.time() < 120) {
    bot.Update(world, sim);
    sim.Step();
  }
  return empty() && !ShapFillerManager::Instance()->isFail;
}

void StepWithEveryDispenserEmptied(benchmark::State& state) {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "minihub-bench-shape-filler";
  std::filesystem::remove_all(data);
  {
    World world{WorldOptions{1}};
    SimBackend sim{world, 60};
    content::AppOptions o;
    o.dataDir = data.string();
    o.configServer = "http://127.0.0.1:9/";  // closed: the build's ad configuration is used
    o.catalogue = {ShapeFillerEntry()};
    content::StartApp(world, o, nullptr);
    if (!PlayUntilEmpty(world, sim, static_cast<int>(state.range(0)))) {
      state.SkipWithError("the bot did not empty the dispensers");
      return;
    }
    auto& physics = world.System<Physics2DSystem>();
    for (auto _ : state) physics.FixedStep(world.fixedDeltaTime());
  }
  std::filesystem::remove_all(data);
}
// Level 3: twelve pieces in a standing bowl; level 8: fifteen in a gliding cup.
BENCHMARK(StepWithEveryDispenserEmptied)
    ->Arg(3)
    ->Arg(8)
    ->ArgName("level")
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
