#pragma once
// A first-in first-out queue over one growing array: pushes and pops reuse its slots, so a
// queue that is filled and drained every frame allocates only while it grows to its most.
// A popped element stays in its slot until a later push hands that slot out again, so an
// element is best overwritten in place (push_slot) when copying all of it would cost.
#include <cstddef>
#include <utility>
#include <vector>

namespace mh {

template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  T& front() { return slots_[first_]; }
  T& operator[](std::size_t i) { return slots_[(first_ + i) % slots_.size()]; }

  // The new last element's slot, holding whatever it held before.
  T& push_slot() {
    if (count_ == slots_.size()) Grow();
    ++count_;
    return (*this)[count_ - 1];
  }
  void pop_front() {
    first_ = (first_ + 1) % slots_.size();
    --count_;
  }
  void clear() {
    first_ = 0;
    count_ = 0;
  }

 private:
  void Grow() {
    std::vector<T> bigger(slots_.empty() ? 8 : 2 * slots_.size());
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move((*this)[i]);
    slots_ = std::move(bigger);
    first_ = 0;
  }

  std::vector<T> slots_;
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace mh
