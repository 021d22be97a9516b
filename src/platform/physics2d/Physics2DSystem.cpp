#include "platform/physics2d/Physics2DSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics2d/AttachmentChain.h"
#include "platform/physics2d/PhysicsEvents.h"
#include "platform/physics2d/Pose2D.h"
#include "platform/render/Camera.h"

namespace mh {

namespace {
// BuildFixtures stores the collider in the fixture's user data; a fixture created without it would
// break this cast.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
constexpr float kFrameEpsilon = 1e-4f;

bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= kFrameEpsilon && std::fabs(a.y - b.y) <= kFrameEpsilon; }
bool SameFrame(const ShapeFrame2D& a, const ShapeFrame2D& b) {
  float tol = kFrameEpsilon * std::max(1.0f, std::max(std::fabs(a.origin.x), std::fabs(a.origin.y)));
  return std::fabs(a.origin.x - b.origin.x) <= tol && std::fabs(a.origin.y - b.origin.y) <= tol && Near(a.ex, b.ex) &&
         Near(a.ey, b.ey);
}

// Whether two fixtures' boxes (which hold their shapes, skins included) are so far apart on
// some axis that the overlap test could not find them touching: it reports shapes closer than
// about 1e-6, and the gap asked for here is a thousandth of the coordinates' size (at least
// 1e-3), far above the rounding of either computation.
bool ClearlyApart(const b2AABB& a, const b2AABB& b) {
  float size = std::max({1.0f, std::fabs(a.lowerBound.x), std::fabs(a.lowerBound.y), std::fabs(a.upperBound.x),
                         std::fabs(a.upperBound.y), std::fabs(b.lowerBound.x), std::fabs(b.lowerBound.y),
                         std::fabs(b.upperBound.x), std::fabs(b.upperBound.y)});
  float gap = 1e-3f * size;
  return b.lowerBound.x - a.upperBound.x > gap || a.lowerBound.x - b.upperBound.x > gap ||
         b.lowerBound.y - a.upperBound.y > gap || a.lowerBound.y - b.upperBound.y > gap;
}
}  // namespace

// Queues Box2D's contact begin and end; collision filtering keeps triggers out of Box2D.
class Physics2DSystem::Listener : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(Physics2DSystem& system) : system_(system) {}

  // Replaces Box2D's default filter, so category and mask bits play no part here. FindTriggers
  // handles the sensor pairs after the step.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return !a->IsSensor() && !b->IsSensor(); }

  void BeginContact(b2Contact* contact) override { Push(contact, true); }
  void EndContact(b2Contact* contact) override { Push(contact, false); }

 private:
  // A collider pair touches while any of their fixtures do: it begins with the first and
  // ends with the last.
  void Push(b2Contact* contact, bool enter) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    // Ordered by serial, so a pair has one key whichever way round Box2D names the fixtures.
    auto key = a->serial() < b->serial() ? std::pair(a->serial(), b->serial()) : std::pair(b->serial(), a->serial());
    // Counts touching fixture pairs. A box lying across two edges of one line begins twice: 0 to 1
    // queues the enter, 1 to 2 is silent. Leaving, 2 to 1 is silent, and 1 to 0 erases the entry
    // and queues the exit.
    int& touching = system_.touching_[key];
    if (enter && touching++ > 0) return;
    if (!enter) {
      if (--touching > 0) return;
      system_.touching_.erase(key);
    }
    Events::Event e{enter ? Events::Kind::CollisionEnter : Events::Kind::CollisionExit,
                    system_.MakeSide(a),
                    system_.MakeSide(b),
                    {},
                    {},
                    0};
    if (enter) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      e.normal = -FromB2(wm.normal);  // Box2D's points from a to b
      for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
        e.points.push_back({FromB2(wm.points[i]), {}, wm.separations[i]});
    }
    system_.Queue(std::move(e));
  }
  Physics2DSystem& system_;
};

Physics2DSystem::Physics2DSystem(World& world)
    : engine_(world),
      listener_(std::make_unique<Listener>(*this)),
      world_(std::make_unique<b2World>(b2Vec2{0, -9.81f})) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  // Discrete collision, as game bodies expect by default: no time-of-impact sub-steps (a
  // body moving more than its own size in one step can pass through a thin collider).
  world_->SetContinuousPhysics(false);
}

Physics2DSystem::~Physics2DSystem() {
  // The Box2D objects go with the world, so the components are marked as unregistered and the
  // bodies' pointers cleared.
  for (auto* c : colliders_) c->registered_ = false;
  for (auto* rb : bodies_) rb->body_ = nullptr;
  world_->SetContactListener(nullptr);
}

Vec2 Physics2DSystem::gravity() const { return FromB2(world_->GetGravity()); }
void Physics2DSystem::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

Physics2DSystem::Events::Side Physics2DSystem::MakeSide(Collider2D* c) const {
  Events::Side s;
  s.collider = c;
  s.live = c;
  s.body = c->attached_;
  s.liveBody = c->attached_;
  // Read when the event is queued, as delivery comes later and the body may move differently by
  // then.
  if (c->body_) s.velocity = FromB2(c->body_->GetLinearVelocity());
  return s;
}

void Physics2DSystem::Queue(Events::Event e) { events_.Push(std::move(e), engine_.frameCount()); }

// --- registration ---------------------------------------------------------------------

void Physics2DSystem::Register(Rigidbody2D& rb) {
  if (rb.body_) return;
  Pose2D pose = PoseOf(rb.transform());
  b2BodyDef def;
  def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody;
  def.position.Set(pose.x, pose.y);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_;
  def.gravityScale = rb.gravityScale_;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  // Two records of the pose: synced is what the transform last read, body is what Box2D last had.
  // Starting them equal keeps the first Sync and PostStep from seeing a move that did not happen.
  rb.syncedX_ = rb.bodyX_ = pose.x;
  rb.syncedY_ = rb.bodyY_ = pose.y;
  rb.syncedAngle_ = rb.bodyAngle_ = pose.angle;
  rb.ApplyConstraints();
  rb.ApplyMass();
  bodies_.push_back(&rb);
  // Colliders already attached elsewhere may now have a nearer body, so the next Sync looks it up
  // again for each.
  reresolve_ = true;
}

void Physics2DSystem::Unregister(Rigidbody2D& rb) {
  if (!rb.body_) return;
  for (auto* c : colliders_)
    if (c->attached_ == &rb) DetachCollider(*c);
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity();
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  std::erase(bodies_, &rb);
  std::erase(moved_, &rb);
  std::erase_if(held_, [&](const Held& h) { return h.rb == &rb; });
  reresolve_ = true;
}

void Physics2DSystem::Register(Collider2D& c) {
  if (c.registered_) return;
  c.registered_ = true;
  // Given once: a collider switched off and on keeps its place in picking ties and pair keys.
  if (c.serial_ == 0) c.serial_ = nextSerial_++;
  c.dirty_ = true;
  colliders_.push_back(&c);
  ++pendingColliders_;
  // During a sync or a step it just stays pending, and a later Sync attaches it.
  if (!syncing_ && !world_->IsLocked()) SyncCollider(c);  // ready for forces at once
}

// The pending count equals the number of registered colliders that are dirty, so this costs
// nothing when all are attached.
void Physics2DSystem::Prepare() {
  if (pendingColliders_ > 0) Sync();
}

void Physics2DSystem::Unregister(Collider2D& c) {
  if (!c.registered_) return;
  DetachCollider(c);
  // DetachCollider has left the collider dirty and counted, whatever its state before; on leaving,
  // it takes that count along.
  --pendingColliders_;
  EndOverlaps(c);
  c.registered_ = false;
  std::erase(colliders_, &c);
}

// --- keeping Box2D in line with the components ----------------------------------------------

Rigidbody2D* Physics2DSystem::FindBody(const Collider2D& c) const {
  return NearestBody<Rigidbody2D>(c.transform(), [](const Rigidbody2D& rb) { return rb.body_ != nullptr; });
}

ShapeFrame2D Physics2DSystem::FrameOf(const Collider2D& c) const {
  const Transform& t = c.transform();
  if (!c.attached_ || &c.attached_->transform() == &t) {
    // On the body's own object (or its own static body): only the scale shapes it.
    Vec3 s = t.lossyScale();
    ShapeFrame2D f;
    f.ex = {s.x, 0};
    f.ey = {0, s.y};
    return f;
  }
  Pose2D body = c.attached_ ? c.attached_->pose_.Of(c.attached_->transform()) : PoseOf(t);
  Vec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  t.TransformPoints(points);
  Vec3 o = points[0];
  Vec3 ex = points[1] - o;
  Vec3 ey = points[2] - o;
  float cs = std::cos(-body.angle), sn = std::sin(-body.angle);
  auto rot = [&](Vec2 v) { return Vec2{v.x * cs - v.y * sn, v.x * sn + v.y * cs}; };
  ShapeFrame2D f;
  f.origin = rot(Vec2{o.x - body.x, o.y - body.y});
  f.ex = rot(Vec2{ex.x, ex.y});
  f.ey = rot(Vec2{ey.x, ey.y});
  return f;
}

void Physics2DSystem::DetachCollider(Collider2D& c) {
  // Destroying fixtures can end contacts, and Box2D reports that at once through the listener.
  // MakeSide then still reads the body and attachment, so both are cleared only afterwards.
  if (c.body_) {
    if (c.ownsBody_) {
      world_->DestroyBody(c.body_);
    } else {
      for (auto* f : c.fixtures_) c.body_->DestroyFixture(f);
      if (c.attached_) c.attached_->ApplyMass();
    }
  }
  c.fixtures_.clear();
  c.body_ = nullptr;
  c.ownsBody_ = false;
  c.attached_ = nullptr;
  // Counted only when it was clean, or a collider detached twice would be pending twice.
  if (!c.dirty_) ++pendingColliders_;
  c.dirty_ = true;
}

void Physics2DSystem::BuildFixtures(Collider2D& c, const ShapeFrame2D& frame) {
  for (auto* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
  std::vector<b2Shape*> shapes;
  c.BuildShapes(frame, shapes);
  for (auto* s : shapes) {
    b2FixtureDef def;
    def.shape = s;
    def.density = 1;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
    fixturesAdded_ = true;
    delete s;
  }
  c.builtFrame_ = frame;
  c.builtParams_ = scratch_;
  c.builtTrigger_ = c.isTrigger;
  c.builtFriction_ = c.friction;
  c.builtBounciness_ = c.bounciness;
  if (c.attached_) c.attached_->ApplyMass();
}

void Physics2DSystem::AttachCollider(Collider2D& c) {
  // Also makes sure the collider is counted as pending, which the decrement below relies on.
  DetachCollider(c);
  c.dirty_ = false;
  --pendingColliders_;
  c.attached_ = FindBody(c);
  if (c.attached_) {
    c.body_ = c.attached_->body_;
  } else {
    Pose2D pose = PoseOf(c.transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.x, pose.y);
    def.angle = pose.angle;
    c.body_ = world_->CreateBody(&def);
    c.ownsBody_ = true;
    c.syncedX_ = pose.x;
    c.syncedY_ = pose.y;
    c.syncedAngle_ = pose.angle;
  }
  ChainOf(c.transform(), c.attached_ ? &c.attached_->transform() : nullptr, c.builtChain_);
  scratch_.clear();
  c.ShapeParams(scratch_);
  BuildFixtures(c, FrameOf(c));
}

void Physics2DSystem::SyncCollider(Collider2D& c) {
  bool reattach = c.dirty_;
  if (!reattach) {
    // A re-parented collider, or one that gained a body above it, belongs elsewhere now.
    reattach = ChainChanged(c.transform(), c.attached_ ? &c.attached_->transform() : nullptr, c.builtChain_);
    if (!reattach && reresolve_ && c.attached_ != FindBody(c)) reattach = true;
  }
  if (reattach) {
    AttachCollider(c);
    return;
  }
  if (c.ownsBody_) {
    Pose2D pose = c.pose_.Of(c.transform());
    if (pose.x != c.syncedX_ || pose.y != c.syncedY_ || pose.angle != c.syncedAngle_) {
      c.body_->SetTransform({pose.x, pose.y}, pose.angle);
      for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
      c.syncedX_ = pose.x;
      c.syncedY_ = pose.y;
      c.syncedAngle_ = pose.angle;
    }
  }
  scratch_.clear();
  c.ShapeParams(scratch_);
  // The frame is a function of the two poses: kept while neither changed.
  const std::uint64_t stamp = c.transform().poseStamp();
  const std::uint64_t bodyStamp = c.attached_ ? c.attached_->transform().poseStamp() : 0;
  if (stamp != c.frameStamp_ || bodyStamp != c.frameBodyStamp_ || c.frameStamp_ == 0) {
    c.frame_ = FrameOf(c);
    c.frameStamp_ = stamp;
    c.frameBodyStamp_ = bodyStamp;
  }
  const ShapeFrame2D& frame = c.frame_;
  if (scratch_ != c.builtParams_ || c.isTrigger != c.builtTrigger_ || c.friction != c.builtFriction_ ||
      c.bounciness != c.builtBounciness_ || !SameFrame(frame, c.builtFrame_))
    BuildFixtures(c, frame);
}

void Physics2DSystem::SyncBody(Rigidbody2D& rb) {
  Pose2D pose = rb.pose_.Of(rb.transform());
  if (pose.x == rb.syncedX_ && pose.y == rb.syncedY_ && pose.angle == rb.syncedAngle_) return;
  // Code or a turning parent moved the transform: the body goes along.
  rb.body_->SetTransform({pose.x, pose.y}, pose.angle);
  if (rb.body_->GetType() == b2_kinematicBody) {
    // Awake or parked once every body is synced.
    if (!rb.parked_ && !rb.moved_) moved_.push_back(&rb);
    rb.moved_ = true;
  } else {
    rb.body_->SetAwake(true);
  }
  if (rb.body_->GetType() != b2_dynamicBody)
    for (b2ContactEdge* e = rb.body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  rb.syncedX_ = rb.bodyX_ = pose.x;
  rb.syncedY_ = rb.bodyY_ = pose.y;
  rb.syncedAngle_ = rb.bodyAngle_ = pose.angle;
}

void Physics2DSystem::Sync() {
  if (syncing_ || world_->IsLocked()) return;
  syncing_ = true;
  for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  ParkStillBodies();
  reresolve_ = false;
  syncing_ = false;
}

namespace {

// Whether the step would do nothing with this body but solve it as an island of its own: a
// kinematic body at rest, with no joint and no contact (a contact could start touching in the
// step and join it to another body's island).
bool StandsAlone(const b2Body& b) {
  return b.GetType() == b2_kinematicBody && b.GetLinearVelocity().x == 0 && b.GetLinearVelocity().y == 0 &&
         b.GetAngularVelocity() == 0 && !b.GetJointList() && !b.GetContactList();
}

}  // namespace

// A kinematic body that its parent carries (a knife stuck in a turning log) is set to its new
// pose every step. Awake, the step would solve it as an island of its own: add zero velocity to
// its pose, write the same transform and re-check the same bounds, and read the clock for the
// island's timings several times. Asleep it stays exactly where the sync put it, so it is left
// asleep while it stands alone; it wakes when that no longer holds, and Box2D wakes it as ever
// when a body comes to touch it. No pose, contact or event differs: only the step's work.
void Physics2DSystem::ParkStillBodies() {
  // New fixtures make the step look for contacts before it solves: nothing is parked then.
  const bool keepAwake = fixturesAdded_ || !parkStillBodies;
  for (std::size_t i = 0; i < moved_.size();) {
    Rigidbody2D& rb = *moved_[i];
    b2Body* b = rb.body_;
    const bool moved = rb.moved_;
    rb.moved_ = false;
    if (b && !keepAwake && StandsAlone(*b)) {
      if (b->IsAwake()) b->SetAwake(false);
      rb.parked_ = true;
      ++i;
      continue;
    }
    // As an awake body would be after its move, or as it was when it was parked.
    if (b && (moved || !b->IsAwake())) b->SetAwake(true);
    rb.parked_ = false;
    moved_[i] = moved_.back();
    moved_.pop_back();
  }
}

std::size_t Physics2DSystem::parkedBodies() const {
  return static_cast<std::size_t>(std::count_if(moved_.begin(), moved_.end(), [](const Rigidbody2D* rb) {
    return rb->parked_ && rb->body_ && !rb->body_->IsAwake();
  }));
}

// --- the step -------------------------------------------------------------------------------

void Physics2DSystem::PreStep(float dt) {
  held_.clear();
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    bool freezeX = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool freezeY = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    bool moved = rb->hasMoveTarget_ || rb->hasRotationTarget_;
    if (!moved && !((freezeX || freezeY) && b->GetType() == b2_dynamicBody)) continue;
    // Taken before the move alters the body: PostStep restores these velocities and pins frozen
    // axes to this position.
    Held h{rb, b->GetPosition().x, b->GetPosition().y, FromB2(b->GetLinearVelocity()), b->GetAngularVelocity(), moved};
    if (moved && b->GetType() != b2_staticBody) {
      // The speed that covers the gap in one step: from x = 1 to 1.5 with dt = 0.02 it is 0.5 * 50
      // = 25 units per second. dt must be above zero.
      if (rb->hasMoveTarget_) b->SetLinearVelocity(1.0f / dt * (ToB2(rb->moveTarget_) - b->GetPosition()));
      // The remainder picks the shorter way round: from -3 to 3 radians the difference 6 becomes 6
      // - 2 pi, about -0.28.
      if (rb->hasRotationTarget_)
        b->SetAngularVelocity(std::remainder(rb->rotationTarget_ - b->GetAngle(), 2 * kPi) / dt);
      // Gravity or damping would change the speed during the step and make the body miss its
      // target.
      b->SetGravityScale(0);
      b->SetLinearDamping(0);
      b->SetAngularDamping(0);
    }
    rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
    held_.push_back(h);
  }
  // Runs after the moves are set, so a move can't push a dynamic body along a frozen axis either.
  for (auto& h : held_) {
    b2Body* b = h.rb->body_;
    b2Vec2 v = b->GetLinearVelocity();
    if (HasFlag(h.rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(h.rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    if (b->GetType() == b2_dynamicBody) b->SetLinearVelocity(v);
  }
}

void Physics2DSystem::PostStep() {
  for (auto& h : held_) {
    b2Body* b = h.rb->body_;
    if (!b) continue;
    if (h.moved) {
      // The move's velocity lasts one step; gravity and drag resume.
      b->SetGravityScale(h.rb->gravityScale_);
      b->SetLinearDamping(h.rb->drag_);
      b->SetAngularDamping(h.rb->angularDrag_);
      b->SetLinearVelocity(ToB2(h.velocity));
      b->SetAngularVelocity(h.angularVelocity);
    }
    if (b->GetType() != b2_dynamicBody) continue;
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    bool fx = HasFlag(h.rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(h.rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (fx) p.x = h.x, v.x = 0;
    if (fy) p.y = h.y, v.y = 0;
    if (fx || fy) {
      b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
  }
  for (auto* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody) continue;
    b2Vec2 p = b->GetPosition();
    float a = b->GetAngle();
    if (p.x == rb->bodyX_ && p.y == rb->bodyY_ && a == rb->bodyAngle_) continue;
    Transform& t = rb->transform();
    if (p.x != rb->bodyX_ || p.y != rb->bodyY_) t.SetPosition({p.x, p.y, t.position().z});
    if (a != rb->bodyAngle_) t.SetRotation(Quat::Euler(0, 0, a * kRad2Deg));
    rb->bodyX_ = p.x;
    rb->bodyY_ = p.y;
    rb->bodyAngle_ = a;
    Pose2D back = rb->pose_.Of(t);
    rb->syncedX_ = back.x;
    rb->syncedY_ = back.y;
    rb->syncedAngle_ = back.angle;
  }
}

void Physics2DSystem::FindTriggers() {
  // The lists are kept from step to step: a step allocates nothing.
  std::vector<Overlap>& now = overlapsNow_;
  now.clear();
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*>& found;
    explicit Query(std::vector<b2Fixture*>& list) : found(list) {}
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } query(found_);
  for (auto* c : colliders_) {
    if (!c->isTrigger) continue;
    for (auto* f : c->fixtures_) {
      query.found.clear();
      world_->QueryAABB(&query, f->GetAABB(0));
      for (b2Fixture* g : query.found) {
        Collider2D* d = ColliderOf(g);
        if (d == c || g->GetBody() == f->GetBody()) continue;
        if (f->GetBody()->GetType() == b2_staticBody && g->GetBody()->GetType() == b2_staticBody) continue;
        if (ClearlyApart(f->GetAABB(0), g->GetAABB(0))) continue;
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                           g->GetBody()->GetTransform()))
          continue;
        if (c->serial_ < d->serial_)
          now.push_back({c->serial_, d->serial_, c, d});
        else
          now.push_back({d->serial_, c->serial_, d, c});
      }
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  ended_.clear();
  began_.clear();
  std::set_difference(overlaps_.begin(), overlaps_.end(), now.begin(), now.end(), std::back_inserter(ended_));
  std::set_difference(now.begin(), now.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(began_));
  overlaps_.swap(now);
  for (auto& o : ended_) Queue({Events::Kind::TriggerExit, MakeSide(o.a), MakeSide(o.b), {}, {}, 0});
  for (auto& o : began_) Queue({Events::Kind::TriggerEnter, MakeSide(o.a), MakeSide(o.b), {}, {}, 0});
}

void Physics2DSystem::EndOverlaps(Collider2D& c) {
  // The list holds plain pointers, so pairs of a leaving collider end now instead of at the next
  // search. Erasing keeps the rest sorted for FindTriggers.
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    if (it->a == &c || it->b == &c) {
      Queue({Events::Kind::TriggerExit, MakeSide(it->a), MakeSide(it->b), {}, {}, 0});
      it = overlaps_.erase(it);
    } else {
      ++it;
    }
  }
}

void Physics2DSystem::FixedStep(float dt) {
  Sync();
  PreStep(dt);
  // A world without bodies has nothing to step (no proxy, contact or joint), and a later
  // step starts the same either way: only its clock readings are saved.
  if (world_->GetBodyCount() > 0) world_->Step(dt, 8, 3);
  fixturesAdded_ = false;
  PostStep();
  FindTriggers();
  events_.Deliver(engine_.frameCount());
}

// Events queued outside a step, such as the exits of a disabled collider, need not wait for the
// next one.
void Physics2DSystem::FrameEnd(float) { events_.Deliver(engine_.frameCount()); }

// --- queries and picking ----------------------------------------------------------------------

std::vector<Collider2D*> Physics2DSystem::OverlapPointAll(Vec2 point) {
  Sync();
  struct Query : b2QueryCallback {
    b2Vec2 p;
    std::vector<Collider2D*> hits;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      // A collider with several fixtures under the point is listed once.
      if (f->TestPoint(p) && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
      return true;
    }
  } query;
  query.p = ToB2(point);
  b2AABB box;
  // A tiny box is enough to find candidates; TestPoint makes the exact decision.
  box.lowerBound = query.p - b2Vec2{1e-4f, 1e-4f};
  box.upperBound = query.p + b2Vec2{1e-4f, 1e-4f};
  world_->QueryAABB(&query, box);
  return query.hits;
}

float Physics2DSystem::DepthOf(const Collider2D& c) const {
  Camera* cam = Camera::main();
  Vec3 p = c.transform().position();
  if (!cam) return p.z;
  // Distance along the view direction, taken from the collider's transform and not from the point
  // hit; smaller means nearer.
  return Vec3::Dot(p - cam->transform().position(), cam->transform().forward());
}

Collider2D* Physics2DSystem::OverlapPoint(Vec2 point) {
  Collider2D* best = nullptr;
  float bestDepth = 0;
  for (auto* c : OverlapPointAll(point)) {
    float d = DepthOf(*c);
    // At equal depth the higher serial wins: of serials 3 and 8, both at depth 5, 8 is picked in
    // whatever order Box2D reports them.
    if (!best || d < bestDepth || (d == bestDepth && c->serial_ > best->serial_)) {
      best = c;
      bestDepth = d;
    }
  }
  return best;
}

RaycastHit2D Physics2DSystem::Raycast(Vec2 origin, Vec2 direction, float distance) {
  Sync();
  RaycastHit2D hit;
  Vec2 dir = direction.Normalized();
  if (dir == Vec2{}) return hit;
  // The ray needs a finite end point, so an endless one is cut at 1e5 units.
  if (!std::isfinite(distance)) distance = 1e5f;
  struct Cast : b2RayCastCallback {
    RaycastHit2D* hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      hit->collider = ColliderOf(f);
      hit->point = FromB2(p);
      hit->normal = FromB2(n);
      hit->fraction = fraction;
      // Returning the fraction shortens the ray to this hit, so later reports can only be nearer
      // and the last one stands. Triggers count as hits too.
      return fraction;
    }
  } cast;
  cast.hit = &hit;
  Vec2 end = origin + dir * distance;
  // Box2D's ray cast needs a length above zero; a distance too small to change a large origin also
  // ends here.
  if (Vec2::Distance(origin, end) <= 0) return hit;
  world_->RayCast(&cast, ToB2(origin), ToB2(end));
  if (hit.collider) hit.distance = hit.fraction * distance;
  return hit;
}

Collider2D* Physics2DSystem::Pick(Vec2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Vec2 p;
  if (cam->orthographic) {
    Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    p = {w.x, w.y};
  } else {
    Ray ray = cam->ScreenPointToRay(screen);
    if (std::fabs(ray.direction.z) < 1e-6f) return nullptr;
    // With the origin at z = -10 and a direction z of 0.8, the plane is reached at 10 / 0.8 =
    // 12.5. A ray nearly parallel to it was turned away above.
    Vec3 w = ray.GetPoint(-ray.origin.z / ray.direction.z);  // the plane z = 0
    p = {w.x, w.y};
  }
  return OverlapPoint(p);
}

bool Physics2DSystem::PointerDown(Vec2 screen) {
  Collider2D* hit = Pick(screen);
  if (!hit) return false;
  DeliverMouseDown(hit->gameObject());
  // True means a collider was under the pointer, whether or not its object reacted.
  return true;
}

}  // namespace mh
