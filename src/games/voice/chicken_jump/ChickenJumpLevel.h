#pragma once
// The Chicken Jump level as scene data: the chicken, its camera with the background, the
// stage spawner and recycler, the start ground, six stage templates, the final stage, the
// microphone object and the level's panel (mode choice, jump slider, mic meter, restart).
// The numbers below are the track's geometry, also read by the bot and the tests.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::chicken_jump {

inline constexpr float kGroundTop = -2.0f;       // world y of the ground's surface
inline constexpr float kStageWidth = 3.7f;       // a stage's ground, from its left edge
inline constexpr float kChickenRadius = 0.36f;   // the chicken's circle collider
inline constexpr Vec2 kChickenStart{0, -1.6f};   // where the first reset puts it
inline constexpr float kCameraLead = 1.6f;       // the camera's x ahead of the chicken
inline constexpr float kSpawnerLead = 4.6f;      // the spawner's x ahead of the camera
inline constexpr float kRecyclerBehind = -7.0f;  // the recycler's x behind the camera

// The jump slider: a band from its value up to +20 dB (full scale), default -5 dB, so a
// raised voice jumps while speech (up to -9 dB) walks; lowered for a quiet microphone.
inline constexpr float kSliderMin = -30, kSliderMax = 20, kSliderDefault = -5;

// The stage templates, in the order the tests name them.
enum class StageKind { Flat, Gap, Enemy, ScoreRun, Steps, Mover };
inline constexpr int kStageKinds = 6;

Prefab LevelPrefab();
Prefab StagePrefab(StageKind kind);
Prefab SplashPrefab();

// Names of the level's controls.
inline constexpr const char* kVoiceButton = "VoiceModeButton";
inline constexpr const char* kTouchButton = "TouchModeButton";
inline constexpr const char* kRestartButton = "RestartButton";
inline constexpr const char* kJumpSlider = "JumpSlider";
inline constexpr const char* kMicDropdown = "MicDropdown";

// The mode panel's line, with a microphone and without one.
inline constexpr const char* kModeHint =
    "Voice: speak to walk, shout to jump. Touch: tap to hop, hold to leap and walk";
inline constexpr const char* kNoMicrophoneHint = "Voice needs a microphone and none was found: play by touch";

// The mode panel without a microphone: its line says so and "Voice" cannot be chosen.
void ShowNoMicrophone(GameObject& panel);

}  // namespace mh::chicken_jump
