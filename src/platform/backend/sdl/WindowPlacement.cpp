/*
 * Chooses, restores and stores the desktop window's size and place. A stored size must be present
 * and in range or the whole placement is refused, while a missing position only leaves the window
 * unplaced.
 */
#include "platform/backend/sdl/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace mh::sdl {

WindowPlacement WindowPlacement::Fit(int usableWidth, int usableHeight) {
  WindowPlacement p;
  // An area of 1920 by 1080 gives a height of 972 and a width of 546, rounded down.
  int h = usableHeight * 9 / 10;
  int w = h * 9 / 16;
  if (w > usableWidth) {
    w = usableWidth;
    h = w * 16 / 9;
  }
  // These floors win over the area's size; Load refuses anything smaller.
  p.width = std::max(w, 180);
  p.height = std::max(h, 320);
  return p;
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  // Parsing without exceptions turns broken text into a discarded value.
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  WindowPlacement p;
  auto number = [&](const char* key, int* out) {
    if (!j.contains(key) || !j[key].is_number_integer()) return false;
    *out = j[key].get<int>();
    return true;
  };
  if (!number("width", &p.width) || !number("height", &p.height)) return std::nullopt;
  if (p.width < 180 || p.height < 320 || p.width > 16384 || p.height > 16384) return std::nullopt;
  // Both coordinates must be whole numbers to count.
  p.placed = number("x", &p.x) && number("y", &p.y);
  p.fullscreen = j.value("fullscreen", false);
  return p;
}

bool WindowPlacement::Save(const std::string& path) const {
  nlohmann::ordered_json j{{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
  if (placed) {
    j["x"] = x;
    j["y"] = y;
  }
  std::ofstream out(path);
  out << j.dump() << "\n";
  if (!out) {
    Log::Error("Cannot keep the window's place in " + path);
    return false;
  }
  return true;
}

}  // namespace mh::sdl
