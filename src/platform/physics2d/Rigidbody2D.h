#pragma once
// A 2D rigid body. Colliders on its object and on children without a body of their own
// belong to it. The body exists while the component is enabled on an active object;
// settings made before that are kept and applied when it is made.
#include "platform/core/Component.h"
#include "platform/physics2d/CachedPose2D.h"
#include "platform/physics2d/Physics2DTypes.h"

class b2Body;

namespace mh {

class Physics2DSystem;

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // The body's pose (world position, rotation about z in degrees).
  Vec2 position() const;
  float rotation() const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Reaches the target in the next step through a velocity, without gravity or drag
  // (Box2D moves a body at most 2 units and a quarter turn per step; a farther target takes
  // more steps).
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);
  bool IsAwake() const;
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2DSystem;
  void ApplyMass();
  void ApplyConstraints();

  Physics2DSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // radians per second while no body exists
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_{};
  bool hasRotationTarget_ = false;
  float rotationTarget_ = 0;  // radians
  // The transform pose as last read or written by the system (x, y, angle in radians).
  float syncedX_ = 0, syncedY_ = 0, syncedAngle_ = 0;
  // The body pose as last written back.
  float bodyX_ = 0, bodyY_ = 0, bodyAngle_ = 0;
  CachedPose2D pose_;  // of the transform
  // A still kinematic body that only its transform moves is left asleep between steps (see
  // Physics2DSystem::ParkStillBodies); moved_ says the transform moved it in this sync.
  bool parked_ = false;
  bool moved_ = false;
};

}  // namespace mh
