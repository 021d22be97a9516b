#pragma once
// Where recordings come from. The headless backends are "none" (no device) and a WAV file
// played in as if it were spoken; the desktop backend adds the sound card's capture devices.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mh {

class CaptureStream {
 public:
  virtual ~CaptureStream() = default;
  // The mono samples (at the rate the stream was opened with, full scale 1.0) captured
  // while `seconds` of the app's real time passed. Valid until the next call.
  virtual std::span<const float> Read(double seconds) = 0;
};

class MicrophoneBackend {
 public:
  virtual ~MicrophoneBackend() = default;
  virtual std::vector<std::string> Devices() = 0;
  // None when the device cannot record at that rate.
  virtual std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency) = 0;
  // Moves on each time the device list may have changed since it was last read (a browser
  // that answers the microphone permission late); a list that never changes stays at 0.
  virtual int Revision() { return 0; }
};

class NoMicrophone : public MicrophoneBackend {
 public:
  std::vector<std::string> Devices() override { return {}; }
  std::unique_ptr<CaptureStream> Open(const std::string&, int) override { return nullptr; }
};

}  // namespace mh
