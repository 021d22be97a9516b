/*
 * Keeps a local pose per object and derives the world pose from it by walking up the parents,
 * caching results until the object or something above it changes. Setters write local values and
 * call Moved, which drops the caches from there down; the readers in the header refill them
 * through the Make methods, and Known records each one. World-space setters convert into the
 * parent's space and go through the local setters. SetParent and SetSiblingIndex move ownership of
 * the object between or within the child lists and the world's root list.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace mh {

namespace {
// The counter is shared by all transforms and starts at 1, so no two stamps are equal and the
// initial 0 of stamp_ is never issued.
std::uint64_t NextStamp() {
  static std::uint64_t last = 0;
  return ++last;
}
// Compares bytes rather than values: replacing 0.0 with -0.0 counts as a change, while writing the
// same NaN again does not.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::Known(std::uint8_t what) const {
  known_ = static_cast<std::uint8_t>(known_ | what);
  // The climb stops at the first ancestor already flagged, because a flagged transform has all its
  // own ancestors flagged too.
  for (const Transform* p = parent_; p && !p->knownBelow_; p = p->parent_) p->knownBelow_ = true;
}

void Transform::Moved() {
  known_ = 0;
  if (!knownBelow_) return;
  knownBelow_ = false;
  for (auto& child : children_) child->transform.Moved();
}

void Transform::SetLocalPosition(Vec3 p) {
  if (SameBits(p, localPosition_)) return;
  localPosition_ = p;
  Moved();
}

void Transform::SetLocalRotation(Quat r) {
  if (SameBits(r, localRotation_)) return;
  localRotation_ = r;
  Moved();
}

void Transform::SetLocalScale(Vec3 s) {
  if (SameBits(s, localScale_)) return;
  localScale_ = s;
  Moved();
}

void Transform::MakePosition() const {
  worldPosition_ = parent_->TransformPoint(localPosition_);
  Known(kPosition);
}

void Transform::MakeRotation() const {
  worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
  Known(kRotation);
}

void Transform::MakeStamp() const {
  stamp_ = NextStamp();
  Known(kStamp);
}

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world.Normalized());
}

Vec3 Transform::lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localRotation_ * Vec3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

void Transform::TransformPoints(std::span<Vec3> points) const {
  for (const Transform* t = this; t; t = t->parent_)
    for (Vec3& p : points) p = t->localRotation_ * Vec3::Scale(t->localScale_, p) + t->localPosition_;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation_.Inverse() * (p - localPosition_);
  // An axis scaled by zero maps to 0 instead of dividing by zero. With position 3, no rotation and
  // scale 2, world 7 gives (7 - 3) / 2 = 2.
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vec3 euler, bool worldSpace) {
  Quat q = Quat::Euler(euler);
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation((localRotation_ * q).Normalized());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &children_[static_cast<std::size_t>(index)]->transform;
}

Transform* Transform::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& c : children_) {
    if (!c->IsAlive() || c->name != head) continue;
    if (slash == std::string_view::npos) return &c->transform;
    // A matching child without the rest of the path does not end the search; a later sibling of
    // the same name is tried next.
    if (auto* t = c->transform.Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_.world().roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &owner_) return static_cast<int>(i);
  return 0;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  World& world = owner_.world();
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &owner_; });
    self = std::move(*it);
    list.erase(it);
  } else {
    self = world.DetachRoot(owner_);
  }
  parent_ = newParent;
  // Clears the whole subtree's caches, so the new ancestors need no knownBelow_ mark until a value
  // is cached again.
  Moved();
  if (newParent)
    newParent->children_.push_back(std::move(self));
  else
    world.AdoptRoot(std::move(self));
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 the world
    // value is kept as the local one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  owner_.RefreshActiveInHierarchy();
}

void Transform::SetSiblingIndex(int index) {
  auto& list =
      parent_ ? parent_->children_ : const_cast<std::vector<std::unique_ptr<GameObject>>&>(owner_.world().roots());
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &owner_; });
  if (it == list.end()) return;
  auto self = std::move(*it);
  list.erase(it);
  // The range is taken after removal, so the index counts positions among the other siblings: in
  // A, B, C, moving A to 2 gives B, C, A, and 3 is clamped to the same place.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : owner_.world().roots();
  SetSiblingIndex(static_cast<int>(list.size()));
}

}  // namespace mh
