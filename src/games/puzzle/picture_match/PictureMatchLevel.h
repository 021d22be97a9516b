#pragma once
// The scene data of the memory game: its 32 face pictures, the card template with its match
// sparkle, and the level
// templates (one board each, in its own colours) with their win pictures.
#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace mh::picture_match {

inline constexpr const char* kCardBack = "picture_match_back";
inline constexpr const char* kCardFace = "card_face";
inline constexpr const char* kBackdrop = "picture_match_bg";

// Distinct faces from four families (animals, fruit, vehicles, objects).
const std::vector<std::string>& FacePictures();
Prefab CardTemplate();
// The twinkle over a matched card, in canvas pixels.
Prefab MatchSparklePrefab();
std::vector<Prefab> LevelTemplates();
// One per level template.
std::vector<std::string> WinPictures();

}  // namespace mh::picture_match
