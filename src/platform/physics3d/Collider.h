#pragma once
// Base of the 3D colliders. A collider belongs to the nearest body on its object or its
// parents; without one it is static and follows its transform when code moves it.
// Triggers are tested on their own and never push anything. The shape settings are plain
// fields, rebuilt before the next step or query when they change.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics3d/BulletOwner.h"
#include "platform/physics3d/Physics3DTypes.h"

class btCollisionObject;
class btCollisionShape;

namespace mh {

class Physics3DSystem;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{};
  float friction = 0.6f;
  float bounciness = 0;

  Rigidbody* attachedRigidbody() const { return attached_; }
  std::uint64_t serial() const { return serial_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void ShapeParams(std::vector<float>& out) const = 0;
  // The shape at a (positive) scale.
  virtual BulletPtr<btCollisionShape> MakeShape(Vec3 scale) const = 0;

 private:
  friend class Physics3DSystem;
  Physics3DSystem* system_ = nullptr;
  bool registered_ = false;
  std::uint64_t serial_ = 0;
  Rigidbody* attached_ = nullptr;
  // The object goes before the shape it refers to.
  BulletPtr<btCollisionShape> shape_;
  BulletPtr<btCollisionObject> object_;  // own object (static collider or trigger)
  int childIndex_ = -1;                  // place in its body's compound shape
  bool dirty_ = true;
  std::vector<float> builtParams_;
  bool builtTrigger_ = false;
  Vec3 builtScale_{}, builtPos_{};
  Quat builtRot_{};
  std::vector<const Transform*> builtChain_;
};

}  // namespace mh
