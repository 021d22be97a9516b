#pragma once
// The hammer and nail templates, one per level: a nail standing in a plank and the hammer
// raised beside it, turning about the end of its handle. A later level drives the nail by
// smaller steps, so it takes more hits. The geometry is also read by the tests.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::hammer_nail {

inline constexpr float kNailStartY = -0.6f;  // the nail head's top, standing out of the plank
inline constexpr float kNailDepth = -1.65f;  // its head flat on the plank
inline constexpr float kRestAngle = -30.0f;  // the hammer raised back, degrees about z
inline constexpr float kStrikeSpeed = 1500;  // degrees per second
inline constexpr float kResetSpeed = 480;

// The hits the template of that index (from 0) asks for.
int HitsOfTemplate(int index);

std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();  // one per template, same order

}  // namespace mh::hammer_nail
