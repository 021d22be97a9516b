#pragma once
// Position, rotation and scale of an object relative to its parent, and the object tree.
//
// The world position and rotation of a child are cached, and so is the stamp of its pose.
// Setting a local value (or the parent) marks the transform and every descendant dirty, so
// reading an unchanged object's world pose costs one test. A cached value is made by the same
// arithmetic as computing it afresh, so it is always that value, bit for bit.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace mh {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // Local pose, relative to the parent (the world when there is none).
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);

  GameObject& gameObject() const { return owner_; }

  Vec3 position() const {
    if (!parent_) return localPosition_;
    if (!(known_ & kPosition)) MakePosition();
    return worldPosition_;
  }
  void SetPosition(Vec3 worldPosition);
  Quat rotation() const {
    if (!parent_) return localRotation_;
    if (!(known_ & kRotation)) MakeRotation();
    return worldRotation_;
  }
  void SetRotation(Quat worldRotation);
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  Vec3 TransformPoint(Vec3 local) const;
  // TransformPoint of each, in place, by the same arithmetic in one walk up the tree.
  void TransformPoints(std::span<Vec3> points) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

  void Translate(Vec3 delta, bool worldSpace = false);
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);

  // The tree. worldPositionStays keeps the world pose; otherwise the local values are kept.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;  // a direct child by name, or "a/b" down the tree
  Transform* root();
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& other) const;  // true for itself too
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  // Changes whenever this transform's world pose may have changed (its local values or a
  // parent's, or its parent), so a value computed from the pose can be kept while it holds.
  std::uint64_t poseStamp() const {
    if (!(known_ & kStamp)) MakeStamp();
    return stamp_;
  }

 private:
  friend class World;
  friend class GameObject;
  enum : std::uint8_t { kPosition = 1, kRotation = 2, kStamp = 4 };
  void MakePosition() const;
  void MakeRotation() const;
  void MakeStamp() const;
  // Records a value as cached, and that its ancestors have a cached value below them.
  void Known(std::uint8_t what) const;
  // This world pose and every descendant's may have changed: their cached values go.
  void Moved();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable std::uint64_t stamp_ = 0;
  mutable std::uint8_t known_ = 0;  // which of position, rotation and stamp are cached
  // Some descendant holds a cached value (so Moved must go down); false guarantees none does.
  mutable bool knownBelow_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace mh
