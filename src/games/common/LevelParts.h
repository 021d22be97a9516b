#pragma once
// Building blocks of the tapping games' level templates: world objects with a picture, and
// a canvas layer for a level's own bar or counter. World sizes are in units (the screen is
// 10.8 x 19.2 units about the origin); canvas positions are in canvas pixels (1080 x 1920,
// origin bottom-left).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Widgets.h"

namespace mh::level_parts {

// One template per level: level(0) to level(count - 1); and the win picture of each.
std::vector<Prefab> EachLevel(int count, const std::function<Prefab(int)>& level);
std::vector<std::string> EachWinPicture(int count, const std::function<std::string(int)>& picture);

GameObject& Child(GameObject& parent, const std::string& name, Vec3 at = {});

// A picture on an object, drawn at a size (world units).
SpriteRenderer& Draw(GameObject& obj, const std::string& art, Vec2 size, int order, Color color = Color::White());

// The level's full-screen background picture, behind everything the level draws; a level
// whose camera moves draws it larger than the screen.
void Backdrop(GameObject& root, const std::string& art, Vec2 size = {10.8f, 19.2f});

// A canvas under the level for its own UI, drawn over the world and under the hub's panels.
GameObject& UiLayer(GameObject& root);

// A rounded bar (track and horizontal fill); returns the fill, which takes no taps.
Image& UiBar(GameObject& layer, const std::string& name, Vec2 centre, Vec2 size, Color track, Color fill);

// A bold label that takes no taps.
Text& UiLabel(GameObject& layer, const std::string& name, Vec2 centre, Vec2 size, float fontSize, Color color);

}  // namespace mh::level_parts
