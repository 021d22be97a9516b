/*
 * Checks how a transform turns local values into a world pose and back, and how the parent and
 * child links hold up when objects move in the tree. Each test builds a small hierarchy in its own
 * World and reads poses straight after a change, without running a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

using namespace mh;

namespace {
// The tolerance absorbs float rounding from the rotations.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldPoseComposesParentRotationScaleAndPosition) {
  World world;
  GameObject* parent = world.CreateObject("P");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localRotation = Quat::Euler(0, 0, 90);
  parent->transform.localScale = {2, 2, 2};
  GameObject* child = world.CreateObject("C", &parent->transform);
  child->transform.localPosition = {1, 0, 0};
  // Scale applies first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to
  // (0, 2, 0) and shifts to (10, 2, 0).
  ExpectNear(child->transform.position(), {10, 2, 0});
  EXPECT_NEAR(child->transform.eulerAngles().z, 90, 1e-3);
  // The same steps undone: (0, 4, 0) from the parent, turned back to (4, 0, 0), halved to (2, 0,
  // 0).
  child->transform.SetPosition({10, 4, 0});
  ExpectNear(child->transform.localPosition, {2, 0, 0});
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
  World world;
  GameObject* parent = world.CreateObject("P");
  parent->transform.localPosition = {5, 5, 0};
  parent->transform.localRotation = Quat::Euler(0, 0, 45);
  GameObject* kept = world.CreateObject("Kept");
  kept->transform.localPosition = {1, 2, 0};
  GameObject* reset = world.CreateObject("Reset");
  reset->transform.localPosition = {1, 2, 0};

  kept->transform.SetParent(&parent->transform, true);
  ExpectNear(kept->transform.position(), {1, 2, 0});
  EXPECT_NEAR(Quat::Angle(kept->transform.rotation(), Quat::Identity()), 0, 1e-3);

  // With false the local values stay, so the object takes on the parent's 45 degree turn.
  reset->transform.SetParent(&parent->transform, false);
  ExpectNear(reset->transform.localPosition, {1, 2, 0});
  EXPECT_NEAR(Quat::Angle(reset->transform.rotation(), parent->transform.rotation()), 0, 1e-3);

  kept->transform.SetParent(nullptr, true);
  ExpectNear(kept->transform.position(), {1, 2, 0});
  EXPECT_EQ(parent->transform.childCount(), 1);
}

TEST(Transform, ParentCannotBecomeItsOwnDescendant) {
  World world;
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B", &a->transform);
  // The call must leave both links as they were; a cycle would give a walk up the parents no end.
  a->transform.SetParent(&b->transform);
  EXPECT_EQ(a->transform.parent(), nullptr);
  EXPECT_EQ(b->transform.parent(), &a->transform);
}

TEST(Transform, EulerRoundTripAndSiblingOrder) {
  World world;
  GameObject* p = world.CreateObject("P");
  GameObject* c1 = world.CreateObject("1", &p->transform);
  GameObject* c2 = world.CreateObject("2", &p->transform);
  c2->transform.SetSiblingIndex(0);
  EXPECT_EQ(p->transform.GetChild(0), &c2->transform);
  EXPECT_EQ(c1->transform.GetSiblingIndex(), 1);
  // Three different angles, so that swapped axes would show.
  c1->transform.SetLocalEulerAngles({10, 20, 30});
  Vec3 e = c1->transform.localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}
