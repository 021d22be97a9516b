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
  floor->transform.SetLocalPosition({width / 2, -0.5f, 0});
  floor->AddComponent<BoxCollider2D>()->size = {width, 1};
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < n; ++i) {
    GameObject* g = world.CreateObject("Box");
    g->transform.SetLocalPosition({1 + i * 0.75f, 0.26f, 0});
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

// One ball rolling along a course of 100 wall boxes at 5 units/s, bouncing off the walls in
// its lane. Each measurement puts the ball back at the start and times 100 steps (two
// seconds of play along the course); left to run on, the ball would soon climb a wall, roll
// off the course and spend the measurement falling through empty space.
void Step3D(benchmark::State& state) {
  constexpr int kSteps = 100;
  World world;
  auto& physics = world.System<Physics3DSystem>();
  GameObject* ground = world.CreateObject("Ground");
  ground->transform.SetLocalPosition({0, -0.5f, 100});
  ground->AddComponent<BoxCollider>()->size = {10, 1, 220};
  for (int i = 0; i < 100; ++i) {
    GameObject* wall = world.CreateObject("Wall");
    wall->tag = "Wall";
    wall->transform.SetLocalPosition({(i % 3 - 1) * 2.0f, 1, 2.0f + i * 2});
    wall->AddComponent<BoxCollider>()->size = {1.5f, 2, 0.3f};
  }
  GameObject* ball = world.CreateObject("Ball");
  auto* rb = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  Vec3 lowest{0, 1e9f, 0};
  for (auto _ : state) {
    state.PauseTiming();
    ball->transform.SetLocalPosition({0, 0.5f, 0});
    ball->transform.SetLocalRotation(Quat::Identity());
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    for (int i = 0; i < 10; ++i) physics.FixedStep(kDt);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      Vec3 v = rb->velocity();
      rb->SetVelocity({v.x, v.y, 5});
      physics.FixedStep(kDt);
    }
    Vec3 p = rb->position();
    if (p.y < lowest.y) lowest = p;
  }
  // Time per step, and where the ball was at its lowest at the end of a measurement (on the
  // course, not fallen off it).
  state.counters["step"] =
      benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["lowest_y"] = lowest.y;
  state.counters["lowest_z"] = lowest.z;
}
BENCHMARK(Step3D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
