#pragma once
// What the screen shows this frame: the draw commands of the objects of a name, so that a test
// checks what a player sees rather than a flag the game keeps.
#include <algorithm>
#include <set>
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

// The names of an object and of every object under it: the sources of what it draws.
inline void AddNames(mh::Transform& t, std::set<std::string>* names) {
  names->insert(t.gameObject().name);
  for (int i = 0; i < t.childCount(); ++i) AddNames(*t.GetChild(i), names);
}
inline std::set<std::string> NamesUnder(mh::GameObject& obj) {
  std::set<std::string> names;
  AddNames(obj.transform, &names);
  return names;
}

// The box around everything drawn by these sources; empty (xMin > xMax) when nothing is.
inline mh::Rect DrawnBounds(const mh::RenderList& list, const std::set<std::string>& sources) {
  mh::Rect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const mh::DrawCommand& c : list.commands)
    if (sources.count(c.source)) {
      const mh::Rect b = c.Bounds();
      r = {std::min(r.xMin, b.xMin), std::min(r.yMin, b.yMin), std::max(r.xMax, b.xMax), std::max(r.yMax, b.yMax)};
    }
  return r;
}

}  // namespace mhtest
