#pragma once
// The knife slicer templates, one per level: a long piece of food on a cutting board, the
// knife above its left end gliding to the right end, the marks' parent and the counter. A
// later level asks for more cuts. The geometry is also read by the tests.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::knife_slicer {

inline constexpr Vec3 kKnifeStart{-3.6f, -0.3f, 0};  // the blade's edge, above the food
inline constexpr Vec3 kKnifeTarget{3.6f, -0.3f, 0};
inline constexpr Vec3 kCutsAt{0, -0.8f, 0};
inline constexpr float kFoodLength = 8;  // centred on x = 0  // the marks hang 0.2 below, through the food

// The cuts the template of that index (from 0) asks for.
int CutsOfTemplate(int index);

std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();  // one per template, same order

}  // namespace mh::knife_slicer
