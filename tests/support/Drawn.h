#pragma once
// What the screen shows this frame: the draw commands of the objects of a name, so that a test
// checks what a player sees rather than a flag the game keeps.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/RenderList.h"

namespace mhtest {

inline std::vector<mh::DrawCommand> DrawnBy(mh::World& world, const std::string& source) {
  std::vector<mh::DrawCommand> out;
  for (mh::DrawCommand& c : mh::BuildRenderList(world).commands)
    if (c.source == source) out.push_back(std::move(c));
  return out;
}

}  // namespace mhtest
