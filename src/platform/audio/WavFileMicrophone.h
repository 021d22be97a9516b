#pragma once
// A microphone that "hears" a WAV file: one device that plays the file in real time (by
// the app's clock), looping, converted to mono at the requested rate. A file that cannot
// be read gives an error line and no device. A file without samples records but never
// delivers any.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MicrophoneBackend.h"

namespace mh {

class WavFileMicrophone : public MicrophoneBackend {
 public:
  explicit WavFileMicrophone(std::string path);
  std::vector<std::string> Devices() override;
  std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency) override;
  const std::string& deviceName() const { return name_; }

 private:
  std::string path_;
  std::string name_;
  bool ok_ = false;
  int rate_ = 0;
  std::shared_ptr<const std::vector<float>> mono_;
};

// The backend for a --mic-file option: none for an empty path, else a WAV-file microphone.
std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(const std::string& micFile);

}  // namespace mh
