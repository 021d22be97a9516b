// The stand-alone press-and-hold jump on a body of its own, through the real engine.
#include <gtest/gtest.h>

#include "games/voice/chicken_jump/SmoothPressBasedForwardJump.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

struct SmoothPress : ::testing::Test {
  SmoothPress() {
    mh::GameObject* ground = world.CreateObject("Ground");
    ground->tag = "Ground";
    ground->transform.SetLocalPosition({0, -0.5f, 0});
    ground->AddComponent<mh::BoxCollider2D>()->size = {100, 1};
    mh::GameObject* g = world.CreateObject("Jumper");
    g->transform.SetLocalPosition({0, 0.3f, 0});
    body = g->AddComponent<mh::Rigidbody2D>();
    body->SetFreezeRotation(true);
    g->AddComponent<mh::CircleCollider2D>()->radius = 0.3f;
    jump = g->AddComponent<mh::SmoothPressBasedForwardJump>();
    Run(1);  // settled on the ground
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) sim.Step();
  }
  mh::World world;
  mh::SimBackend sim{world, 50};
  mh::Rigidbody2D* body = nullptr;
  mh::SmoothPressBasedForwardJump* jump = nullptr;
};

TEST_F(SmoothPress, APressPushesAtOnceAndHoldingLiftsMore) {
  ASSERT_TRUE(jump->isGrounded);
  sim.pointer().Hold({540, 900});
  sim.Step();
  EXPECT_TRUE(jump->isHolding);
  // The impulse (2, 2) on a body of mass 1, less one step of gravity.
  EXPECT_NEAR(body->velocity().x, 2, 0.05f);
  EXPECT_GT(body->velocity().y, 1.5f);
  Run(0.4);
  EXPECT_FALSE(jump->isGrounded);
  sim.pointer().Release();
  sim.Step();
  EXPECT_FALSE(jump->isHolding);
  Run(3);
  ASSERT_TRUE(jump->isGrounded);
  const float held = body->transform().position().x;

  // A tap of the same start, let go at once, goes less far.
  sim.pointer().Tap({540, 900});
  Run(3);
  EXPECT_LT(body->transform().position().x - held, held);
}

TEST_F(SmoothPress, NoPressInTheAir) {
  body->transform().SetPosition({0, 3, 0});
  Run(0.1);
  ASSERT_FALSE(jump->isGrounded);
  const mh::Vec2 v = body->velocity();
  sim.pointer().Hold({540, 900});
  sim.Step();
  EXPECT_FALSE(jump->isHolding);
  EXPECT_NEAR(body->velocity().x, v.x, 1e-4f);
  sim.pointer().Release();
}

}  // namespace
