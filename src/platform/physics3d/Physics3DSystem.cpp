/*
 * Runs a Bullet world alongside the 3D components. Registration only lists colliders and gives
 * bodies an empty compound shape; Sync later builds the shapes and carries moved transforms into
 * Bullet, and both the fixed step and ray casts call it first. After the step, poses go back to
 * the transforms, and the contact points are compared with the sorted touches_ of the step before
 * to queue enter and exit events. Bullet objects point back to their components, so they must
 * leave the world before the component goes.
 */
#include "platform/physics3d/Physics3DSystem.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics2d/AttachmentChain.h"
#include "platform/physics2d/PhysicsEvents.h"

namespace mh {

namespace {
// Which of ours a Bullet object stands for.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }
// A mirrored object has a negative scale, while MakeShape wants sizes: (-2, 1, 1) becomes (2, 1,
// 1).
Vec3 AbsScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
// q and -q are the same turn, hence the absolute value. The limit lets through a difference of
// about 0.16 degrees.
bool Near(Quat a, Quat b) { return std::fabs(Quat::Dot(a, b)) >= 1 - 1e-6f; }
constexpr float kTouching = 0.01f;  // contact points closer than this count as touching

// The nearest hit, noting which child of a compound shape was hit.
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int child = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet reports a hit here only if it beats the nearest so far, so the last child noted
    // belongs to the final hit. A nearer hit on a plain shape resets it to -1.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};
}  // namespace

void BulletDelete::operator()(btCollisionObject* object) const { delete object; }
void BulletDelete::operator()(btRigidBody* body) const { delete body; }
void BulletDelete::operator()(btCollisionShape* shape) const { delete shape; }
void BulletDelete::operator()(btCompoundShape* shape) const { delete shape; }

// The world keeps plain pointers to the four parts, which are declared before it in the class and
// therefore outlive it.
Physics3DSystem::Physics3DSystem(World& world)
    : engine_(world),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(ToBt(gravity_));
}

Physics3DSystem::~Physics3DSystem() {
  // Objects are normally gone by now (the world destroys them first); release what is left.
  for (auto* c : colliders_) Detach(*c), c->registered_ = false;
  // Bodies go after the colliders, because Detach still needs the compound shape. Each body is
  // freed before the shape it points to.
  for (auto* rb : bodies_) {
    world_->removeRigidBody(rb->body_.get());
    rb->body_.reset();
    rb->shape_.reset();
  }
}

void Physics3DSystem::SetGravity(Vec3 g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (auto* rb : bodies_) rb->body_->activate(true);
}

// --- registration ------------------------------------------------------------------------

void Physics3DSystem::Register(Rigidbody& rb) {
  if (rb.body_) return;
  // The compound starts empty; shapeDirty_ makes the next Sync fill it with the colliders that
  // resolve to this body.
  rb.shape_.reset(new btCompoundShape());
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, rb.shape_.get());
  rb.body_.reset(new btRigidBody(info));
  rb.body_->setUserIndex(kBodyObject);
  rb.body_->setUserPointer(&rb);
  rb.body_->setWorldTransform(PoseOf(rb.transform()));
  // Bullet derives a kinematic body's velocity from the gap between these two poses. Left at the
  // origin, the first step would see a jump from there to the start position.
  rb.body_->setInterpolationWorldTransform(rb.body_->getWorldTransform());
  rb.syncedPos_ = rb.transform().position();
  rb.syncedRot_ = rb.transform().rotation();
  rb.shapeDirty_ = true;
  AddToWorld(rb);
  rb.body_->setLinearVelocity(ToBt(rb.velocity_));
  rb.body_->setAngularVelocity(ToBt(rb.angularVelocity_));
  bodies_.push_back(&rb);
  // The new body may be nearer to some colliders than the one they have now, so the next Sync
  // looks again.
  reresolve_ = true;
}

void Physics3DSystem::Unregister(Rigidbody& rb) {
  if (!rb.body_) return;
  // These colliders point to the body and their shapes sit in its compound, so they are taken off
  // while both exist. Detach marks them dirty, and the next Sync gives them another body or makes
  // them static.
  for (auto* c : colliders_)
    if (c->attached_ == &rb) Detach(*c);
  // Kept in the fields so that a later Register starts the body with the motion it had.
  rb.velocity_ = FromBt(rb.body_->getLinearVelocity());
  rb.angularVelocity_ = FromBt(rb.body_->getAngularVelocity());
  world_->removeRigidBody(rb.body_.get());
  rb.body_.reset();
  rb.shape_.reset();
  std::erase(bodies_, &rb);
  // An entry left here would let WriteBack follow a pointer to a component that may be gone.
  std::erase_if(frozen_, [&](const Frozen& f) { return f.rb == &rb; });
  reresolve_ = true;
}

void Physics3DSystem::Register(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  // Zero means no serial yet. A collider keeps its number when it is registered again, so the
  // order within its pairs stays the same.
  if (c.serial_ == 0) c.serial_ = nextSerial_++;
  c.dirty_ = true;
  colliders_.push_back(&c);
}

void Physics3DSystem::Unregister(Collider& c) {
  if (!c.registered_) return;
  Detach(c);
  // A touch left behind would make FindTouches read this collider later, when it may no longer
  // exist; its exits are queued now instead.
  EndTouches(c);
  c.registered_ = false;
  std::erase(colliders_, &c);
}

// Flags, mass, gravity and damping as the body's settings ask.
void Physics3DSystem::ApplyBodySettings(Rigidbody& rb) {
  btRigidBody* b = rb.body_.get();
  int flags = b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.kinematic_) {
    b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // With zero mass no contact or force can move the body. Deactivation is disabled so that
    // Bullet keeps working out its velocity from pose to pose.
    b->setMassProps(0, btVector3(0, 0, 0));
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    if (rb.shape_->getNumChildShapes() > 0)
      rb.shape_->calculateLocalInertia(rb.mass_, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * rb.mass_);  // a small sphere's, until a shape arrives
    b->setMassProps(rb.mass_, inertia);
    // A body that was kinematic would otherwise never fall asleep. The state has to be forced, as
    // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION.
    if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
  }
  b->updateInertiaTensor();
  // The flag stops the world from handing the body its own gravity when it is added or when the
  // world's gravity changes. The body's present gravity is a separate value and is set below.
  if (rb.useGravity_)
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b->setGravity(rb.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
  b->setDamping(rb.drag_, rb.angularDrag_);
  rb.ApplySettings();
  b->activate(true);
}

void Physics3DSystem::AddToWorld(Rigidbody& rb) {
  // The settings go on twice: before adding, because addRigidBody chooses the collision group from
  // the body's flags, and after it, so that the component's values stand over anything that adding
  // changed.
  ApplyBodySettings(rb);
  world_->addRigidBody(rb.body_.get());  // picks the broadphase group of its kind
  ApplyBodySettings(rb);
}

void Physics3DSystem::Refresh(Rigidbody& rb, bool kindChanged) {
  if (!rb.body_) return;
  if (!kindChanged) {
    ApplyBodySettings(rb);
    return;
  }
  // The collision group is fixed when a body is added, so a change of kind has to take it out and
  // put it back. A body that is now dynamic keeps its speed; a kinematic one gets its velocity
  // from its poses.
  btVector3 v = rb.body_->getLinearVelocity(), w = rb.body_->getAngularVelocity();
  world_->removeRigidBody(rb.body_.get());
  AddToWorld(rb);
  if (!rb.kinematic_) {
    rb.body_->setLinearVelocity(v);
    rb.body_->setAngularVelocity(w);
  }
}

// --- keeping Bullet in line with the components --------------------------------------------

Rigidbody* Physics3DSystem::FindBody(const Collider& c) const {
  // A Rigidbody that is not registered has no Bullet body and does not count, so its colliders
  // resolve as if it were absent.
  return NearestBody<Rigidbody>(c.transform(), [](const Rigidbody& rb) { return rb.body_ != nullptr; });
}

// Undoes either form of attachment, own object or compound child, and does no harm when there is
// none. The shape is freed last, once neither the object nor the compound refers to it. A
// childIndex_ of -1 means that the shape never entered the compound.
void Physics3DSystem::Detach(Collider& c) {
  if (c.object_) {
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
  }
  if (c.attached_ && c.childIndex_ >= 0 && c.attached_->shape_) {
    c.attached_->shape_->removeChildShape(c.shape_.get());  // the others' places are renumbered at the next sync
    c.attached_->shapeDirty_ = true;
  }
  c.shape_.reset();
  c.childIndex_ = -1;
  c.attached_ = nullptr;
  c.dirty_ = true;
}

void Physics3DSystem::PlaceOwnObject(Collider& c) {
  const Transform& t = c.transform();
  Vec3 p = t.TransformPoint(c.center);
  Quat r = t.rotation();
  // For a collider with its own object, builtPos_ and builtRot_ hold the world pose; for a
  // compound child, RebuildShape stores the pose relative to the body in the same fields.
  if (p == c.builtPos_ && r == c.builtRot_) return;
  c.object_->setWorldTransform(btTransform(ToBt(r), ToBt(p)));
  c.object_->setInterpolationWorldTransform(c.object_->getWorldTransform());
  // Before the object is added it has no broadphase handle, and adding it computes the bounds
  // anyway.
  if (c.object_->getBroadphaseHandle()) world_->updateSingleAabb(c.object_.get());
  c.builtPos_ = p;
  c.builtRot_ = r;
}

void Physics3DSystem::Attach(Collider& c) {
  Detach(c);
  c.dirty_ = false;
  c.attached_ = FindBody(c);
  // The chain, parameters, trigger flag and scale recorded from here on are what SyncCollider
  // compares to decide whether this build still holds.
  ChainOf(c.transform(), c.attached_ ? &c.attached_->transform() : nullptr, c.builtChain_);
  scratch_.clear();
  c.ShapeParams(scratch_);
  c.builtParams_ = scratch_;
  c.builtTrigger_ = c.isTrigger;
  c.builtScale_ = AbsScale(c.transform());
  c.shape_ = c.MakeShape(c.builtScale_);
  // A trigger on a body keeps attached_ but still gets its own object, since Bullet's no-response
  // flag applies to a whole object and not to one child of a compound.
  if (c.attached_ && !c.isTrigger) {
    c.attached_->shapeDirty_ = true;  // becomes a child of the body's compound shape
    return;
  }
  c.object_.reset(new btCollisionObject());
  c.object_->setCollisionShape(c.shape_.get());
  c.object_->setUserIndex(kColliderObject);
  c.object_->setUserPointer(&c);
  c.object_->setFriction(c.friction);
  c.object_->setRestitution(c.bounciness);
  // NaN equals nothing, so the first PlaceOwnObject cannot return early and the object is placed
  // before it is added.
  c.builtPos_ = {std::nanf(""), 0, 0};
  if (c.isTrigger) {
    c.object_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet skips a pair when both objects are inactive. A trigger that stays active goes on
    // being tested against sleeping bodies.
    c.object_->forceActivationState(DISABLE_DEACTIVATION);
    PlaceOwnObject(c);
    world_->addCollisionObject(c.object_.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
  } else {
    c.object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    PlaceOwnObject(c);
    // Bullet puts kinematic bodies in the static group too, so this mask leaves out pairs with
    // them as well as with other static colliders. Triggers have a group of their own and still
    // meet static colliders.
    world_->addCollisionObject(c.object_.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
}

void Physics3DSystem::SyncCollider(Collider& c) {
  // FindBody is asked only after a body came or went, which saves the search on ordinary syncs.
  bool reattach = c.dirty_ ||
                  ChainChanged(c.transform(), c.attached_ ? &c.attached_->transform() : nullptr, c.builtChain_) ||
                  (reresolve_ && FindBody(c) != c.attached_);
  if (!reattach) {
    // The shape settings are public fields that nothing reports as changed, so their present
    // values are gathered and compared with those of the build.
    scratch_.clear();
    c.ShapeParams(scratch_);
    reattach =
        scratch_ != c.builtParams_ || c.isTrigger != c.builtTrigger_ || !Near(AbsScale(c.transform()), c.builtScale_);
  }
  if (reattach) {
    Attach(c);
    return;
  }
  if (c.object_) {
    PlaceOwnObject(c);
  } else if (c.attached_) {
    // A child collider moved against its body: the compound is rebuilt.
    const Transform& bt = c.attached_->transform();
    // The pose is compared in the body's space, where it stays the same while body and child move
    // together. With an unrotated body at x 1 and the collider at x 3, rel.x is 2 wherever the
    // pair goes. The tolerance of Near keeps rounding from forcing a rebuild.
    Quat inv = bt.rotation().Inverse();
    Vec3 rel = inv * (c.transform().TransformPoint(c.center) - bt.position());
    Quat relRot = (inv * c.transform().rotation()).Normalized();
    if (!Near(rel, c.builtPos_) || !Near(relRot, c.builtRot_)) c.attached_->shapeDirty_ = true;
  }
}

void Physics3DSystem::RebuildShape(Rigidbody& rb) {
  rb.shapeDirty_ = false;
  while (rb.shape_->getNumChildShapes() > 0) rb.shape_->removeChildShapeByIndex(rb.shape_->getNumChildShapes() - 1);
  const Transform& bt = rb.transform();
  Quat inv = bt.rotation().Inverse();
  for (auto* c : colliders_) {
    // Left out are other bodies' colliders, triggers with their own object, and colliders whose
    // MakeShape gave nothing.
    if (c->attached_ != &rb || c->object_ || !c->shape_) continue;
    c->builtPos_ = inv * (c->transform().TransformPoint(c->center) - bt.position());
    c->builtRot_ = (inv * c->transform().rotation()).Normalized();
    // Read before the child is added, so the count is the index it will get: 0 for the first, 1
    // for the next. ColliderAt finds the collider again by this number.
    c->childIndex_ = rb.shape_->getNumChildShapes();
    rb.shape_->addChildShape(btTransform(ToBt(c->builtRot_), ToBt(c->builtPos_)), c->shape_.get());
    // Bullet holds one friction and one restitution for the whole body, so the last collider in
    // the list decides both.
    rb.body_->setFriction(c->friction);
    rb.body_->setRestitution(c->bounciness);
  }
  Refresh(rb, false);  // new inertia
  world_->updateSingleAabb(rb.body_.get());
}

void Physics3DSystem::SyncBody(Rigidbody& rb) {
  Vec3 p = rb.transform().position();
  Quat r = rb.transform().rotation();
  if (p == rb.syncedPos_ && r == rb.syncedRot_) return;
  // Code or a parent moved the transform. A kinematic body is carried there by the step
  // (so it pushes what is in the way); others are placed at once.
  btTransform pose(ToBt(r), ToBt(p));
  rb.body_->setWorldTransform(pose);
  // The old interpolation pose of a kinematic body is left in place, because the step divides the
  // gap by dt: a move of 0.1 in a step of 0.02 gives a velocity of 5. Other bodies get no velocity
  // from being placed.
  if (!rb.kinematic_) rb.body_->setInterpolationWorldTransform(pose);
  rb.body_->activate(true);
  world_->updateSingleAabb(rb.body_.get());
  rb.syncedPos_ = p;
  rb.syncedRot_ = r;
}

void Physics3DSystem::Sync() {
  if (syncing_) return;
  syncing_ = true;
  // Colliders come before bodies, since syncing one can set its body's shapeDirty_, which the
  // second loop acts on. reresolve_ is cleared only once every collider has looked for its body.
  for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  reresolve_ = false;
  for (auto* rb : bodies_) {
    SyncBody(*rb);
    if (rb->shapeDirty_) RebuildShape(*rb);
  }
  syncing_ = false;
}

// --- the step ----------------------------------------------------------------------------

void Physics3DSystem::WriteBack() {
  for (auto& f : frozen_) {
    if (!f.rb->body_) continue;
    btTransform& xf = f.rb->body_->getWorldTransform();
    btVector3 p = xf.getOrigin(), v = f.rb->body_->getLinearVelocity();
    auto c = f.rb->constraints_;
    // Each frozen axis returns to its place before the step and loses its speed. With x frozen at
    // 3, a body that ended at (3.2, 5, 0) goes to (3, 5, 0) and keeps its y and z velocity.
    if (HasFlag(c, RigidbodyConstraints::FreezePositionX)) p.setX(f.position.x), v.setX(0);
    if (HasFlag(c, RigidbodyConstraints::FreezePositionY)) p.setY(f.position.y), v.setY(0);
    if (HasFlag(c, RigidbodyConstraints::FreezePositionZ)) p.setZ(f.position.z), v.setZ(0);
    xf.setOrigin(p);
    f.rb->body_->setLinearVelocity(v);
  }
  for (auto* rb : bodies_) {
    // A kinematic body's transform leads and Bullet follows, so there is nothing to write back.
    if (rb->kinematic_) continue;
    const btTransform& xf = rb->body_->getWorldTransform();
    Vec3 p = FromBt(xf.getOrigin());
    Quat r = FromBt(xf.getRotation());
    Transform& t = rb->transform();
    t.SetPosition(p);
    t.SetRotation(r);
    // Read back from the transform, not taken from p and r, because storing the pose under a
    // parent may round it. SyncBody compares exactly and would take the difference for a move made
    // by code.
    rb->syncedPos_ = t.position();
    rb->syncedRot_ = t.rotation();
  }
}

Collider* Physics3DSystem::ColliderAt(const btCollisionObject* obj, int childIndex) const {
  // The casts rely on Register and Attach having stored the pointer that matches the user index.
  // For a body, the child index picks the collider; when no child has that index, the body's first
  // one stands in.
  if (obj->getUserIndex() == kColliderObject) return static_cast<Collider*>(obj->getUserPointer());
  auto* rb = static_cast<Rigidbody*>(obj->getUserPointer());
  Collider* first = nullptr;
  for (auto* c : colliders_)
    if (c->attached_ == rb && !c->object_ && c->childIndex_ >= 0) {
      if (c->childIndex_ == childIndex) return c;
      if (!first) first = c;
    }
  return first;
}

void Physics3DSystem::FindTouches() {
  // A pair starts touching when a contact point comes within kTouching and stays touching
  // while Bullet keeps any point for it, so a rolling contact does not flicker.
  auto wasTouching = [&](const Collider* a, const Collider* b) {
    // The binary search needs touches_ sorted by serial pair, as the last step left it.
    auto it = std::lower_bound(
        touches_.begin(), touches_.end(), std::pair(a->serial_, b->serial_),
        [](const Touch& t, std::pair<std::uint64_t, std::uint64_t> k) { return std::pair(t.sa, t.sb) < k; });
    return it != touches_.end() && it->a == a && it->b == b;
  };
  std::vector<Touch> now;
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      Collider* a = ColliderAt(m->getBody0(), pt.m_index0);
      Collider* b = ColliderAt(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      if (a->attached_ && a->attached_ == b->attached_) continue;  // a body's own trigger
      bool trigger = a->isTrigger || b->isTrigger;
      if (trigger && !a->attached_ && !b->attached_) continue;
      Vec3 n = FromBt(pt.m_normalWorldOnB);  // from b (body1) towards a (body0)
      // Bullet may give the two objects in either order. Putting the lower serial first gives a
      // pair one key, so serials 7 and 3 are stored as (3, 7) with the normal reversed.
      if (b->serial_ < a->serial_) std::swap(a, b), n = -n;
      // A new pair whose point is 0.03 apart is ignored, while a pair already touching is kept at
      // that distance.
      if (pt.getDistance() > kTouching && !wasTouching(a, b)) continue;
      // Further points of a pair join the same touch, so it causes one event; the normal is that
      // of the first point accepted.
      auto it = std::find_if(now.begin(), now.end(), [&](const Touch& t) { return t.a == a && t.b == b; });
      if (it == now.end()) {
        now.push_back({a->serial_, b->serial_, a, b, trigger, n, {}});
        it = now.end() - 1;
      }
      it->points.push_back({FromBt(pt.getPositionWorldOnB()), {}, pt.getDistance()});
    }
  }
  std::sort(now.begin(), now.end());
  auto key = [](const Touch& t) { return std::pair(t.sa, t.sb); };
  std::size_t i = 0, j = 0;
  // Walks both sorted lists together. With old keys (1,2), (1,5) and new keys (1,5), (2,3), the
  // pair (1,2) exits, (1,5) passes without an event and (2,3) enters.
  while (i < touches_.size() || j < now.size()) {
    if (j == now.size() || (i < touches_.size() && key(touches_[i]) < key(now[j]))) {
      Queue(touches_[i].trigger, false, touches_[i]);
      ++i;
    } else if (i == touches_.size() || key(now[j]) < key(touches_[i])) {
      Queue(now[j].trigger, true, now[j]);
      ++j;
    } else {
      ++i, ++j;
    }
  }
  touches_ = std::move(now);
}

void Physics3DSystem::EndTouches(Collider& c) {
  for (auto it = touches_.begin(); it != touches_.end();) {
    if (it->a == &c || it->b == &c) {
      Queue(it->trigger, false, *it);
      it = touches_.erase(it);
    } else {
      ++it;
    }
  }
}

// With no collider anywhere and only kinematic bodies, a step can touch nothing: no shape
// to meet, no body that physics moves. All it does is what Bullet does to each kinematic
// body before its step (the velocity that carried it from its last pose, which `velocity()`
// reads) and clearing the forces after it, so that is all that is done.
bool Physics3DSystem::OnlyCodeMovesAnything() const {
  if (!colliders_.empty() || !touches_.empty()) return false;
  // True for an empty list as well, so a world without bodies also takes the short way.
  return std::all_of(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody* rb) { return rb->body_->isKinematicObject(); });
}

void Physics3DSystem::StepKinematicOnly(float dt) {
  for (auto* rb : bodies_) {
    btRigidBody* b = rb->body_.get();
    if (b->getActivationState() != ISLAND_SLEEPING) b->saveKinematicState(dt);
  }
  for (auto* rb : bodies_) rb->body_->clearForces();
}

void Physics3DSystem::FixedStep(float dt) {
  Sync();
  frozen_.clear();
  for (auto* rb : bodies_) {
    // The mask 14 covers the bits 2, 4 and 8; a body with none of them needs no saved position.
    // Positions are taken after Sync, so code can still move a frozen body through its transform.
    if (rb->kinematic_ || (static_cast<unsigned>(rb->constraints_) & 14u) == 0) continue;
    frozen_.push_back({rb, FromBt(rb->body_->getWorldTransform().getOrigin())});
  }
  // A dt of practically zero is left to Bullet, which then makes no step. Otherwise the zero for
  // sub-steps makes Bullet advance once by exactly dt, without splitting or interpolating.
  if (OnlyCodeMovesAnything() && !btFuzzyZero(dt))
    StepKinematicOnly(dt);
  else
    world_->stepSimulation(dt, 0, dt);
  WriteBack();
  FindTouches();
  // Handlers run last, when the transforms and touches_ are already settled for this step.
  events_.Deliver(engine_.frameCount());
}

// --- events ------------------------------------------------------------------------------

Physics3DSystem::Events::Side Physics3DSystem::MakeSide(Collider* c) const {
  Events::Side s;
  s.collider = c;
  s.live = c;
  s.body = c->attached_;
  s.liveBody = c->attached_;
  // Copied when the event is queued, so a handler that changes the body's speed does not alter
  // what the event reports.
  if (c->attached_ && c->attached_->body_) s.velocity = FromBt(c->attached_->body_->getLinearVelocity());
  return s;
}

void Physics3DSystem::Queue(bool trigger, bool enter, const Touch& t) {
  using K = Events::Kind;
  K kind = trigger ? (enter ? K::TriggerEnter : K::TriggerExit) : (enter ? K::CollisionEnter : K::CollisionExit);
  Events::Event e{kind, MakeSide(t.a), MakeSide(t.b), t.normal, {}, 0};
  // Contact points go only with a collision's start; exits and trigger events carry none.
  if (kind == K::CollisionEnter) e.points = t.points;
  events_.Push(std::move(e), engine_.frameCount());
}

// Exits queued by Unregister outside a fixed step are handed over here, even in a frame that runs
// no step.
void Physics3DSystem::FrameEnd(float) { events_.Deliver(engine_.frameCount()); }

// --- ray casts -----------------------------------------------------------------------------

bool Physics3DSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  Sync();
  // The ray needs a finite end point, so an infinite or NaN distance becomes 100000.
  if (!std::isfinite(maxDistance)) maxDistance = 1e5f;
  Vec3 dir = ray.direction.Normalized();
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
  NearestRay cb(from, to);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  Collider* c = ColliderAt(cb.m_collisionObject, cb.child);
  if (!c) return false;
  hit.collider = c;
  hit.rigidbody = c->attached_;
  hit.gameObject = &c->gameObject();
  hit.transform = &c->transform();
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  // The fraction runs along the whole ray: 0.25 with a maxDistance of 40 is a distance of 10. This
  // holds because the direction was normalized.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return true;
}

bool Physics3DSystem::ScreenRaycast(Vec2 screen, RaycastHit& hit) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  return Raycast(cam->ScreenPointToRay(screen), hit, cam->farClipPlane);
}

bool Physics3DSystem::PointerDown(Vec2 screen) {
  RaycastHit hit;
  if (!ScreenRaycast(screen, hit)) return false;
  // The event goes to the object of the collider that was hit, not to its body's object. Any hit
  // counts as handled, whether or not a component responds.
  DeliverMouseDown(*hit.gameObject);
  return true;
}

}  // namespace mh
