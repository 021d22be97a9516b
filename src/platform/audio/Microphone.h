#pragma once
// Recording from microphone devices into looping clips, as game code reaches it.
//
// The device list comes from the process-wide backend (none unless one is set). A
// recording writes mono samples into its clip as the app's real time passes, once per
// frame, before the mix; GetPosition is the next frame of the clip to be written. An
// empty device name means the first device.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MicrophoneBackend.h"

namespace mh {

class Microphone {
 public:
  static std::vector<std::string> devices();
  // Changes when devices() may give another list than before (see MicrophoneBackend).
  static int revision();
  // A clip of lengthSec seconds at `frequency` Hz that the device records into (from its
  // start, wrapping when loop is set, else stopping at its end). Restarts a recording
  // already running on that device. None, with an error line, for an unknown device or a
  // bad length or rate; none, without one, when the device does not record.
  static AudioClipPtr Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
  static void End(const std::string& deviceName);
  static bool IsRecording(const std::string& deviceName);
  static int GetPosition(const std::string& deviceName);

  // The backend for the whole process (the app picks it from its options).
  static void SetBackend(std::unique_ptr<MicrophoneBackend> backend);
  static MicrophoneBackend& backend();
};

// The recordings of one world; the mixer owns it and advances it every frame.
class MicrophoneCapture {
 public:
  AudioClipPtr Start(const std::string& device, bool loop, int lengthSec, int frequency);
  void End(const std::string& device);
  bool IsRecording(const std::string& device) const;
  int GetPosition(const std::string& device) const;
  void Advance(double seconds);

 private:
  struct Recording {
    std::string device;
    AudioClipPtr clip;
    std::unique_ptr<CaptureStream> stream;
    int position = 0;
    bool loop = true;
  };
  std::string Resolve(const std::string& device) const;
  const Recording* Find(const std::string& device) const;
  std::vector<Recording> recordings_;
};

}  // namespace mh
