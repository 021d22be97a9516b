#pragma once
// Small helpers that build UI objects the way scene data would: a rectangle, a picture or
// colour, a label, a button with its label. Positions are local to the parent, in canvas
// pixels (the canvas root sits at 0, 0; the screen is 1080 x 1920, origin bottom-left).
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh::content {

namespace palette {
inline const Color kTextDark = Color::Hex(0x2D3436);
inline const Color kTextLight = Color::Hex(0xFFFFFF);
inline const Color kPrimary = Color::Hex(0x00B894);
inline const Color kSecondary = Color::Hex(0x0984E3);
inline const Color kDanger = Color::Hex(0xD63031);
inline const Color kNeutral = Color::Hex(0x636E72);  // quiet buttons: Home on the result panels
inline const Color kGems = Color::Hex(0x00CEC9);
inline const Color kStars = Color::Hex(0xFDCB6E);
inline const Color kPanel = Color::Hex(0xFFFFFF);  // opaque: nothing of the screen behind shows through
inline const Color kDim = Color::Hex(0x000000, 0.6f);
inline const Color kHubTop = Color::Hex(0x6C5CE7);
inline const Color kHubBottom = Color::Hex(0xA29BFE);
}  // namespace palette

GameObject* Canvas(World& world, const std::string& name, int sortingOrder);
GameObject* Rect(GameObject& parent, const std::string& name, Vec2 center, Vec2 size);
Image* Panel(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, Color color, float radius = 0,
             const std::string& sprite = "");
Image* Picture(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& sprite);
Text* Label(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& text,
            float fontSize, Color color = palette::kTextDark, bool bold = false,
            TextAnchor align = TextAnchor::MiddleCenter);
Button* MakeButton(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, Color color,
                   const std::string& label, float fontSize = 44);
// A bar: a rounded track with a filled image on it; returns the fill image.
Image* Bar(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, Color track, Color fill);
// "emoji:🦊": a picture from the colour emoji font.
inline std::string Emoji(const std::string& glyph) { return "emoji:" + glyph; }

}  // namespace mh::content
