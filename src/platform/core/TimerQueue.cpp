/*
 * Stores delayed calls by owner and name, and runs the due ones when Fire receives the game time.
 * Cancelling sets a flag, and entries are erased at the end of Fire, so callbacks may add or
 * cancel timers during the pass.
 */
#include "platform/core/TimerQueue.h"

#include "platform/core/Component.h"

namespace mh {

void TimerQueue::Add(Component& owner, const std::string& name, double due, double rate, bool repeat,
                     std::function<void()> fn) {
  entries_.push_back(Entry{&owner, owner.life(), name, due, rate, repeat, std::move(fn)});
}

void TimerQueue::Cancel(const Component& owner, const std::string& name) {
  for (auto& e : entries_)
    if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void TimerQueue::CancelAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) e.cancelled = true;
}

bool TimerQueue::IsPending(const Component& owner, const std::string& name) const {
  for (auto& e : entries_)
    if (e.owner == &owner && e.name == name && !e.cancelled && e.life->alive) return true;
  return false;
}

void TimerQueue::Fire(double time) {
  firing_ = true;
  // Timers added by a callback wait for the next pass.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].cancelled || !entries_[i].life->alive) {
      entries_[i].cancelled = true;
      continue;
    }
    if (time < entries_[i].due - 1e-6) continue;  // slack for inexact frame times
    auto fn = entries_[i].fn;                     // the entry may move while fn runs
    if (entries_[i].repeat) {
      // Counting from due keeps the rhythm: due 1.0 at rate 0.5, fired at 1.02, is next due at
      // 1.5. Fired at 1.7, missed turns are dropped and it is due at 2.2. A rate of zero fires on
      // every pass.
      entries_[i].due = entries_[i].rate > 0 ? entries_[i].due + entries_[i].rate : time;
      if (entries_[i].due <= time && entries_[i].rate > 0) entries_[i].due = time + entries_[i].rate;
    } else {
      entries_[i].cancelled = true;
    }
    fn();
  }
  firing_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace mh
