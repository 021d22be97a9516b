#pragma once
// A 3D rigid body, dynamic or kinematic. Colliders on its object and on children without a
// body of their own belong to it. Settings made before the body exists are kept.
#include "platform/core/Component.h"
#include "platform/physics3d/BulletOwner.h"
#include "platform/physics3d/Physics3DTypes.h"

class btRigidBody;
class btCompoundShape;

namespace mh {

class Physics3DSystem;

class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 w);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  Vec3 position() const;
  Quat rotation() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics3DSystem;
  void ApplySettings();

  Physics3DSystem* system_ = nullptr;
  // The body goes before the shape it refers to.
  BulletPtr<btCompoundShape> shape_;
  BulletPtr<btRigidBody> body_;
  float mass_ = 1;
  bool useGravity_ = true;
  bool kinematic_ = false;
  Vec3 velocity_{}, angularVelocity_{};
  float drag_ = 0, angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool shapeDirty_ = true;
  Vec3 syncedPos_{};
  Quat syncedRot_{};
};

}  // namespace mh
