// Any --script file through the scripted pointer: it is read or refused with a reason, and a
// script that was read plays out to its end.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/input/ScriptedPointer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mh::ScriptedPointer pointer;
  std::string why;
  if (!pointer.Parse(std::string(reinterpret_cast<const char*>(data), size), &why)) {
    if (why.rfind("script line ", 0) != 0) __builtin_trap();
    return 0;
  }
  // Every event is due by the end of time; a tap takes two frames, a key's change waits at most
  // one frame for an earlier change of that key, any other event takes none.
  const double end = std::numeric_limits<double>::infinity();
  for (std::size_t frame = 0; pointer.pending() > 0; ++frame) {
    if (frame > 2 * size + 2) __builtin_trap();
    (void)pointer.Next(end);
    (void)pointer.TakePresses(end);
  }
  // Then the pointer and keys are up for good, or held to the end by a press that no release
  // followed.
  for (int i = 0; i < 2; ++i) (void)pointer.Next(end);
  const mh::FrameInput last = pointer.Next(end);
  if (!pointer.finished() && !last.pointerPressed && last.keys == 0) __builtin_trap();
  return 0;
}
