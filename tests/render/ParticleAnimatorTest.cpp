/*
 * Drives particle systems and an animator through a real World and checks what they hold or draw.
 * Particle tests advance time with World::Frame, which also starts components, or with Simulate,
 * which steps one system directly. The animator test changes parameters and reads state, sprite
 * and scale back, using frames for the squash alone. Counts and sizes are exact because rates,
 * lifetimes and step lengths are chosen to fit together.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"

using namespace mh;

namespace {

// Builds a system whose sole source is one burst at time 0, so the particle count is known. The
// zero-length frame starts it without ageing anything. The world owns the result, so the pointer
// must not outlive it.
ParticleSystem* MakeBurst(World& world, int count, bool loop = false) {
  auto* g = world.CreateObject("sparks");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->loop = loop;
  ps->duration = 1;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, count}};
  ps->startLifetime = {0.5f, 1.0f};
  ps->startSpeed = {2, 4};
  ps->shapeAngle = 45;
  world.Frame(0);  // starts playing
  return ps;
}

// Seeds both the world and Random before anything is emitted. Ten frames of 0.02 s make 0.2 s,
// less than the shortest lifetime of 0.5 s, so all eight particles are still there. Positions are
// copied out because the world ends with this function.
std::vector<Vec3> RunAndSample(std::uint64_t seed) {
  World world(WorldOptions{seed});
  Random::Seed(seed);
  auto* ps = MakeBurst(world, 8);
  for (int i = 0; i < 10; ++i) world.Frame(0.02);
  std::vector<Vec3> out;
  for (auto& p : ps->particles()) out.push_back(p.position);
  return out;
}

TEST(ParticleSystem, BurstsAgeAndDieAndRunTheSameForTheSameSeed) {
  auto a = RunAndSample(7), b = RunAndSample(7), c = RunAndSample(8);
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  for (Vec3 p : a) EXPECT_GT(p.y, 0);  // thrown upwards within the cone

  World world;
  auto* ps = MakeBurst(world, 5);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);
  // 70 frames of 1/60 s make about 1.17 s, against a cycle and a longest lifetime of 1 s each.
  for (int i = 0; i < 70; ++i) world.Frame(1.0 / 60);  // past the cycle and every lifetime
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());  // the cycle did not loop
}

TEST(ParticleSystem, ContinuousEmissionLoopingBurstsStopAndEmissionSwitch) {
  World world;
  auto* g = world.CreateObject("smoke");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->emission.rateOverTime = 50;
  ps->emission.bursts = {{0.5f, 3}};
  // Longer than the 3 s simulated below, so no particle dies of age and each count is a plain sum.
  ps->startLifetime = 10;
  ps->maxParticles = 1000;
  world.Frame(0.1);
  EXPECT_EQ(ps->particleCount(), 0);  // not playing yet
  ps->Play();
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);  // one cycle: 50 + a burst of 3
  EXPECT_EQ(ps->particleCount(), 53);
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);  // the loop repeats the burst
  EXPECT_EQ(ps->particleCount(), 106);
  // Half a second at 50 per second would add 25 particles if the switch were ignored.
  ps->emission.enabled = false;
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 106);
  ps->emission.enabled = true;
  ps->Stop();
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 106);  // stopped: the living ones stay
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  // Emit works on a stopped system too, but the cap cuts the ten requested down to four.
  ps->maxParticles = 4;
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST(ParticleSystem, DrawsRoundDotsThatFadeAndGrowOverLife) {
  World world;
  auto* cam = world.CreateObject("cam");
  cam->tag = "MainCamera";
  cam->transform.SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  auto* ps = MakeBurst(world, 1);
  ps->startSpeed = 0;
  ps->startLifetime = 1;
  ps->startSize = 1;
  ps->endSize = 3;
  ps->startColor = Color::White();
  ps->colorOverLifetime = true;
  ps->endColor = Color{1, 1, 1, 0};
  // The burst particle was made with the old random speed and lifetime; it has to go so that the
  // one emitted next carries the settings above.
  ps->Clear();
  ps->Emit(1);
  ps->Simulate(0.5f);
  RenderList l = BuildRenderList(world);
  ASSERT_EQ(l.commands.size(), 1u);
  const auto& c = l.commands[0];
  // At 0.5 s of a 1 s life everything is halfway: alpha 0.5 and size 2, which is 384 pixels at 192
  // per unit. A corner radius of half that width makes the square a circle.
  EXPECT_NEAR(c.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(c.Bounds().width(), 2 * 192, 0.01f);  // halfway from size 1 to 3
  EXPECT_NEAR(c.cornerRadius, 192, 0.01f);
  EXPECT_TRUE(c.image.empty());
}

TEST(Animator, ParametersTriggersAndStates) {
  World world;
  auto* g = world.CreateObject("fox");
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->sprite.image = "emoji:🦊";
  auto* anim = g->AddComponent<Animator>();
  anim->AddState("Jump", {"emoji:🐥", true, 0.2f, 0.2f});
  anim->AddState("Idle", {"emoji:🦊", false});
  anim->AddTriggerTransition("jump", "Jump");
  anim->AddBoolTransition("grounded", "Idle", "Jump");
  std::vector<std::string> entered;
  // Added before the first parameter change, so the list catches each state entered in this test.
  anim->onStateEntered.AddListener([&](const std::string& s) { entered.push_back(s); });

  anim->SetFloat("speed", 2.5f);
  anim->SetInteger("lane", 3);
  EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 2.5f);
  EXPECT_EQ(anim->GetInteger("lane"), 3);
  EXPECT_FLOAT_EQ(anim->GetFloat("missing"), 0);

  // Transitions run inside the setter: the state and sprite are checked with no frame in between.
  anim->SetTrigger("jump");
  EXPECT_EQ(anim->currentState(), "Jump");
  EXPECT_FALSE(anim->IsTriggerSet("jump"));  // consumed by its transition
  EXPECT_EQ(sr->sprite.image, "emoji:🐥");
  anim->SetTrigger("wave");  // no transition: stays set until reset
  EXPECT_TRUE(anim->IsTriggerSet("wave"));
  anim->ResetTrigger("wave");
  EXPECT_FALSE(anim->IsTriggerSet("wave"));

  // The squash bends the scale and brings it back.
  world.Frame(0.05);
  // 0.15 s after the jump the squash is still under way, wider in x and lower in y; the 0.5 s that
  // follows lets it end.
  world.Frame(0.1);
  EXPECT_GT(g->transform.localScale().x, 1.01f);
  EXPECT_LT(g->transform.localScale().y, 0.99f);
  for (int i = 0; i < 10; ++i) world.Frame(0.05);
  EXPECT_NEAR(g->transform.localScale().x, 1, 1e-4f);
  EXPECT_NEAR(g->transform.localScale().y, 1, 1e-4f);

  anim->SetBool("grounded", true);
  anim->SetBool("grounded", true);  // no change, no new entry
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(sr->sprite.image, "emoji:🦊");
  // No state of this name was added, yet Play still enters it and tells the listener.
  anim->Play("Custom");
  EXPECT_EQ(entered, (std::vector<std::string>{"Jump", "Idle", "Custom"}));
}

}  // namespace
