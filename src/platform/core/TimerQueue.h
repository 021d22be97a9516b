#pragma once
// Call-by-name timers: invoke after a delay, invoke repeating, cancel by name (game time).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mh {

class Component;

class TimerQueue {
 public:
  void Add(Component& owner, const std::string& name, double due, double rate, bool repeat, std::function<void()> fn);
  void Cancel(const Component& owner, const std::string& name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, const std::string& name) const;
  // Fires every timer due at this game time; a repeating timer fires at most once a pass.
  void Fire(double time);

 private:
  struct Entry {
    const Component* owner;
    std::shared_ptr<LifeToken> life;
    std::string name;
    double due;
    double rate;
    bool repeat;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
  bool firing_ = false;
};

}  // namespace mh
