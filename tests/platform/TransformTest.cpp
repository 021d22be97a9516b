/*
 * Checks the Transform hierarchy: how local values combine into a world pose, what reparenting
 * keeps, sibling order, and whether the cached world pose stays right. The first tests compare
 * poses with hand-worked numbers within a tolerance. The caching test instead recomputes poses
 * through the Fresh helpers and demands exact equality after each change to a small tree. It also
 * follows poseStamp, which must change when something above the transform changes and stay put
 * otherwise.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/core/World.h"

using namespace mh;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldPoseComposesParentRotationScaleAndPosition) {
  World world;
  GameObject* parent = world.CreateObject("P");
  parent->transform.SetLocalPosition({10, 0, 0});
  parent->transform.SetLocalRotation(Quat::Euler(0, 0, 90));
  parent->transform.SetLocalScale({2, 2, 2});
  GameObject* child = world.CreateObject("C", &parent->transform);
  child->transform.SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then position: (1,0,0) doubles to (2,0,0), turns 90 degrees to (0,2,0)
  // and shifts by 10 in x to (10,2,0).
  ExpectNear(child->transform.position(), {10, 2, 0});
  EXPECT_NEAR(child->transform.eulerAngles().z, 90, 1e-3);
  child->transform.SetPosition({10, 4, 0});
  // The same steps undone: (10,4,0) less the parent's position is (0,4,0), turned back (4,0,0),
  // halved (2,0,0).
  ExpectNear(child->transform.localPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
  World world;
  GameObject* parent = world.CreateObject("P");
  parent->transform.SetLocalPosition({5, 5, 0});
  parent->transform.SetLocalRotation(Quat::Euler(0, 0, 45));
  GameObject* kept = world.CreateObject("Kept");
  kept->transform.SetLocalPosition({1, 2, 0});
  GameObject* reset = world.CreateObject("Reset");
  reset->transform.SetLocalPosition({1, 2, 0});

  // With true the local values are rewritten so that the object stays put in the world; with
  // false, as for reset below, the local values stay and the world pose follows the parent.
  kept->transform.SetParent(&parent->transform, true);
  ExpectNear(kept->transform.position(), {1, 2, 0});
  EXPECT_NEAR(Quat::Angle(kept->transform.rotation(), Quat::Identity()), 0, 1e-3);

  reset->transform.SetParent(&parent->transform, false);
  ExpectNear(reset->transform.localPosition(), {1, 2, 0});
  EXPECT_NEAR(Quat::Angle(reset->transform.rotation(), parent->transform.rotation()), 0, 1e-3);

  kept->transform.SetParent(nullptr, true);
  ExpectNear(kept->transform.position(), {1, 2, 0});
  EXPECT_EQ(parent->transform.childCount(), 1);
}

TEST(Transform, ParentCannotBecomeItsOwnDescendant) {
  World world;
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B", &a->transform);
  // The request is ignored and the tree stays as it was. A loop of parents would leave any walk up
  // to the root, like FreshRotation below, without an end.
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
  c1->transform.SetLocalEulerAngles({10, 20, 30});
  Vec3 e = c1->transform.localEulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

namespace {
// The world pose as computed afresh from the local values, with the cache's arithmetic.
Vec3 FreshPosition(const Transform& t) {
  // Works out one level only; the parent's own pose comes through its TransformPoint, so each
  // level needs its own check.
  return t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition();
}
Quat FreshRotation(const Transform& t) {
  // Recurses to the root and normalizes at every level below it. Exact comparison relies on this
  // order of operations: normalizing just once at the end could differ in the last bits.
  return t.parent() ? (FreshRotation(*t.parent()) * t.localRotation()).Normalized() : t.localRotation();
}
void ExpectFresh(const Transform& t, const char* step) {
  EXPECT_EQ(t.position(), FreshPosition(t)) << step;
  EXPECT_EQ(t.rotation(), FreshRotation(t)) << step;
}
}  // namespace

TEST(Transform, CachedWorldPoseFollowsEveryChangeUpTheTree) {
  World world;
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B", &a->transform);
  GameObject* c = world.CreateObject("C", &b->transform);
  GameObject* other = world.CreateObject("Other");
  other->transform.SetLocalPosition({-4, 1, 0});
  other->transform.SetLocalRotation(Quat::Euler(0, 0, -30));
  b->transform.SetLocalPosition({1, 0, 0});
  b->transform.SetLocalRotation(Quat::Euler(0, 0, 20));
  c->transform.SetLocalPosition({0, 2, 0});
  Transform& leaf = c->transform;

  struct Step {
    const char* name;
    std::function<void()> change;
    // Whether the leaf's stamp must change, which is not quite whether it moves: reparenting with
    // the world pose kept still counts as a change.
    bool movesLeaf = true;
  };
  // The order matters, as each step starts from the tree the last one left. The chain is A, B, C
  // at first; B then goes under Other with C still below it, C later goes under A, and finally C
  // has no parent.
  const Step steps[] = {
      {"first read", [] {}},
      {"grandparent moved",
       [&] {
         a->transform.SetLocalPosition({3, 4, 0});
       }},
      {"grandparent turned",
       [&] {
         a->transform.Rotate({0, 0, 35});
       }},
      {"grandparent scaled",
       [&] {
         a->transform.SetLocalScale({2, 0.5f, 1});
       }},
      {"parent moved in world space",
       [&] {
         b->transform.SetPosition({-1, 7, 0});
       }},
      {"itself moved",
       [&] {
         leaf.SetLocalPosition({1, 1, 0});
       }},
      {"parent reparented, world pose kept", [&] { b->transform.SetParent(&other->transform, true); }},
      {"new grandparent turned", [&] { other->transform.SetLocalRotation(Quat::Euler(0, 0, 75)); }},
      {"old grandparent moved",
       [&] {
         // B now hangs under Other, so A is no longer above the leaf and its move must leave the
         // stamp alone.
         a->transform.SetLocalPosition({-9, -9, 0});
       },
       false},
      {"reparented, local pose kept", [&] { leaf.SetParent(&a->transform, false); }},
      {"new parent moved",
       [&] {
         a->transform.SetLocalPosition({5, 0, 0});
       }},
      {"to the top", [&] { leaf.SetParent(nullptr, true); }},
  };
  std::uint64_t stamp = 0;
  for (const Step& step : steps) {
    step.change();
    // Read before any pose, so the stamp must report the change without a position or rotation
    // read to bring it up to date. Starting from 0, the first step also requires a nonzero stamp.
    EXPECT_EQ(leaf.poseStamp() != stamp, step.movesLeaf) << step.name;
    stamp = leaf.poseStamp();
    ExpectFresh(leaf, step.name);
    ExpectFresh(b->transform, step.name);
    ExpectFresh(leaf, step.name);  // the cached read equals the fresh one too
    EXPECT_EQ(leaf.poseStamp(), stamp) << step.name;
  }
  // Setting the same values again changes nothing.
  const std::uint64_t parentStamp = b->transform.poseStamp();
  // Other is still B's parent, so a real change here would reach B's stamp.
  other->transform.SetLocalPosition(other->transform.localPosition());
  other->transform.SetLocalRotation(other->transform.localRotation());
  EXPECT_EQ(b->transform.poseStamp(), parentStamp);
}
