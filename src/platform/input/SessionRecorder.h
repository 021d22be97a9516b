#pragma once
// Writes down a session as the world received it, one line per change at the logic step it
// came in, in the format ScriptedPointer reads: the first line is a header (seed, configuration,
// version), then "down"/"up" with the pointer's canvas position, "move" while it is down, "key"
// with "down" true or false as a key goes down or up, "focus", "back", "press" (scripted button
// presses), "closeAdvert", and an "end" line.
// Every line is flushed, so a session cut short keeps what came before.
#include <cstdio>
#include <string>

#include "platform/core/World.h"

namespace mh {

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Starts the file with `header` (one JSON object). False with a reason.
  bool Open(const std::string& path, const std::string& header, std::string* error);
  bool open() const { return file_ != nullptr; }
  // The input of the logic step that ends at real time `now` (a whole number of steps).
  void Step(double now, const FrameInput& in);
  void Press(double now, const std::string& buttonName);
  void AdvertClosed(double now);
  // Writes the "end" line and closes the file.
  void End(double now);

 private:
  void Line(double now, const std::string& body);

  std::FILE* file_ = nullptr;
  bool pressed_ = false;
  Vec2 position_{};
  KeyMask keys_ = 0;
};

}  // namespace mh
