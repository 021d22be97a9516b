#pragma once
// Position, rotation and scale of an object relative to its parent, and the object tree.
//
// The world position and rotation of a child are cached. The local values are plain fields
// that game code writes freely, so a cache entry is kept with the exact local values it was
// made from and the stamp of the parent's pose; any difference (bit for bit) anywhere up the
// chain makes it again, by the same arithmetic, so a cached value is always the value that
// computing it afresh gives.
#include <cstdint>
#include <memory>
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
  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return owner_; }

  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  Quat rotation() const;
  void SetRotation(Quat worldRotation);
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }

  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  Vec3 TransformPoint(Vec3 local) const;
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
  // parent's, bit for bit), so a value computed from the pose can be kept while it holds.
  std::uint64_t poseStamp() const { return Stamp(); }

 private:
  friend class World;
  friend class GameObject;
  // The stamp of this pose: a new one whenever this transform's local values or a parent's
  // pose are found changed since the last look.
  std::uint64_t Stamp() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  mutable Vec3 seenPosition_{};
  mutable Quat seenRotation_{};
  mutable Vec3 seenScale_{};
  mutable std::uint64_t stamp_ = 0;  // 0: never looked at
  mutable std::uint64_t parentStamp_ = 0;
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable bool positionKnown_ = false;
  mutable bool rotationKnown_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace mh
