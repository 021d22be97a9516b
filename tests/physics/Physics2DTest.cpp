/*
 * Steps a small world at a fixed rate and checks how 2D bodies, colliders, triggers and pointer
 * picks behave through the engine's own components. Each test builds a Scene2D, which owns the
 * world, places objects in it, pushes or moves them, runs a counted number of steps and then reads
 * transforms, bodies and the log that a PhysicsProbe keeps of its callbacks. Gravity goes through
 * a static call made after the scene exists, and tests that leave it out but expect a fall rely on
 * a default that pulls down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/PhysicsProbe.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Physics2DSystem.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

using namespace mh;
using mhtest::PhysicsProbe;

namespace {

// Seconds, passed both as the fixed step and as each frame's length. The force tables repeat it as
// 0.02f, so change them together.
constexpr double kStep = 0.02;

// Owns the world, so the GameObject pointers it hands out are valid only while the scene lives and
// the object has not been destroyed.
struct Scene2D {
  World world{WorldOptions{.fixedDeltaTime = kStep}};  // one physics step a frame
  // Without a type the box gets no Rigidbody2D and stands as a bare collider, so Body must not be
  // called on it. The size is the full width and height around the position, which makes a box of
  // height 1 at y 0.5 touch y 0.
  GameObject* Box(const std::string& name, Vec2 at, Vec2 size, std::optional<RigidbodyType2D> type = {}) {
    GameObject* g = world.CreateObject(name);
    g->transform.SetLocalPosition(Vec3{at.x, at.y, 0});
    if (type) g->AddComponent<Rigidbody2D>()->SetBodyType(*type);
    g->AddComponent<BoxCollider2D>()->size = size;
    return g;
  }
  // Centred at -0.5 with height 1, its top face lies at y 0, so a resting unit box has its centre
  // at 0.5.
  GameObject* Ground() { return Box("Ground", {0, -0.5f}, {40, 1}); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
};

// Dereferences the lookup unchecked, so the object must already have a Rigidbody2D.
Rigidbody2D& Body(GameObject* g) { return *g->GetComponent<Rigidbody2D>(); }

}  // namespace

// Continuous force adds F·dt/m per step; an impulse adds I/m at once.
TEST(Physics2D, ForceAndImpulseChangeVelocityByTheReferenceAmounts) {
  struct Case {
    ForceMode2D mode;
    float mass;
    Vec2 push;
    float before, after;  // velocity x right after the call, and after one step
  } cases[] = {
      {ForceMode2D::Force, 2, {10, 0}, 0, 10 * 0.02f / 2},
      {ForceMode2D::Force, 0.5f, {3, 0}, 0, 3 * 0.02f / 0.5f},
      {ForceMode2D::Impulse, 2, {10, 0}, 5, 5},
      {ForceMode2D::Impulse, 4, {-2, 0}, -0.5f, -0.5f},
  };
  for (auto& c : cases) {
    Scene2D s;
    Physics2D::SetGravity({0, 0});
    auto& rb = Body(s.Box("B", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic));
    rb.SetMass(c.mass);
    rb.AddForce(c.push, c.mode);
    EXPECT_NEAR(rb.velocity().x, c.before, 1e-5f);
    s.Steps(1);
    EXPECT_NEAR(rb.velocity().x, c.after, 1e-5f) << "mass " << c.mass;
    // With gravity off nothing else acts, so a force that was not cleared would bring the first
    // row to 0.2 instead of leaving it at 0.1.
    s.Steps(1);
    EXPECT_NEAR(rb.velocity().x, c.after, 1e-5f) << "a force acts for one step only";
  }
}

TEST(Physics2D, TorqueTurnsAndFreezeRotationIgnoresIt) {
  for (bool frozen : {false, true}) {
    Scene2D s;
    Physics2D::SetGravity({0, 0});
    auto& rb = Body(s.Box("B", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic));
    rb.SetFreezeRotation(frozen);
    rb.AddTorque(5, ForceMode2D::Impulse);
    s.Steps(2);
    if (frozen)
      EXPECT_EQ(rb.angularVelocity(), 0);
    else
      EXPECT_GT(rb.angularVelocity(), 0);
    // The frozen body is compared with an exact zero, as not even a tiny turn may get through.
    EXPECT_EQ(frozen, rb.rotation() == 0);
  }
}

// Move-position reaches the target in the next step, for every kind of body, and gravity
// does not pull it off; the move's velocity does not outlast the step.
TEST(Physics2D, MovePositionReachesTheTargetInOneStep) {
  // The target lies sqrt(1 + 2.25), about 1.8 units, from the start, just under the limit of 2; a
  // longer move would fall short in one step. Gravity is left on, so the dynamic row also shows
  // that it does not shift the result.
  for (auto type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
    Scene2D s;
    GameObject* g = s.Box("B", {1, 1}, {1, 1}, type);
    auto& rb = Body(g);
    rb.MovePosition({2, 2.5f});  // Box2D moves a body at most 2 units a step
    s.Steps(1);
    EXPECT_NEAR(rb.position().x, 2, 1e-4f);
    EXPECT_NEAR(rb.position().y, 2.5f, 1e-4f);
    EXPECT_NEAR(g->transform.position().x, 2, 1e-4f);
    EXPECT_NEAR(g->transform.position().y, 2.5f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 0, 1e-4f);
    rb.MoveRotation(45);  // and turns it at most a quarter turn
    s.Steps(1);
    EXPECT_NEAR(rb.rotation(), 45, 1e-2f);
    EXPECT_NEAR(g->transform.eulerAngles().z, 45, 1e-2f);
  }
}

TEST(Physics2D, GravityScaleWorldGravityAndBodyTypeAtRunTime) {
  Scene2D s;
  Physics2D::SetGravity({0, -10});
  GameObject* floating = s.Box("F", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
  Body(floating).SetGravityScale(0);
  GameObject* held = s.Box("K", {5, 10}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject* falling = s.Box("D", {10, 10}, {1, 1}, RigidbodyType2D::Dynamic);
  s.Steps(10);
  EXPECT_FLOAT_EQ(floating->transform.position().y, 10);
  EXPECT_FLOAT_EQ(held->transform.position().y, 10);
  // Speed is updated before position, so ten steps drop the box by 10 * 0.02 * 0.02 * (1 + ... +
  // 10) = 0.22, to about 9.78.
  EXPECT_LT(falling->transform.position().y, 9.9f);
  EXPECT_NEAR(Body(falling).velocity().y, -10 * 10 * kStep, 1e-3f);
  Body(held).SetBodyType(RigidbodyType2D::Dynamic);
  Body(falling).SetBodyType(RigidbodyType2D::Static);
  float stoppedAt = falling->transform.position().y;
  s.Steps(5);
  EXPECT_LT(held->transform.position().y, 10);
  EXPECT_FLOAT_EQ(falling->transform.position().y, stoppedAt);
  Physics2D::SetGravity({0, 10});
  Body(floating).SetGravityScale(1);
  s.Steps(5);
  EXPECT_GT(floating->transform.position().y, 10);
}

TEST(Physics2D, FrozenPositionAxisHoldsUnderPushes) {
  struct Case {
    RigidbodyConstraints2D constraints;
    bool xMoves, yMoves;
  } cases[] = {
      {RigidbodyConstraints2D::None, true, true},
      {RigidbodyConstraints2D::FreezePositionX, false, true},
      {RigidbodyConstraints2D::FreezePositionY, true, false},
      {RigidbodyConstraints2D::FreezeAll, false, false},
  };
  for (auto& c : cases) {
    Scene2D s;
    GameObject* g = s.Box("B", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(g).SetConstraints(c.constraints);
    Body(g).AddForce({3, 0}, ForceMode2D::Impulse);
    s.Steps(10);
    EXPECT_EQ(g->transform.position().x != 0, c.xMoves);
    EXPECT_EQ(g->transform.position().y != 5, c.yMoves);
    // Only the rows with a frozen y prove something here, as the others have already dropped below
    // 5.
    Body(g).SetConstraints(RigidbodyConstraints2D::None);  // release all
    s.Steps(2);
    EXPECT_LT(g->transform.position().y, 5);
  }
}

// A contact normal points from the other collider towards the receiving one.
TEST(Physics2D, ContactNormalsPointFromTheOtherColliderTowardsThisOne) {
  struct Case {
    const char* name;
    Vec2 at, velocity, gravity;
    Vec2 moverNormal;
  } cases[] = {
      {"box lands on the ground", {0, 2}, {0, 0}, {0, -9.81f}, {0, 1}},
      {"box hits a wall on its right", {-3, 5}, {8, 0}, {0, 0}, {-1, 0}},
      {"box hits a wall on its left", {3, 5}, {-8, 0}, {0, 0}, {1, 0}},
  };
  for (auto& c : cases) {
    Scene2D s;
    Physics2D::SetGravity(c.gravity);
    // Gravity picks the obstacle: the falling row gets the ground, the sideways rows a wall from x
    // -0.5 to 0.5. A mover from x -3 has its leading face at -2.5, so at speed 8 it meets the wall
    // after 2 / 8 = 0.25 s, about 13 of the 60 steps.
    GameObject* fixed = c.gravity.y != 0 ? s.Ground() : s.Box("Wall", {0, 5}, {1, 10});
    GameObject* mover = s.Box("Mover", c.at, {1, 1}, RigidbodyType2D::Dynamic);
    Body(mover).SetVelocity(c.velocity);
    auto* mp = mover->AddComponent<PhysicsProbe>();
    auto* fp = fixed->AddComponent<PhysicsProbe>();
    s.Steps(60);
    ASSERT_EQ(mp->Count("Enter2D:" + fixed->name), 1) << c.name;
    ASSERT_EQ(fp->Count("Enter2D:Mover"), 1) << c.name;
    ASSERT_FALSE(mp->normals.empty());
    for (Vec2 n : mp->normals) {
      EXPECT_NEAR(n.x, c.moverNormal.x, 1e-4f) << c.name;
      EXPECT_NEAR(n.y, c.moverNormal.y, 1e-4f) << c.name;
    }
    for (Vec2 n : fp->normals) {
      EXPECT_NEAR(n.x, -c.moverNormal.x, 1e-4f) << c.name;
      EXPECT_NEAR(n.y, -c.moverNormal.y, 1e-4f) << c.name;
    }
  }
}

// Trigger pairs by body kind. Box2D alone reports none of the pairs without a dynamic body;
// the engine reports every pair with a moving (dynamic or kinematic) side.
TEST(Physics2D, TriggerEnterAndExitReachBothObjectsOncePerEntry) {
  // An empty type means a collider without a body. Only the last row has no body on either side,
  // and it is the one that reports nothing.
  struct Case {
    const char* name;
    std::optional<RigidbodyType2D> mover, target;
    bool moverIsTrigger;
    bool reports;
  } cases[] = {
      {"dynamic through static trigger", RigidbodyType2D::Dynamic, {}, false, true},
      {"dynamic trigger through static", RigidbodyType2D::Dynamic, {}, true, true},
      {"kinematic trigger through static", RigidbodyType2D::Kinematic, {}, true, true},
      {"kinematic through static trigger", RigidbodyType2D::Kinematic, {}, false, true},
      {"kinematic trigger through kinematic", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, true, true},
      {"kinematic trigger through static body", RigidbodyType2D::Kinematic, RigidbodyType2D::Static, true, true},
      {"static trigger moved through static", {}, {}, true, false},
  };
  for (auto& c : cases) {
    Scene2D s;
    Physics2D::SetGravity({0, 0});
    GameObject* target = s.Box("Target", {0, 0}, {1, 1}, c.target);
    target->GetComponent<BoxCollider2D>()->isTrigger = !c.moverIsTrigger;
    GameObject* mover = s.Box("Mover", {-3, 0}, {0.5f, 0.5f}, c.mover);
    mover->GetComponent<BoxCollider2D>()->isTrigger = c.moverIsTrigger;
    auto* mp = mover->AddComponent<PhysicsProbe>();
    auto* tp = target->AddComponent<PhysicsProbe>();
    // The half widths add up to 0.25 + 0.5 = 0.75, so the boxes overlap while the mover's x is
    // between -0.75 and 0.75. Going from -3 to 3 and back crosses that span twice.
    for (int i = 0; i < 120; ++i) {  // 6 units at 0.1 per step through the target, and back
      float dx = i < 60 ? 0.1f : -0.1f;
      if (c.mover)
        Body(mover).MovePosition(Body(mover).position() + Vec2{dx, 0});
      else
        mover->transform.SetLocalPosition(mover->transform.localPosition() + Vec3{dx, 0, 0});
      s.Steps(1);
    }
    int expected = c.reports ? 2 : 0;  // once per entry
    EXPECT_EQ(mp->Count("TriggerEnter2D:Target"), expected) << c.name;
    EXPECT_EQ(mp->Count("TriggerExit2D:Target"), expected) << c.name;
    EXPECT_EQ(tp->Count("TriggerEnter2D:Mover"), expected) << c.name;
    EXPECT_EQ(tp->Count("TriggerExit2D:Mover"), expected) << c.name;
    EXPECT_EQ(mp->Count("Enter2D:Target"), 0) << c.name << ": a trigger never collides";
  }
}

// The stuck knife: a kinematic child of a turning parent is carried round each step and
// still meets a static target on the way.
TEST(Physics2D, KinematicChildOfATurningParentIsMovedAndTriggers) {
  Scene2D s;
  GameObject* trunk = s.world.CreateObject("Trunk");
  GameObject* knife = s.Box("Knife", {0, -1.5f}, {0.2f, 1}, RigidbodyType2D::Kinematic);
  knife->GetComponent<BoxCollider2D>()->isTrigger = true;
  // The trunk still sits at the origin unturned, so the knife's local and world poses are equal
  // and parenting does not shift it.
  knife->transform.SetParent(&trunk->transform);
  GameObject* target = s.Box("Target", {1.5f, 0}, {0.3f, 0.3f});
  auto* probe = knife->AddComponent<PhysicsProbe>();
  auto* targetProbe = target->AddComponent<PhysicsProbe>();
  for (int i = 0; i < 20; ++i) {
    trunk->transform.Rotate({0, 0, 4.5f});  // a quarter turn in 20 frames
    s.Steps(1);
    Vec2 body = Body(knife).position();
    Vec3 t = knife->transform.position();
    ASSERT_NEAR(body.x, t.x, 1e-4f);
    ASSERT_NEAR(body.y, t.y, 1e-4f);
  }
  // A quarter turn takes (0, -1.5) to (1.5, 0), where the target is centred, so the knife ends
  // inside it and one enter is due.
  EXPECT_NEAR(Body(knife).position().x, 1.5f, 1e-3f);
  EXPECT_EQ(probe->Count("TriggerEnter2D:Target"), 1);
  EXPECT_EQ(targetProbe->Count("TriggerEnter2D:Knife"), 1);
}

TEST(Physics2D, ColliderThatGainsABodyFalls) {
  Scene2D s;
  GameObject* crate = s.Box("Crate", {0, 5}, {1, 1});
  s.Steps(2);
  EXPECT_FLOAT_EQ(crate->transform.position().y, 5);
  // No type is set, so this also relies on a new Rigidbody2D being dynamic.
  crate->AddComponent<Rigidbody2D>();
  s.Steps(5);
  EXPECT_LT(crate->transform.position().y, 5);
  crate->GetComponent<Rigidbody2D>()->SetEnabled(false);  // back to a still collider
  float y = crate->transform.position().y;
  s.Steps(5);
  EXPECT_FLOAT_EQ(crate->transform.position().y, y);
}

TEST(Physics2D, ReparentingKeepsTheWorldPoseAndTheBodyFollowsItsNewParent) {
  Scene2D s;
  Physics2D::SetGravity({0, 0});
  GameObject* carrier = s.world.CreateObject("Carrier");
  carrier->transform.SetLocalPosition({5, 5, 0});
  GameObject* item = s.Box("Item", {1, 1}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  s.Steps(1);
  // Keeping the world pose turns (1, 1) under a carrier at (5, 5) into the local offset (-4, -4);
  // with the carrier moved to (7, 5) the item lands at (3, 1).
  item->transform.SetParent(&carrier->transform, true);
  carrier->transform.SetLocalPosition({7, 5, 0});
  s.Steps(1);
  EXPECT_NEAR(Body(item).position().x, 3, 1e-4f);
  EXPECT_NEAR(Body(item).position().y, 1, 1e-4f);
  // Released: dynamic again under the root, keeping its place, and falling.
  Physics2D::SetGravity({0, -9.81f});
  item->transform.SetParent(nullptr, true);
  Body(item).SetBodyType(RigidbodyType2D::Dynamic);
  s.Steps(5);
  EXPECT_NEAR(item->transform.position().x, 3, 1e-4f);
  EXPECT_LT(item->transform.position().y, 1);
}

// Colliders on a child belong to the parent's body; events reach both objects.
TEST(Physics2D, ChildColliderMovesWithItsParentBodyAndBothObjectsHearIt) {
  Scene2D s;
  s.Ground();
  GameObject* parent = s.world.CreateObject("Parent");
  parent->transform.SetLocalPosition({0, 3, 0});
  // The parent has a body but no collider of its own; what holds it up is the circle 1 unit below.
  // The foot starts at y 2 and rests at 0.25, its radius, which leaves the parent near 1.25.
  parent->AddComponent<Rigidbody2D>();
  GameObject* foot = s.world.CreateObject("Foot", &parent->transform);
  foot->transform.SetLocalPosition({0, -1, 0});
  foot->AddComponent<CircleCollider2D>()->radius = 0.25f;
  auto* pp = parent->AddComponent<PhysicsProbe>();
  auto* fp = foot->AddComponent<PhysicsProbe>();
  s.Steps(100);
  EXPECT_EQ(pp->Count("Enter2D:Ground"), 1);
  EXPECT_EQ(fp->Count("Enter2D:Ground"), 1);
  EXPECT_NEAR(foot->transform.position().y, 0.25f, 0.03f) << "the foot rests on the ground";
}

TEST(Physics2D, TriggerAndEnabledFlagsTakeEffectAtTheNextStep) {
  for (bool viaTrigger : {true, false}) {
    Scene2D s;
    GameObject* ground = s.Ground();
    GameObject* box = s.Box("Box", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* probe = box->AddComponent<PhysicsProbe>();
    s.Steps(20);
    EXPECT_NEAR(box->transform.position().y, 0.5f, 0.02f);
    if (viaTrigger)
      box->GetComponent<BoxCollider2D>()->isTrigger = true;  // sinks through everything
    else
      ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // Either way the solid contact ends with one exit. As a trigger the box still overlaps the
    // ground and gets a trigger enter instead, while a disabled ground is gone for it altogether.
    s.Steps(20);
    EXPECT_LT(box->transform.position().y, 0);
    EXPECT_EQ(probe->Count("Enter2D:Ground"), 1);
    EXPECT_EQ(probe->Count("Exit2D:Ground"), 1);
    EXPECT_EQ(probe->Count("TriggerEnter2D:Ground"), viaTrigger ? 1 : 0);
  }
}

// Many bodies bounce and settle; once everything is destroyed every begin has its end.
TEST(Physics2D, CollisionBeginAndEndBalance) {
  Scene2D s;
  GameObject* ground = s.Ground();
  std::vector<PhysicsProbe*> probes;
  for (int i = 0; i < 12; ++i) {
    GameObject* b = s.world.CreateObject("Ball" + std::to_string(i));
    b->transform.SetLocalPosition({(i % 4) * 0.7f, 1.0f + i * 0.8f, 0});
    b->AddComponent<Rigidbody2D>();
    auto* c = b->AddComponent<CircleCollider2D>();
    c->radius = 0.3f;
    c->bounciness = 0.6f;
    probes.push_back(b->AddComponent<PhysicsProbe>());
  }
  s.Steps(150);
  s.world.Destroy(ground);
  s.Steps(1);
  int enters = 0, exits = 0;
  for (auto* p : probes)
    for (auto& l : p->log) {
      // rfind with position 0 matches only at the start of the entry, so this is a prefix test
      // that adds 0 or 1 and leaves out TriggerEnter2D entries.
      enters += l.rfind("Enter2D:", 0) == 0;
      exits += l.rfind("Exit2D:", 0) == 0;
    }
  EXPECT_GT(enters, 12);
  // Balls may still lie on each other, so their open contacts are taken out of the sum. A ball
  // pair appears in both balls' logs and counts twice on both sides of the equation; what is left
  // says that ground enters equal ground exits.
  EXPECT_EQ(enters - exits, [&] {
    int touching = 0;  // balls still resting on balls
    for (auto* p : probes)
      for (auto& l : p->log) touching += (l.rfind("Enter2D:Ball", 0) == 0) - (l.rfind("Exit2D:Ball", 0) == 0);
    return touching;
  }());
  for (auto* p : probes)
    EXPECT_EQ(p->Count("Enter2D:Ground"), p->Count("Exit2D:Ground"))
        << "the ground's end reached " << p->gameObject().name;
}

// Destroying objects from inside contact and trigger callbacks, now or at the frame's end.
TEST(Physics2D, DestroyingObjectsInsideContactCallbacksIsSafe) {
  for (bool immediate : {true, false}) {
    Scene2D s;
    s.Ground();
    GameObject* zone = s.Box("Zone", {5, 1}, {2, 2});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    for (int i = 0; i < 6; ++i) {
      GameObject* b =
          s.Box("B" + std::to_string(i), {i * 0.3f, 1.0f + i * 0.2f}, {0.25f, 0.25f}, RigidbodyType2D::Dynamic);
      auto* p = b->AddComponent<PhysicsProbe>();
      // The box is captured by value because the callback destroys its own owner. It removes the
      // other object before itself and spares the ground, which the other boxes still need. With
      // deferred destruction two colliding boxes may both ask for the same objects, and that must
      // do no harm.
      p->onEnter2D = [&s, immediate, b](const Collision2D& c) {
        bool ground = c.gameObject->name == "Ground";
        if (immediate) {
          if (!ground) s.world.DestroyImmediate(c.gameObject);
          s.world.DestroyImmediate(b);
        } else {
          if (!ground) s.world.Destroy(c.gameObject);
          s.world.Destroy(b);
        }
      };
    }
    // Its right face starts at 2.125 and the zone's left face is at 4, so at 0.1 a step it enters
    // after about 19 of the 60 steps.
    GameObject* flier = s.Box("Flier", {2, 1}, {0.25f, 0.25f}, RigidbodyType2D::Kinematic);
    auto* fp = flier->AddComponent<PhysicsProbe>();
    fp->onTrigger2D = [&s, flier](Collider2D& other) {
      s.world.DestroyImmediate(&other.gameObject());
      s.world.DestroyImmediate(flier);
    };
    // The ref turns false once the flier is destroyed, while the plain pointer keeps its old
    // value, so the loop must ask the ref before touching the body.
    Ref<GameObject> flierRef(flier);
    for (int i = 0; i < 60; ++i) {
      if (flierRef) Body(flier).MovePosition(Body(flier).position() + Vec2{0.1f, 0});
      s.Steps(1);
    }
    EXPECT_EQ(s.world.Find("Zone"), nullptr);
    EXPECT_EQ(s.world.Find("Flier"), nullptr);
    EXPECT_NE(s.world.Find("Ground"), nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.world.Find("B" + std::to_string(i)), nullptr);
  }
}

TEST(Physics2D, PolygonAndEdgeCollidersCarryBodies) {
  Scene2D s;
  GameObject* slope = s.world.CreateObject("Edge");
  slope->AddComponent<EdgeCollider2D>()->points = {{-5, 0}, {0, 0}, {5, 0}};
  GameObject* l = s.world.CreateObject("L");
  l->transform.SetLocalPosition({0, 2, 0});
  l->AddComponent<Rigidbody2D>();
  // A concave L shape.
  l->AddComponent<PolygonCollider2D>()->SetPath(0, {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
  auto* probe = l->AddComponent<PhysicsProbe>();
  s.Steps(100);
  EXPECT_EQ(probe->Count("Enter2D:Edge"), 1);
  EXPECT_NEAR(l->transform.position().y, 0, 0.05f);
  // With the L at about the origin its local and world points coincide. The first point is in the
  // lower arm, 0.5 high; the second is inside the 2 by 2 bounding box but in neither arm, so a
  // test by bounds alone would fail here.
  EXPECT_TRUE(l->GetComponent<PolygonCollider2D>()->OverlapPoint({1.5f, 0.25f}));
  EXPECT_FALSE(l->GetComponent<PolygonCollider2D>()->OverlapPoint({1.5f, 1.5f})) << "the notch of the L is empty";
}

TEST(Physics2D, PointerDownGoesToTheTopmostColliderUnderIt) {
  Scene2D s;
  GameObject* cam = s.world.CreateObject("Camera");
  cam->tag = "MainCamera";
  cam->transform.SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  GameObject* back = s.Box("Back", {0, 0}, {4, 4});
  GameObject* front = s.Box("Front", {0, 0}, {1, 1});
  // Closer to the camera at z -10, the front box must win where both overlap, though z plays no
  // part in the 2D physics.
  front->transform.SetLocalPosition({front->transform.localPosition().x, front->transform.localPosition().y, -1});
  auto* bp = back->AddComponent<PhysicsProbe>();
  auto* fp = front->AddComponent<PhysicsProbe>();
  // At 192 px a unit the side point is about 1.04 units off centre, outside the front box's half
  // width of 0.5 and inside the back box's 2.
  Vec2 centre{540, 960}, aside{540 + 200, 960};  // 200 px is about 1 unit at size 5
  struct Tap {
    Vec2 at;
    // Running totals after the tap, not counts for that tap alone: the corner tap hits neither
    // box, so both stay at 1.
    int front, back;
  } taps[] = {{centre, 1, 0}, {aside, 1, 1}, {{10, 10}, 1, 1}};
  for (auto& t : taps) {
    FrameInput down, up;
    down.pointerPressed = true;
    down.pointerPosition = up.pointerPosition = t.at;
    s.world.Frame(kStep, down);
    s.world.Frame(kStep, up);
    EXPECT_EQ(fp->mouseDowns, t.front);
    EXPECT_EQ(bp->mouseDowns, t.back);
  }
  // A UI element over the collider takes the pointer first.
  GameObject* canvas = s.world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* button = s.world.CreateObject("Button", &canvas->transform);
  button->transform.SetLocalPosition(centre);
  button->AddComponent<RectTransform>()->size = {100, 100};
  button->AddComponent<Image>();
  button->AddComponent<Button>();
  FrameInput down, up;
  down.pointerPressed = true;
  down.pointerPosition = up.pointerPosition = centre;
  s.world.Frame(kStep, down);
  s.world.Frame(kStep, up);
  EXPECT_EQ(fp->mouseDowns, 1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), front->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
  // The ray travels right and meets the back box's left face at x -2 before the front box's at
  // -0.5, so the nearest along the ray wins, not the one closest to the camera.
  RaycastHit2D hit = Physics2D::Raycast({-10, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, back->GetComponent<Collider2D>());
  EXPECT_NEAR(hit.point.x, -2, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
}

// Kinematic bodies that a turning wheel carries sleep between steps while nothing touches them.
// Balls dropped onto them, a wheel that stops for a while and starts again, and a knife that
// becomes dynamic and falls must go exactly as when every carried body stays awake.
TEST(Physics2D, CarriedKinematicBodiesParkedOrAwakeMoveTheSame) {
  struct Run {
    std::vector<float> track;  // every ball's and knife's pose, every step
    std::vector<std::string> events;
    std::size_t mostParked = 0;
  };
  auto run = [](bool park) {
    Scene2D s;
    Physics2D::SetGravity({0, -9.81f});
    s.world.System<Physics2DSystem>().parkStillBodies = park;
    // The balls come first: Box2D then meets the knives first when it gathers islands.
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i) {
      GameObject* b = s.world.CreateObject("Ball" + std::to_string(i));
      b->transform.SetLocalPosition({-0.2f + 0.2f * static_cast<float>(i), 1.0f + 1.3f * static_cast<float>(i), 0});
      b->AddComponent<Rigidbody2D>();
      b->AddComponent<CircleCollider2D>()->radius = 0.45f;
      balls.push_back(b);
    }
    GameObject* wheel = s.world.CreateObject("Wheel");
    std::vector<GameObject*> knives;
    // A V of two plates that the balls settle in, touching both, and two more further out.
    const Vec3 places[4] = {{-0.7f, -1, 40}, {0.7f, -1, -40}, {-2.2f, 0.5f, 0}, {2.2f, 0.5f, 0}};
    // The third value of a place is the knife's angle in degrees, not a depth. The rotation is set
    // before parenting, which keeps the world pose.
    for (int i = 0; i < 4; ++i) {
      GameObject* k =
          s.Box("Knife" + std::to_string(i), {places[i].x, places[i].y}, {0.3f, 2.2f}, RigidbodyType2D::Kinematic);
      k->transform.SetLocalRotation(Quat::Euler(0, 0, places[i].z));
      k->transform.SetParent(&wheel->transform, true);
      knives.push_back(k);
    }
    knives[3]->GetComponent<BoxCollider2D>()->isTrigger = true;
    auto* probe = balls[1]->AddComponent<PhysicsProbe>();
    Run r;
    for (int step = 0; step < 240; ++step) {
      // The pause of 60 steps is 1.2 s, against the half second of stillness after which Box2D
      // lets a body sleep.
      const bool turning = step < 80 || step >= 140;  // stops for longer than Box2D waits to sleep
      if (turning) wheel->transform.Rotate({0, 0, 0.4f});
      if (step == 180) knives[0]->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
      s.Steps(1);
      r.mostParked = std::max(r.mostParked, s.world.System<Physics2DSystem>().parkedBodies());
      // Five objects with three values each make 15 floats a step; the last value is the
      // quaternion's z part, not an angle.
      for (GameObject* g : {balls[0], balls[1], balls[2], knives[0], knives[1]}) {
        const Vec3 p = g->transform.position();
        r.track.insert(r.track.end(), {p.x, p.y, g->transform.rotation().z});
      }
    }
    r.events = probe->log;
    return r;
  };
  const Run parked = run(true), awake = run(false);
  // At least three of the four knives must have been parked at once, otherwise the comparison
  // would set two awake runs against each other.
  EXPECT_GE(parked.mostParked, 3u);
  EXPECT_EQ(awake.mostParked, 0u);
  EXPECT_FALSE(parked.events.empty()) << "the balls must reach the knives";
  EXPECT_EQ(parked.events, awake.events);
  ASSERT_EQ(parked.track.size(), awake.track.size());
  // Exact equality is meant, as a small difference can grow over later steps. Index 47, for
  // example, is step 3, value 2: the rotation of the first ball.
  for (std::size_t i = 0; i < parked.track.size(); ++i)
    ASSERT_EQ(parked.track[i], awake.track[i]) << "value " << i % 15 << " of step " << i / 15;
}
