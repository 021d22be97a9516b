#pragma once
// The sound card's capture in the browser: SDL's capture, listed only while the browser may
// give it. The page asks for the microphone once (web/minihub.js); until it answers the
// device is listed (its recording hears silence), and once the player or the browser refused
// it, or a capture could not be opened, the list is empty and its revision moves on.
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlMicrophones.h"

namespace mh::web {

class BrowserMicrophones : public MicrophoneBackend {
 public:
  std::vector<std::string> Devices() override;
  std::unique_ptr<CaptureStream> Open(const std::string& device, int frequency) override;
  int Revision() override;

 private:
  bool Refused();
  sdl::SdlMicrophones card_;
  bool openFailed_ = false;
};

}  // namespace mh::web
