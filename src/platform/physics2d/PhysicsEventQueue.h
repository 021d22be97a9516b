#pragma once
// Contact and trigger events queued while a physics world steps (or while colliders go
// away) and delivered afterwards, shared by the 2D and 3D worlds. Each event reaches both
// sides; a side hears it through ForEachReceiver. An ending contact still reaches the
// survivor when its partner was destroyed in the same frame (the partner's memory lasts
// until the frame ends); later it is dropped, and an enter needs both sides alive.
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics2d/PhysicsEvents.h"

namespace mh {

// Traits name the collider, body, vector, contact point and collision types of a world
// and how a receiver is called.
template <class Traits>
class PhysicsEventQueue {
 public:
  using ColliderT = typename Traits::Collider;
  using BodyT = typename Traits::Body;
  using VecT = typename Traits::Vec;
  using PointT = typename Traits::Point;

  struct Side {
    ColliderT* collider = nullptr;
    Ref<ColliderT> live;
    BodyT* body = nullptr;
    Ref<BodyT> liveBody;
    VecT velocity{};
  };
  enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  struct Event {
    Kind kind;
    Side a, b;
    VecT normal{};  // from b towards a
    std::vector<PointT> points;
    long long frame = 0;
  };

  void Push(Event e, long long frame) {
    e.frame = frame;
    events_.push_back(std::move(e));
  }

  // Callbacks may destroy objects, whose ending contacts are appended and delivered in the
  // same pass; a nested call returns at once.
  void Deliver(long long frame) {
    if (delivering_) return;
    delivering_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) {
      Event e = events_[i];
      bool enter = e.kind == Kind::CollisionEnter || e.kind == Kind::TriggerEnter;
      bool current = e.frame == frame;
      if (enter && !(e.a.live && e.b.live)) continue;
      DeliverTo(e.a, e.b, e, 1, current);
      DeliverTo(e.b, e.a, e, -1, current);
    }
    events_.clear();
    delivering_ = false;
  }

 private:
  void DeliverTo(const Side& self, const Side& other, const Event& e, float normalSign, bool current) {
    ColliderT* me = self.live.get();
    if (!me || (!other.live && !current)) return;
    BodyT* myBody = self.liveBody.get();
    if (e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit) {
      bool enter = e.kind == Kind::TriggerEnter;
      ForEachReceiver(*me, myBody, [&](Component& r) { Traits::Trigger(r, *other.collider, enter); });
      return;
    }
    typename Traits::Collision col;
    col.collider = other.collider;
    col.rigidbody = other.liveBody || current ? other.body : nullptr;
    col.gameObject = &other.collider->gameObject();
    col.transform = &other.collider->transform();
    col.relativeVelocity = other.velocity - self.velocity;
    Traits::SetSelf(col, me, myBody);
    for (auto p : e.points) {
      p.normal = e.normal * normalSign;
      col.contacts.push_back(p);
    }
    bool enter = e.kind == Kind::CollisionEnter;
    ForEachReceiver(*me, myBody, [&](Component& r) { Traits::Contact(r, col, enter); });
  }

  std::vector<Event> events_;
  bool delivering_ = false;
};

}  // namespace mh
