/*
 * Keeps a 2D body's settings in fields and mirrors them into a Box2D body while one exists.
 * Setters store a value first and forward it after, so a setting made without a body waits in its
 * field; the motion and pose getters ask the body and fall back to the fields or the transform.
 * Angles cross the public methods in degrees and are held in radians.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/World.h"
#include "platform/physics2d/Physics2DSystem.h"

namespace mh {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

void Rigidbody2D::Awake() { system_ = &world().System<Physics2DSystem>(); }
void Rigidbody2D::OnEnable() {
  if (system_) system_->Register(*this);
}
void Rigidbody2D::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  // SetType makes Box2D recompute the mass from the shapes, so the set mass goes back on
  // afterwards. ApplyConstraints must run before ApplyMass, since SetFixedRotation recomputes it
  // as well.
  ApplyConstraints();
  ApplyMass();
  body_->SetAwake(true);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond * kDeg2Rad;
  if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float mass) {
  // Zero, negative and NaN masses all fail the comparison and are stored as 0.0001.
  mass_ = mass > 1e-4f ? mass : 1e-4f;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  constraints_ = c;
  ApplyConstraints();
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  unsigned bits = static_cast<unsigned>(constraints_);
  // Only the bit worth 4 changes and the other constraints survive: 1 becomes 5 when frozen, and 5
  // goes back to 1.
  bits = freeze ? bits | 4u : bits & ~4u;
  SetConstraints(static_cast<RigidbodyConstraints2D>(bits));
}

void Rigidbody2D::ApplyConstraints() {
  if (!body_) return;
  bool fixed = freezeRotation();
  if (body_->IsFixedRotation() != fixed) body_->SetFixedRotation(fixed);
  if (fixed) body_->SetAngularVelocity(0);
}

void Rigidbody2D::ApplyMass() {
  // The body's mass is the set one, whatever the colliders' areas; their shapes still set
  // the centre and the spread of the mass.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starts again from the shapes' own mass, so repeated calls do not scale an earlier result. If
  // the shapes give mass 4 and inertia 2 and mass_ is 1, k is 0.25 and the inertia becomes 0.5.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  float k = md.mass > 0 ? mass_ / md.mass : 1;
  md.I *= k;
  md.mass = mass_;
  body_->SetMassData(&md);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) {
    Vec3 p = transform().position();
    return {p.x, p.y};
  }
  return {body_->GetPosition().x, body_->GetPosition().y};
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * kRad2Deg;
  Vec3 r = transform().rotation() * Vec3::Right();
  return std::atan2(r.y, r.x) * kRad2Deg;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (system_) system_->Prepare();
  // A force is not kept for later: without a dynamic body the call adds nothing.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (system_) system_->Prepare();
  if (!body_ || body_->GetType() != b2_dynamicBody || freezeRotation()) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 target) {
  // The flag is needed because every point is a valid target. The body is woken so that the step
  // does not pass it over.
  hasMoveTarget_ = true;
  moveTarget_ = target;
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::MoveRotation(float degrees) {
  hasRotationTarget_ = true;
  rotationTarget_ = degrees * kDeg2Rad;
  if (body_) body_->SetAwake(true);
}

// A parked body is asleep only to spare the step its work (see Physics2DSystem::ParkStillBodies).
bool Rigidbody2D::IsAwake() const { return body_ && (body_->IsAwake() || parked_); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace mh
