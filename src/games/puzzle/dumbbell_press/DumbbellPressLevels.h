#pragma once
// The dumbbell press templates, one per level: the lifter on the gym floor, the dumbbell
// with the lifter's arms under it and its plates, and the progress bar. A later level
// drains the bar faster and loads more plates. The geometry is also read by the tests.
#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace mh::dumbbell_press {

inline constexpr float kMinY = -0.5f;  // the dumbbell at the lifter's chin
inline constexpr float kMaxY = 1.8f;   // the dumbbell overhead, arms straight
inline constexpr float kMoveSpeed = 0.5f;

std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();  // one per template, same order

}  // namespace mh::dumbbell_press
