/*
 * Checks 3D rigid bodies, colliders, triggers and raycasts by stepping a small world at a fixed
 * rate. A Scene3D owns the world and builds boxes and balls; a test then pushes or moves bodies,
 * runs counted steps and compares poses, speeds and the callback entries that a PhysicsProbe logs.
 * The last two tests take objects apart in several orders and compare two runs bit for bit, so
 * they watch ownership and the skipping of steps rather than motion alone.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsProbe.h"
#include "platform/core/World.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/Camera.h"

using namespace mh;
using mhtest::PhysicsProbe;

namespace {

constexpr double kStep = 0.02;

struct Scene3D {
  World world{WorldOptions{.fixedDeltaTime = kStep}};  // one physics step a frame
  // Has no body, so it stands still until a caller adds one. The tag matters because the probe
  // writes enter entries as name and tag, such as "Enter:Ground/Ground".
  GameObject* Box(const std::string& name, Vec3 at, Vec3 size, const std::string& tag = "Untagged") {
    GameObject* g = world.CreateObject(name);
    g->tag = tag;
    g->transform.SetLocalPosition(at);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }
  // Each ball has the name "Ball", so a lookup by that name finds nothing only when the last one
  // is gone.
  GameObject* Ball(Vec3 at, float radius = 0.5f) {
    GameObject* g = world.CreateObject("Ball");
    g->transform.SetLocalPosition(at);
    g->AddComponent<Rigidbody>();
    g->AddComponent<SphereCollider>()->radius = radius;
    return g;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
};

// The object must have a Rigidbody, as the result of the lookup is dereferenced unchecked.
Rigidbody& Body(GameObject* g) { return *g->GetComponent<Rigidbody>(); }
bool Near(Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-3f; }

}  // namespace

TEST(Physics3D, ForcesGravityAndKinematicBodies) {
  struct Case {
    const char* name;
    ForceMode mode;
    float mass;
    Vec3 push;
    // With mass 2, a force of 10 gives 10 * 0.02 / 2 = 0.1 and an impulse of 10 gives 5, while the
    // velocity change of 3 and the acceleration's 10 * 0.02 = 0.2 leave the mass out.
    float vz;  // after one step
  } cases[] = {
      {"force", ForceMode::Force, 2, {0, 0, 10}, 10 * 0.02f / 2},
      {"impulse", ForceMode::Impulse, 2, {0, 0, 10}, 5},
      {"velocity change", ForceMode::VelocityChange, 2, {0, 0, 3}, 3},
      {"acceleration", ForceMode::Acceleration, 2, {0, 0, 10}, 10 * 0.02f},
  };
  for (auto& c : cases) {
    Scene3D s;
    Physics::SetGravity({0, 0, 0});
    GameObject* ball = s.Ball({0, 0, 0});
    Body(ball).SetMass(c.mass);
    Body(ball).AddForce(c.push, c.mode);
    s.Steps(1);
    EXPECT_NEAR(Body(ball).velocity().z, c.vz, 1e-4f) << c.name;
  }
  Scene3D s;
  Physics::SetGravity({0, -9.81f, 0});
  GameObject* falling = s.Ball({0, 10, 0});
  GameObject* floating = s.Ball({5, 10, 0});
  Body(floating).SetUseGravity(false);
  GameObject* held = s.Ball({10, 10, 0});
  Body(held).SetIsKinematic(true);
  s.Steps(10);
  EXPECT_LT(falling->transform.position().y, 9.9f);
  EXPECT_FLOAT_EQ(floating->transform.position().y, 10);
  EXPECT_FLOAT_EQ(held->transform.position().y, 10);
  Body(floating).SetUseGravity(true);
  Body(held).SetIsKinematic(false);
  s.Steps(5);
  EXPECT_LT(floating->transform.position().y, 10);
  EXPECT_LT(held->transform.position().y, 10);
}

// The constraint is set before the torque, so the frozen ball must refuse the spin from the start,
// while the free one has to turn by an angle above 1 in three steps.
TEST(Physics3D, TorqueSpinsAndFreezeRotationHoldsTheTurn) {
  for (bool frozen : {false, true}) {
    Scene3D s;
    Physics::SetGravity({0, 0, 0});
    GameObject* ball = s.Ball({0, 0, 0});
    if (frozen) Body(ball).SetConstraints(RigidbodyConstraints::FreezeRotation);
    Body(ball).AddTorque({0, 0, 1}, ForceMode::Impulse);
    s.Steps(3);
    EXPECT_EQ(Body(ball).angularVelocity().z > 0, !frozen);
    EXPECT_EQ(Quat::Angle(ball->transform.rotation(), Quat::Identity()) > 1, !frozen);
  }
}

// The hovering ball: a frozen y keeps the height under gravity and pushes while the ball
// rolls on; released, it falls.
TEST(Physics3D, FreezePositionYHoldsTheBallsHeight) {
  Scene3D s;
  GameObject* ball = s.Ball({0, 3, 0});
  auto& rb = Body(ball);
  // The start speed has 4 upwards, and each step adds a push upwards, so the frozen axis must
  // cancel both as well as gravity. The 5 along z stays free and covers 50 * 0.02 * 5 = 5 units.
  rb.SetVelocity({0, 4, 5});
  rb.SetConstraints(RigidbodyConstraints::FreezePositionY);
  for (int i = 0; i < 50; ++i) {
    rb.AddForce({0, 50, 0});
    s.Steps(1);
    ASSERT_FLOAT_EQ(ball->transform.position().y, 3) << "step " << i;
  }
  EXPECT_NEAR(ball->transform.position().z, 5, 0.05f);
  // Clears just this one bit and leaves other constraints as they were. The ball must then drop at
  // once, so neither the start speed nor the earlier pushes may have been stored up.
  rb.SetConstraints(rb.constraints() & ~RigidbodyConstraints::FreezePositionY);
  s.Steps(10);
  EXPECT_LT(ball->transform.position().y, 3);
}

// A ball lands on the ground, or flies into a wall: one enter each way, naming the other
// collider and its tag, with the normal from the other collider towards the receiver.
TEST(Physics3D, CollisionEnterNamesTheOtherColliderAndItsTag) {
  struct Case {
    const char* name;
    Vec3 gravity, start, velocity;
    Vec3 boxAt, boxSize;
    const char* box;
    const char* tag;
    Vec3 ballNormal;
  } cases[] = {
      {"lands", {0, -9.81f, 0}, {0, 2, 0}, {0, 0, 0}, {0, -0.5f, 0}, {20, 1, 20}, "Ground", "Ground", {0, 1, 0}},
      {"hits a wall", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 3}, {20, 2, 0.5f}, "Wall1", "Wall", {0, 0, -1}},
  };
  // Sits on both objects and keeps the contact normals each of them is given, so the two views of
  // one hit can be compared.
  struct Normals : Component {
    std::vector<Vec3> normals;
    void OnCollisionEnter(const Collision& c) override {
      for (auto& p : c.contacts) normals.push_back(p.normal);
    }
  };
  for (auto& c : cases) {
    Scene3D s;
    Physics::SetGravity(c.gravity);
    GameObject* box = s.Box(c.box, c.boxAt, c.boxSize, c.tag);
    GameObject* ball = s.Ball(c.start);
    Body(ball).SetVelocity(c.velocity);
    auto* probe = ball->AddComponent<PhysicsProbe>();
    auto* boxProbe = box->AddComponent<PhysicsProbe>();
    auto* ballNormals = ball->AddComponent<Normals>();
    auto* boxNormals = box->AddComponent<Normals>();
    s.Steps(60);
    EXPECT_EQ(probe->Count(std::string("Enter:") + c.box + "/" + c.tag), 1) << c.name;
    EXPECT_EQ(boxProbe->Count("Enter:Ball/Untagged"), 1) << c.name;
    ASSERT_FALSE(ballNormals->normals.empty()) << c.name;
    ASSERT_FALSE(boxNormals->normals.empty()) << c.name;
    EXPECT_TRUE(Near(ballNormals->normals.front(), c.ballNormal)) << c.name;
    EXPECT_TRUE(Near(boxNormals->normals.front(), -c.ballNormal)) << c.name;
    // The ball still touches the box here, so removing the box has to end the contact. Destroy is
    // deferred, hence the step before the check.
    s.world.Destroy(box);
    s.Steps(1);
    EXPECT_EQ(probe->Count(std::string("Exit:") + c.box), 1) << c.name << ": a destroyed collider ends its contacts";
  }
}

TEST(Physics3D, TriggerEnterReachesBothSidesForMovingBodies) {
  struct Case {
    const char* name;
    bool kinematic;
  } cases[] = {{"dynamic ball", false}, {"kinematic ball", true}};
  for (auto& c : cases) {
    Scene3D s;
    Physics::SetGravity({0, 0, 0});
    GameObject* win = s.Box("Win", {0, 0, 5}, {8, 2, 1});
    win->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* wall = s.Box("Decor", {0, 0, 5}, {0.5f, 0.5f, 0.5f});  // static inside the trigger
    GameObject* ball = s.Ball({0, 0, 0});
    Body(ball).SetIsKinematic(c.kinematic);
    auto* probe = ball->AddComponent<PhysicsProbe>();
    auto* winProbe = win->AddComponent<PhysicsProbe>();
    auto* wallProbe = wall->AddComponent<PhysicsProbe>();
    // Both balls advance 0.1 a step and reach about z 10. With radius 0.5 and a trigger from z 4.5
    // to 5.5, they overlap it from z 4 to 6 and then leave, giving one enter and one exit. At x 3
    // they are inside the trigger's width but clear of the decor, whose half width is 0.25.
    for (int i = 0; i < 100; ++i) {
      if (c.kinematic)
        ball->transform.SetLocalPosition({3, 0, i * 0.1f});  // beside the decor
      else
        Body(ball).SetVelocity({0, 0, 5}),
            ball->transform.SetLocalPosition({3, ball->transform.localPosition().y, ball->transform.localPosition().z});
      s.Steps(1);
    }
    EXPECT_EQ(probe->Count("TriggerEnter:Win"), 1) << c.name;
    EXPECT_EQ(probe->Count("TriggerExit:Win"), 1) << c.name;
    EXPECT_EQ(winProbe->Count("TriggerEnter:Ball"), 1) << c.name;
    EXPECT_EQ(winProbe->Count("TriggerEnter:Decor"), 0) << c.name << ": static pairs never report";
    EXPECT_TRUE(wallProbe->log.empty()) << c.name;
    EXPECT_EQ(probe->Count("Enter:Win/Untagged"), 0) << c.name;
  }
}

// A kinematic piece on a turning trunk is carried along; bursting makes it dynamic.
TEST(Physics3D, KinematicChildFollowsItsParentAndDetachedFallsFree) {
  Scene3D s;
  GameObject* trunk = s.world.CreateObject("Trunk");
  GameObject* piece = s.Box("Piece", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
  piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
  piece->transform.SetParent(&trunk->transform);
  for (int i = 0; i < 20; ++i) {
    trunk->transform.Rotate({0, 0, -4.5f});
    s.Steps(1);
  }
  // Twenty turns of -4.5 degrees make -90, which takes (0, 1) to (1, 0).
  EXPECT_NEAR(Body(piece).position().x, 1, 1e-4f);
  EXPECT_NEAR(Body(piece).position().y, 0, 1e-4f);
  // The body becomes dynamic before the push, because a force on a kinematic body has no effect.
  // For a mass of 1 the push gives 800 * 0.02 = 16, less about 0.2 for gravity.
  Body(piece).SetIsKinematic(false);
  Body(piece).AddForce({0, 800, 0});
  piece->transform.SetParent(nullptr);
  s.Steps(1);
  EXPECT_GT(Body(piece).velocity().y, 10);
  // Five seconds of flight: a launch at 16 comes back down after 2 * 16 / 9.81, about 3.3 s, so
  // the piece ends well below 0.
  s.Steps(250);
  EXPECT_LT(piece->transform.position().y, 0);
}

TEST(Physics3D, RaycastReturnsTheNearestOfTwoBoxes) {
  // Both creation orders are tried, so the nearest box cannot win merely because it was made first
  // or last.
  for (bool nearFirst : {true, false}) {
    Scene3D s;
    GameObject* cam = s.world.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->transform.SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = false;
    GameObject *nearBox, *farBox;
    if (nearFirst) {
      nearBox = s.Box("Near", {0, 0, 0}, {1, 1, 1});
      farBox = s.Box("Far", {0, 0, 5}, {4, 4, 1});
    } else {
      farBox = s.Box("Far", {0, 0, 5}, {4, 4, 1});
      nearBox = s.Box("Near", {0, 0, 0}, {1, 1, 1});
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject, nearBox);
    // The near box is 1 deep around z 0, so its face is at -0.5, 9.5 units from the ray's start at
    // -10; a limit of 5 ends before it.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(Physics::ScreenRaycast({540, 960}, hit));
    EXPECT_EQ(hit.gameObject, nearBox);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit, 5)) << "beyond the distance";
    // Moved by code: the ray sees the new place without a step.
    nearBox->transform.SetLocalPosition({10, 0, 0});
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject, farBox);
    // The pointer picks through the camera.
    auto* probe = farBox->AddComponent<PhysicsProbe>();
    FrameInput down;
    down.pointerPressed = true;
    down.pointerPosition = {540, 960};
    s.world.Frame(kStep, down);
    EXPECT_EQ(probe->mouseDowns, 1);
  }
}

TEST(Physics3D, DestroyingInsideACollisionCallbackIsSafe) {
  Scene3D s;
  s.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  // Two units apart and dropped from heights 1 to 4, the balls land on different steps, so the
  // destructions come one after another in a world that goes on stepping.
  for (int i = 0; i < 4; ++i) {
    GameObject* ball = s.Ball({i * 2.0f, 1.0f + i, 0});
    // Destroys its own object, and with it this component, in the middle of its callback, so
    // nothing after that call may touch a member.
    struct Suicide : Component {
      void OnCollisionEnter(const Collision& c) override {
        world().DestroyImmediate(&gameObject());
        (void)c.gameObject->name;  // still readable in the callback
      }
    };
    ball->AddComponent<Suicide>();
  }
  s.Steps(100);
  EXPECT_EQ(s.world.Find("Ball"), nullptr);
}

// Bodies, shapes and collision objects are owned once: every way of taking them apart
// (component first, object first, switched off and on, a collider moved to another body,
// or the world ending with them alive) leaves the others working, and the sanitizer build
// sees neither a leak nor a double free.
TEST(Physics3D, BulletObjectsSurviveEveryOrderOfTakingThemApart) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below must capture nothing and get the scene and
    // both objects as arguments.
    void (*undo)(Scene3D&, GameObject* ball, GameObject* wall);
  };
  const Case cases[] = {
      {"collider, then body",
       [](Scene3D& s, GameObject* b, GameObject*) {
         s.world.DestroyImmediate(b->GetComponent<SphereCollider>());
         s.world.DestroyImmediate(b->GetComponent<Rigidbody>());
       }},
      {"body, then collider",
       [](Scene3D& s, GameObject* b, GameObject*) {
         s.world.DestroyImmediate(b->GetComponent<Rigidbody>());
         s.Steps(1);  // the collider now stands on its own
         s.world.DestroyImmediate(b->GetComponent<SphereCollider>());
       }},
      {"the whole objects",
       [](Scene3D& s, GameObject* b, GameObject* w) {
         s.world.Destroy(b);
         s.world.Destroy(w);
       }},
      {"switched off and on twice",
       [](Scene3D& s, GameObject* b, GameObject* w) {
         for (int i = 0; i < 2; ++i) {
           b->SetActive(false);
           w->SetActive(false);
           s.Steps(1);
           b->SetActive(true);
           w->SetActive(true);
           s.Steps(1);
         }
       }},
      {"the wall's collider onto a new body",
       [](Scene3D&, GameObject*, GameObject* w) { w->AddComponent<Rigidbody>()->SetIsKinematic(true); }},
      {"left alive for the world to end", [](Scene3D&, GameObject*, GameObject*) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene3D s;
    s.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* wall = s.Box("Wall", {0, 1, 3}, {4, 2, 0.3f}, "Wall");
    GameObject* ball = s.Ball({0, 0.5f, 0});
    Body(ball).SetVelocity({0, 0, 5});
    s.Steps(30);
    c.undo(s, ball, wall);
    s.Steps(30);
    // A new ball still falls onto the ground and rests there.
    GameObject* other = s.Ball({3, 2, 0});
    // Dropped 1.5 units, the new ball lands and settles well within 2 s; resting at its radius of
    // 0.5 shows that the ground and the world still work.
    s.Steps(100);
    EXPECT_NEAR(other->transform.position().y, 0.5f, 0.05f);
  }
}

// With no collider in the world, a step of kinematic bodies is left out; what the bodies show
// (the velocity that carried them, the forces cleared, the flight once set free) must be the
// same bit for bit as in a world whose far-away box makes the step run.
TEST(Physics3D, KinematicBodiesMoveTheSameWhetherOrNotTheStepRuns) {
  struct Run {
    Vec3 velocity, spin, freed;
  };
  auto run = [](bool farBox) {
    Scene3D s;
    if (farBox) s.Box("Far", {500, 500, 500}, {1, 1, 1});
    GameObject* trunk = s.world.CreateObject("Trunk");
    GameObject* piece = s.world.CreateObject("Piece");
    piece->transform.SetLocalPosition({0, 1, 0});
    piece->transform.SetParent(&trunk->transform);
    Rigidbody* body = piece->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Run r;
    for (int i = 0; i < 30; ++i) {
      trunk->transform.Rotate({0, 0, -4.5f});
      trunk->transform.SetLocalPosition({0.01f * static_cast<float>(i), 0, 0});
      if (i == 10) body->AddForce({0, 50, 0});  // a force on a kinematic body does nothing
      s.Steps(1);
    }
    r.velocity = body->velocity();
    r.spin = body->angularVelocity();
    // Set free, the piece flies on with whatever speed and spin the carrying left in it, so a
    // wrong speed also shows up in the final place.
    body->SetIsKinematic(false);
    piece->transform.SetParent(nullptr);
    s.Steps(20);
    r.freed = piece->transform.position();
    return r;
  };
  Run skipped = run(false), stepped = run(true);
  // Guards against two equal runs that both report zero: 4.5 degrees in 0.02 s is about 3.9
  // radians per second, so at radius 1 the speed is near 3.9.
  EXPECT_GT(skipped.velocity.Magnitude(), 0.1f);
  for (auto [a, b] : {std::pair{skipped.velocity, stepped.velocity}, std::pair{skipped.spin, stepped.spin},
                      std::pair{skipped.freed, stepped.freed}}) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
  }
}
