#pragma once
// The 3D physics world of an engine (one per World, like the 2D one). Each fixed step:
// bodies and static colliders follow transforms that code or a parent moved, Bullet steps,
// dynamic bodies write their pose back, and the pairs that started or stopped touching are
// delivered as collision and trigger events to every component of the objects involved.
// Nothing reaches game code from inside Bullet.
//
// Triggers follow the 2D rule: a trigger pair reports when at least one side belongs to a
// body (dynamic or kinematic); two static colliders never report to each other.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/physics2d/PhysicsEventQueue.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Camera.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace mh {

class World;

class Physics3DSystem : public EngineSystem {
 public:
  explicit Physics3DSystem(World& world);
  ~Physics3DSystem() override;

  int order() const override { return 20; }  // after 2D: the topmost 2D collider wins the pointer
  void FixedStep(float dt) override;
  // The nearest collider hit by the main camera's ray gets OnMouseDown on its object.
  bool PointerDown(Vec2 screen) override;
  void FrameEnd(float unscaledDt) override;

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);

  // The nearest hit along the ray within maxDistance (triggers included).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());
  // Through the main camera at a screen point.
  bool ScreenRaycast(Vec2 screen, RaycastHit& hit);

  void Sync();

  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  // Applies a body's changed settings; a change of kind re-adds it to the world.
  void Refresh(Rigidbody& body, bool kindChanged);

 private:
  struct EventTraits {
    using Collider = mh::Collider;
    using Body = Rigidbody;
    using Vec = Vec3;
    using Point = ContactPoint;
    using Collision = mh::Collision;
    static void SetSelf(mh::Collision& c, mh::Collider* me, Rigidbody*) { c.thisCollider = me; }
    static void Contact(Component& r, const mh::Collision& c, bool enter) {
      enter ? r.OnCollisionEnter(c) : r.OnCollisionExit(c);
    }
    static void Trigger(Component& r, mh::Collider& other, bool enter) {
      enter ? r.OnTriggerEnter(other) : r.OnTriggerExit(other);
    }
  };
  using Events = PhysicsEventQueue<EventTraits>;
  struct Touch {
    std::uint64_t sa, sb;
    Collider* a;
    Collider* b;
    bool trigger;
    Vec3 normal;  // from b towards a
    std::vector<ContactPoint> points;
    bool operator<(const Touch& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
  };

  Events::Side MakeSide(Collider* c) const;
  void Queue(bool trigger, bool enter, const Touch& t);
  Rigidbody* FindBody(const Collider& c) const;
  void Attach(Collider& c);
  void Detach(Collider& c);
  void SyncCollider(Collider& c);
  void SyncBody(Rigidbody& rb);
  void RebuildShape(Rigidbody& rb);
  void AddToWorld(Rigidbody& rb);
  void ApplyBodySettings(Rigidbody& rb);
  void PlaceOwnObject(Collider& c);
  bool OnlyCodeMovesAnything() const;
  void StepKinematicOnly(float dt);
  void WriteBack();
  void FindTouches();
  void EndTouches(Collider& c);
  Collider* ColliderAt(const btCollisionObject* obj, int childIndex) const;

  World& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  Vec3 gravity_{0, -9.81f, 0};
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Touch> touches_;  // sorted
  Events events_;
  std::vector<float> scratch_;
  std::uint64_t nextSerial_ = 1;
  bool reresolve_ = false;
  bool syncing_ = false;
  struct Frozen {
    Rigidbody* rb;
    Vec3 position;
  };
  std::vector<Frozen> frozen_;
};

}  // namespace mh
