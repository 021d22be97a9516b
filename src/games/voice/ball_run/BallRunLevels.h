#pragma once
// The ball-run courses as tables of obstacles, and the templates built from them: a track
// with "Wall"-tagged walls rising from the ground and beams hanging from above, the tall
// "Win" wall at the end, the ball with its four looks, the chooser, and the trailing camera.
// The last course is the voice course. The sizes below are the course geometry, also read
// by the bot and the tests.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::ball_run {

inline constexpr float kBallRadius = 0.5f;
inline constexpr float kTrackWidth = 4;
inline constexpr float kWallThickness = 0.5f;
inline constexpr float kCeiling = 7;     // beams reach up to here
inline constexpr float kWinHeight = 12;  // the "Win" wall: whatever the height, the ball meets it
// What the lose panel says when the ball has left the course anyway.
inline constexpr const char* kOffCourse = "The ball left the course";
// The hints: the touch courses, and the voice course with and without a microphone.
inline constexpr const char* kTouchHint = "Hold to hover over the walls";
inline constexpr const char* kVoiceHint = "Sing to rise, hush to drop — or hold to hover";
inline constexpr const char* kNoMicrophoneHint = "No microphone: hold to hover over the walls";
inline constexpr Vec3 kCameraStart{0, 5, -8};
// The voice ball's band: on the ground, or high enough to clear a low wall.
inline constexpr float kVoiceMinY = kBallRadius, kVoiceMaxY = 3.8f;
// The voice ball lifts while the mean spectrum level of the microphone is above this: about
// what a steady tone at RMS 0.035 reads through the Blackman-Harris window (a voice, with its
// harmonics, reads higher at the same loudness).
inline constexpr float kVoiceThreshold = 0.0002f;

// A wall across the track at z: a wall from the ground up to lowTop (none at 0), a beam from
// beamBottom up to the ceiling (none at 0), or both with a gap between.
struct Obstacle {
  float z;
  float lowTop;
  float beamBottom;
};

struct Course {
  float length;  // the "Win" wall stands here
  std::vector<Obstacle> obstacles;
  bool voice = false;
};

const std::vector<Course>& Courses();
std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();

// The balls of the chooser: index 0 is the Halloween one.
struct BallTheme {
  const char* name;
  const char* picture;  // the chooser's button
  Color ball, ground, sky;
};
const std::vector<BallTheme>& Themes();

}  // namespace mh::ball_run
