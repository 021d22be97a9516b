#pragma once
// The primary pointer (mouse or first finger) and the keyboard as game code reads them.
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
  // Keys, read at logic steps as the pointer is. A key the keyboard focus used (arrows that
  // moved it, Enter or Space that pressed for it) reads as not pressed.
  static bool GetKeyDown(Key k) { return World::Current()->keys().Down(k); }
  static bool GetKey(Key k) { return World::Current()->keys().Held(k); }
  static bool GetKeyUp(Key k) { return World::Current()->keys().Up(k); }
  static bool keyboardPresent() { return World::Current()->keyboardPresent(); }
};

inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;

}  // namespace mh
