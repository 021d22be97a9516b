#pragma once
// Where the desktop window goes: a first start fits a portrait 9:16 window into the display's
// usable area (at most 90 % of its height); later starts take the size, position and full-screen
// state the player left, kept in a small JSON file of the data folder.
#include <optional>
#include <string>

namespace mh::sdl {

struct WindowPlacement {
  int x = 0, y = 0;  // top-left corner on the desktop
  int width = 540, height = 960;
  bool fullscreen = false;
  bool placed = false;  // x and y are known (else the window is centred)

  // The first start's window for a usable display area of this size: 9:16, 90 % of the height
  // at most, never wider than the area.
  static WindowPlacement Fit(int usableWidth, int usableHeight);
  // The placement kept at `path`; nothing when the file is missing or holds no sane window.
  static std::optional<WindowPlacement> Load(const std::string& path);
  bool Save(const std::string& path) const;
};

}  // namespace mh::sdl
