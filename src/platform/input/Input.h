#pragma once
// The primary pointer (mouse or first finger) as game code reads it.
#include "platform/core/World.h"

namespace mh {

struct Input {
  // Button 0 is the primary pointer; other buttons read as not pressed.
  static bool GetMouseButtonDown(int button) { return button == 0 && World::Current()->pointer().down; }
  static bool GetMouseButton(int button) { return button == 0 && World::Current()->pointer().held; }
  static bool GetMouseButtonUp(int button) { return button == 0 && World::Current()->pointer().up; }
  // Screen position: the 1080 x 1920 reference canvas, origin bottom-left.
  static Vec3 mousePosition() { return World::Current()->pointer().position; }
  static bool GetBackButtonDown() { return World::Current()->backPressed(); }
};

inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;

}  // namespace mh
