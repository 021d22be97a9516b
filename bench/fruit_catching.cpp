// Fruit catching's cost per frame of bot play (everything but drawing: input, physics,
// every component, routines, tweens) at minute 1 and at minute 30 of one endless game.
// Caught fruit stays in the basket, so minute 30 carries a few hundred of them. Each
// measurement is 1200 frames (20 s of play) from that minute on.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "content/App.h"
#include "content/HubScene.h"
#include "content/Simulator.h"
#include "games/puzzle/fruit_catching/FruitBasketController.h"
#include "games/puzzle/fruit_catching/FruitCatchingBot.h"
#include "games/puzzle/fruit_catching/FruitCatchingController.h"
#include "games/puzzle/fruit_catching/FruitCatchingEntry.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/ui/UiSystem.h"

using namespace mh;

namespace {

constexpr double kFps = 60;

// One app, headless, playing fruit catching with its bot from the hub card on.
struct Session {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "minihub-bench-fruit";
  World world{WorldOptions{1}};
  SimBackend sim{world, kFps};
  content::BotDriver bot;
  double playStart = -1;

  Session() {
    std::filesystem::remove_all(data);
    content::AppOptions o;
    o.dataDir = data.string();
    o.configServer = "http://127.0.0.1:9/";  // closed: the build's ad configuration is used
    GameEntry entry = FruitCatchingEntry();
    entry.bot = [] { return std::make_unique<FruitCatchingBot>(0); };  // plays on for as long as it is asked
    o.catalogue = {entry};
    content::StartApp(world, o, nullptr);
    // The hub, its app-open advert and the loading transition.
    while (world.time() < 8) sim.Step();
    PressButtonNamed(world, content::CardButtonName(GameType::Catching));
    while (!FruitCatchingController::Instance() && world.time() < 30) sim.Step();
    playStart = world.time();
  }
  ~Session() { std::filesystem::remove_all(data); }

  bool Lost() const { return !FruitCatchingController::Instance() || FruitCatchingController::Instance()->IsLose; }
  void PlayUntil(double minute) {
    while (world.time() < playStart + minute * 60 && !Lost()) Frame();
  }
  void Frame() {
    bot.Update(world, sim);
    sim.Step();
  }
};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Session& TheSession() {
  static Session session;
  return session;
}

void FrameAtMinute(benchmark::State& state) {
  Session& s = TheSession();
  s.PlayUntil(static_cast<double>(state.range(0)));
  if (s.Lost()) {
    state.SkipWithError("the bot lost before this minute");
    return;
  }
  // The frame's own processor time: the bot's planning is left out, and so are the pauses
  // of a machine shared with other work.
  for (auto _ : state) {
    s.bot.Update(s.world, s.sim);
    double start = ThreadSeconds();
    s.sim.Step();
    state.SetIterationTime(ThreadSeconds() - start);
  }
  GameInitializer* game = GameManager::Instance()->currentGame.get();
  auto* basket = game->prevLevel->GetComponentInChildren<FruitBasketController>();
  state.counters["score"] = game->score;
  state.counters["inBasket"] = basket->transform().childCount() - 1;
  state.counters["gameMinute"] = (s.world.time() - s.playStart) / 60;
}
BENCHMARK(FrameAtMinute)
    ->Arg(1)
    ->Arg(30)
    ->ArgName("minute")
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
