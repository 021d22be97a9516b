#pragma once
// The 2D physics world of an engine (one per World; scene loads empty it by destroying
// their objects). Each fixed step: bodies follow transforms that code or a parent moved,
// the Box2D world steps, dynamic and kinematic bodies write their pose back, triggers are
// found, and the contact and trigger events queued meanwhile are delivered to every
// component of the objects involved. Nothing reaches game code from inside Box2D.
//
// Triggers are found by the system itself, not by Box2D: after each step every trigger
// collider is tested for overlap against the colliders around it. A pair reports when at
// least one of the two is on a dynamic or kinematic body, so a kinematic knife meets a
// static trunk or another kinematic knife (Box2D alone would report neither); two static
// colliders never report to each other.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsEventQueue.h"
#include "platform/physics2d/Rigidbody2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace mh {

class World;

class Physics2DSystem : public EngineSystem {
 public:
  explicit Physics2DSystem(World& world);
  ~Physics2DSystem() override;

  int order() const override { return 10; }
  void FixedStep(float dt) override;
  // The topmost collider under the pointer gets OnMouseDown on its object's components.
  bool PointerDown(Vec2 screen) override;
  // Delivers events queued outside a step (a collider switched off or destroyed during the
  // frame ends its contacts) while the destroyed objects can still be read.
  void FrameEnd(float unscaledDt) override;

  // Still kinematic bodies that only their transform moves sleep between steps (see
  // ParkStillBodies). Off, they stay awake as plain Box2D keeps them; the two behave the same.
  bool parkStillBodies = true;
  std::size_t parkedBodies() const;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  // Queries; the bodies are first brought up to date with the transforms.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point);
  Collider2D* OverlapPoint(Vec2 point);  // the topmost: nearest the main camera, then the newest
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity());
  // The topmost collider under a screen point, through the main camera.
  Collider2D* Pick(Vec2 screen);

  // Brings bodies and shapes in line with components and transforms (done before each
  // step and query).
  void Sync();
  // Syncs only when a collider still waits for its shapes (before a force needs the mass).
  void Prepare();

  // Called by the components.
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  b2World& box2d() { return *world_; }

  struct EventTraits {
    using Collider = Collider2D;
    using Body = Rigidbody2D;
    using Vec = Vec2;
    using Point = ContactPoint2D;
    using Collision = Collision2D;
    static void SetSelf(Collision2D& c, Collider2D* me, Rigidbody2D* body) {
      c.otherCollider = me;
      c.otherRigidbody = body;
    }
    static void Contact(Component& r, const Collision2D& c, bool enter) {
      enter ? r.OnCollisionEnter2D(c) : r.OnCollisionExit2D(c);
    }
    static void Trigger(Component& r, Collider2D& other, bool enter) {
      enter ? r.OnTriggerEnter2D(other) : r.OnTriggerExit2D(other);
    }
  };
  using Events = PhysicsEventQueue<EventTraits>;
  Events::Side MakeSide(Collider2D* c) const;
  void Queue(Events::Event e);

 private:
  class Listener;
  struct Overlap {
    std::uint64_t sa, sb;
    Collider2D* a;
    Collider2D* b;
    bool operator<(const Overlap& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
    bool operator==(const Overlap& o) const { return sa == o.sa && sb == o.sb; }
  };

  void SyncBody(Rigidbody2D& rb);
  void ParkStillBodies();
  void SyncCollider(Collider2D& c);
  void AttachCollider(Collider2D& c);
  void DetachCollider(Collider2D& c);
  void BuildFixtures(Collider2D& c, const ShapeFrame2D& frame);
  ShapeFrame2D FrameOf(const Collider2D& c) const;
  Rigidbody2D* FindBody(const Collider2D& c) const;
  void PreStep(float dt);
  void PostStep();
  void FindTriggers();
  void EndOverlaps(Collider2D& c);
  float DepthOf(const Collider2D& c) const;

  World& engine_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Rigidbody2D*> moved_;  // kinematic bodies the transform moved in this sync
  bool fixturesAdded_ = false;       // since the last step: the step looks for new contacts first
  std::vector<Collider2D*> colliders_;
  std::vector<Overlap> overlaps_;                     // sorted
  std::vector<Overlap> overlapsNow_, ended_, began_;  // FindTriggers' lists
  std::vector<b2Fixture*> found_;
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> touching_;  // touching fixture pairs per collider pair
  Events events_;
  std::vector<float> scratch_;
  std::uint64_t nextSerial_ = 1;
  int pendingColliders_ = 0;  // registered colliders whose fixtures are not built
  bool reresolve_ = false;
  bool syncing_ = false;
  // Per step, bodies moved to a target and bodies with frozen axes.
  struct Held {
    Rigidbody2D* rb;
    float x, y;
    Vec2 velocity;
    float angularVelocity;
    bool moved;
  };
  std::vector<Held> held_;
};

}  // namespace mh
