#pragma once
// Base of the 2D colliders. A collider belongs to the nearest body on its object or its
// parents; without one it stands still where its transform puts it (it still follows the
// transform when code moves it). The shape settings are plain fields: the physics system
// rebuilds the shape before the next step or query when they, the trigger flag or the
// collider's pose relative to its body changed.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics2d/CachedPose2D.h"
#include "platform/physics2d/Physics2DTypes.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace mh {

class Physics2DSystem;

// Maps collider-local points into the frame of the body the collider belongs to.
struct ShapeFrame2D {
  Vec2 origin, ex{1, 0}, ey{0, 1};
  Vec2 Map(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  float RadiusScale() const { return std::max(ex.Magnitude(), ey.Magnitude()); }
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset{};
  float friction = 0.4f;
  float bounciness = 0;

  Rigidbody2D* attachedRigidbody() const { return attached_; }
  bool OverlapPoint(Vec2 worldPoint) const;
  // A number that grows with creation order (ties in picking go to the newer collider).
  std::uint64_t serial() const { return serial_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape settings as numbers, to notice changes.
  virtual void ShapeParams(std::vector<float>& out) const = 0;
  // Creates the shapes of this collider in body space; each is added as one fixture.
  virtual void BuildShapes(const ShapeFrame2D& frame, std::vector<b2Shape*>& out) const = 0;

 private:
  friend class Physics2DSystem;
  Physics2DSystem* system_ = nullptr;
  bool registered_ = false;
  std::uint64_t serial_ = 0;
  Rigidbody2D* attached_ = nullptr;
  b2Body* body_ = nullptr;  // the body its fixtures are on (its own static one when unattached)
  bool ownsBody_ = false;
  std::vector<b2Fixture*> fixtures_;
  bool dirty_ = true;
  // What the fixtures were built from.
  ShapeFrame2D builtFrame_;
  std::vector<float> builtParams_;
  bool builtTrigger_ = false;
  float builtFriction_ = 0, builtBounciness_ = 0;
  std::vector<const Transform*> builtChain_;           // ancestors up to the body's object
  float syncedX_ = 0, syncedY_ = 0, syncedAngle_ = 0;  // pose of an own static body
  CachedPose2D pose_;                                  // of the transform
  // The shape frame last computed, and the pose stamps of its transform and its body's.
  ShapeFrame2D frame_;
  std::uint64_t frameStamp_ = 0, frameBodyStamp_ = 0;
};

}  // namespace mh
