// Cost of one fixed physics step: 2D boxes resting on a floor, and a 3D ball among walls.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DSystem.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Physics3DSystem.h"
#include "platform/physics3d/SphereCollider.h"

using namespace mh;

namespace {

constexpr float kDt = 0.02f;

// n boxes side by side on one floor, settled for two seconds. With keepAwake the bodies are
// woken before every step, as in a scene where things keep moving; otherwise Box2D lets the
// resting ones sleep.
void Step2D(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  bool keepAwake = state.range(1) != 0;
  World world;
  auto& physics = world.System<Physics2DSystem>();
  float width = n * 0.75f + 2;
  GameObject* floor = world.CreateObject("Floor");
  floor->transform.localPosition = {width / 2, -0.5f, 0};
  floor->AddComponent<BoxCollider2D>()->size = {width, 1};
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < n; ++i) {
    GameObject* g = world.CreateObject("Box");
    g->transform.localPosition = {1 + i * 0.75f, 0.26f, 0};
    bodies.push_back(g->AddComponent<Rigidbody2D>());
    g->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
  }
  for (int i = 0; i < 100; ++i) physics.FixedStep(kDt);
  for (auto _ : state) {
    if (keepAwake)
      for (auto* rb : bodies) rb->WakeUp();
    physics.FixedStep(kDt);
  }
  int awake = 0;
  for (auto* rb : bodies) awake += rb->IsAwake();
  state.counters["awake"] = awake;
}
BENCHMARK(Step2D)
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->ArgNames({"bodies", "keepAwake"})
    ->Unit(benchmark::kMicrosecond);

// One ball rolling along a course of 100 wall boxes, bouncing off them.
void Step3D(benchmark::State& state) {
  World world;
  auto& physics = world.System<Physics3DSystem>();
  GameObject* ground = world.CreateObject("Ground");
  ground->transform.localPosition = {0, -0.5f, 100};
  ground->AddComponent<BoxCollider>()->size = {10, 1, 220};
  for (int i = 0; i < 100; ++i) {
    GameObject* wall = world.CreateObject("Wall");
    wall->tag = "Wall";
    wall->transform.localPosition = {(i % 3 - 1) * 2.0f, 1, 2.0f + i * 2};
    wall->AddComponent<BoxCollider>()->size = {1.5f, 2, 0.3f};
  }
  GameObject* ball = world.CreateObject("Ball");
  ball->transform.localPosition = {0, 0.5f, 0};
  auto* rb = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  for (int i = 0; i < 10; ++i) physics.FixedStep(kDt);
  for (auto _ : state) {
    Vec3 v = rb->velocity();
    rb->SetVelocity({v.x, v.y, 5});
    physics.FixedStep(kDt);
  }
}
BENCHMARK(Step3D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
