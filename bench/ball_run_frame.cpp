// Cost of the ball run on its longest course: one physics step of the course with the ball
// rolling along it, and one whole frame (logic and physics, no drawing) while the bot plays
// the course through the hub.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/App.h"
#include "content/HubScene.h"
#include "games/voice/ball_run/BallController.h"
#include "games/voice/ball_run/BallRunBot.h"
#include "games/voice/ball_run/BallRunEntry.h"
#include "games/voice/ball_run/BallRunLevels.h"
#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/PlayerPrefController.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/core/Log.h"
#include "platform/physics3d/Physics3DSystem.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr double kFps = 50;
constexpr int kLongest = 5;  // the level of the longest touch course

// The longest course alone in a world; each measurement rolls the ball 100 steps from the start.
void BallRunStep(benchmark::State& state) {
  constexpr int kSteps = 100;
  mh::World world;
  auto& physics = world.System<mh::Physics3DSystem>();
  mh::GameObject* course = world.Instantiate(mh::ball_run::LevelTemplates()[kLongest - 1]);
  auto* ball = course->GetComponentInChildren<mh::BallController>();
  mh::Rigidbody* rb = ball->rb.get();
  rb->SetUseGravity(true);
  for (auto _ : state) {
    state.PauseTiming();
    ball->transform().SetPosition({0, mh::ball_run::kBallRadius, 0});
    rb->SetVelocity({});
    physics.FixedStep(0.02f);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      mh::Vec3 v = rb->velocity();
      rb->SetVelocity({v.x, v.y, ball->forwardSpeed});
      physics.FixedStep(0.02f);
    }
  }
  state.counters["step"] =
      benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BallRunStep)->Unit(benchmark::kMicrosecond);

// The whole course played by the bot, frame by frame, from the ball's pick to the "Win" wall.
void BallRunFrame(benchmark::State& state) {
  mh::Log::SetStderrLevel(static_cast<int>(mh::LogLevel::Error) + 1);
  std::string dir = "/tmp/minihub-bench-ballrun";
  std::filesystem::remove_all(dir);
  mh::World world{mh::WorldOptions{1}};
  mh::SimBackend sim{world, kFps};
  mh::content::AppOptions o;
  o.dataDir = dir;
  o.configServer = "http://127.0.0.1:9/";
  o.catalogue = {mh::BallRunEntry()};
  mh::content::StartApp(world, o, nullptr);
  mh::BallRunBot bot;
  bool pressed = false;
  auto frame = [&] {
    if (mh::GameManager* gm = mh::GameManager::Instance())
      if (mh::GameInitializer* driver = gm->currentGame.get(); driver && driver->prevLevel) {
        mh::BotContext ctx{world, *driver, [&](mh::Vec2 p) { sim.pointer().Tap(p); },
                           [&](mh::Vec2 p) { sim.pointer().Hold(p); }, [&] { sim.pointer().Release(); }};
        bot.Update(ctx);
      }
    sim.Step();
  };
  auto ball = [&]() -> mh::BallController* { return world.FindObjectOfType<mh::BallController>(); };
  while (world.time() < 30 && !(ball() && ball()->isStart)) {
    if (world.time() > 7 && !pressed) {
      mh::PlayerPrefController::SetGameLevel("BallRun", kLongest);
      pressed = mh::PressButtonNamed(world, mh::content::CardButtonName(mh::GameType::BallRun));
    }
    frame();
  }
  for (auto _ : state) frame();
  state.counters["complete"] = ball() && ball()->isComplete;
  state.counters["z"] = ball() ? ball()->transform().position().z : -1;
}
BENCHMARK(BallRunFrame)->Iterations(static_cast<long long>(22 * kFps))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
