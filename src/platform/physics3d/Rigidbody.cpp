/*
 * Stores a body's settings and passes them to its Bullet body while it has one. Awake finds the
 * system, and OnEnable and OnDisable have it create and drop the Bullet body; setters called
 * without one just update the fields, which Register applies later. Changes of mass, gravity use
 * or kind go through Refresh, while velocity, damping and constraints are written to the body
 * directly.
 */
#include "platform/physics3d/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/World.h"
#include "platform/physics3d/Physics3DSystem.h"

namespace mh {

namespace {
btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

void Rigidbody::Awake() { system_ = &world().System<Physics3DSystem>(); }
void Rigidbody::OnEnable() {
  if (system_) system_->Register(*this);
}
void Rigidbody::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
  // Zero mass would make the body static to Bullet, so zero, negative and NaN values all become
  // 1e-4.
  mass_ = mass > 1e-4f ? mass : 1e-4f;
  if (system_) system_->Refresh(*this, false);
}

void Rigidbody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (system_) system_->Refresh(*this, false);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // A change of kind needs the body removed and added again, hence true.
  if (system_) system_->Refresh(*this, true);
}

// While a body exists its value is the current one; velocity_ is what Register starts from and
// Unregister saves.
Vec3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  if (!body_) return;
  body_->setLinearVelocity(ToBt(v));
  // A sleeping body is not simulated, so the new velocity needs it awake.
  body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (!body_) return;
  body_->setAngularVelocity(ToBt(w));
  body_->activate(true);
}

void Rigidbody::SetDrag(float d) {
  drag_ = d;
  // Bullet sets both dampings in one call, so the other is passed along unchanged.
  if (body_) body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Unfreezing clears the three rotation bits and keeps the position bits: 114 (112 + 2) becomes
  // 2.
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::ApplySettings() {
  if (!body_) return;
  auto free = [&](RigidbodyConstraints f) { return HasFlag(constraints_, f) ? 0.0f : 1.0f; };
  btVector3 lin(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                free(RigidbodyConstraints::FreezePositionZ));
  btVector3 ang(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                free(RigidbodyConstraints::FreezeRotationZ));
  body_->setLinearFactor(lin);
  body_->setAngularFactor(ang);
  // The factors hold back later forces but not speed the body already has. With Y frozen, (3, -2,
  // 0) becomes (3, 0, 0).
  body_->setLinearVelocity(body_->getLinearVelocity() * lin);
  body_->setAngularVelocity(body_->getAngularVelocity() * ang);
  body_->activate(true);
}

// After code moves the transform, this gives the body's old pose until the next Sync.
Vec3 Rigidbody::position() const {
  return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
  if (!body_) return transform().rotation();
  btQuaternion q = body_->getWorldTransform().getRotation();
  return {q.x(), q.y(), q.z(), q.w()};
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!body_ || kinematic_) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again: 10 on a mass of 2 is a force of 20.
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Setting the velocity bypasses the linear factor, so it is applied by hand to keep frozen
      // axes still.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!body_ || kinematic_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:
      // Inertia differs by axis, so no single mass can turn this into a torque. The speed gained
      // in one step is added instead: 5 rad/s² over 0.02 s adds 0.1 rad/s.
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor() * world().fixedDeltaTime());
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

// False without a body.
bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }
void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

}  // namespace mh
