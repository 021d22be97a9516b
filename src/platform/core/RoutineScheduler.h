#pragma once
// Runs the timed routines of every component; the world resumes them once per frame.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace mh {

class Component;
class GameObject;

class RoutineScheduler {
 public:
  RoutineHandle Start(Component& owner, Routine routine, double time, double realtime, long long frame);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  // Ends every routine owned by a component of this object.
  void KillObject(const GameObject& obj);
  void ResumeReady(double time, double realtime, long long frame);
  int activeCount() const;
  void Clear();

  // The clock routines read when they start a wait.
  double time = 0, realtime = 0;
  long long frame = 0;

 private:
  struct Entry {
    std::unique_ptr<RoutineState> state;
    Routine root;
    Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
    const GameObject* object;
    bool removed = false;
  };
  void Run(std::size_t index);
  void Kill(Entry& e);
  void Compact();

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace mh
