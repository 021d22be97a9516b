#pragma once
// Templates: a named factory that builds an object tree under a root the world creates.
#include <functional>
#include <string>

namespace mh {

class GameObject;

class Prefab {
 public:
  using Factory = std::function<void(GameObject& root)>;
  Prefab() = default;
  Prefab(std::string name, Factory build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  bool valid() const { return static_cast<bool>(build_); }
  void Build(GameObject& root) const {
    if (build_) build_(root);
  }

 private:
  std::string name_;
  Factory build_;
};

}  // namespace mh
