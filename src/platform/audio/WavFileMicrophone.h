#pragma once
// Microphones that "hear" WAV files: one device per file, named "WAV file <file name>",
// that plays the file in real time (by the app's clock), looping, converted to mono at the
// requested rate by libsamplerate (band-limited: no aliasing, no loss in the pass band). A file
// that cannot be read gives an error line and no device; a truncated one a warning line, and
// it plays what it holds. A file without samples records but never delivers any.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MicrophoneBackend.h"

namespace mh {

class WavFileMicrophone : public MicrophoneBackend {
 public:
  explicit WavFileMicrophone(const std::vector<std::string>& paths);
  std::vector<std::string> Devices() override;
  std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency) override;

 private:
  struct Device {
    std::string name;
    int rate = 0;
    std::shared_ptr<const std::vector<float>> mono;
    std::map<int, std::shared_ptr<const std::vector<float>>> converted;  // by recording rate
  };
  std::vector<Device> devices_;
};

// The backend for --mic-file options: none without a path, else WAV-file microphones.
std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(const std::string& micFile);
std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(const std::vector<std::string>& micFiles);

}  // namespace mh
