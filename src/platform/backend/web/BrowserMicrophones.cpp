/*
 * Puts the page's permission in front of SDL's capture: listing and opening both get the page's
 * answer first. One failed open sets a flag that nothing here clears, so both then turn up empty
 * whatever the page says.
 */
#include "platform/backend/web/BrowserMicrophones.h"

#include <emscripten/emscripten.h>

#include "platform/core/Log.h"

namespace mh::web {

namespace {
// The page's answer: 0 while none came, 1 granted, 2 refused (or no microphone at all).
int PermissionAnswer() {
  return EM_ASM_INT({
    Module.askMicrophone();
    return Module.microphoneAnswer;
  });
}
}  // namespace

bool BrowserMicrophones::Refused() { return openFailed_ || PermissionAnswer() == 2; }

std::vector<std::string> BrowserMicrophones::Devices() {
  if (Refused()) return {};
  return card_.Devices();
}

std::unique_ptr<CaptureStream> BrowserMicrophones::Open(const std::string& device, int frequency) {
  if (Refused()) return nullptr;
  auto stream = card_.Open(device, frequency);
  if (!stream) {
    openFailed_ = true;
    Log::Info("The microphone cannot be opened: the voice games play by touch");
  }
  return stream;
}

// A failed open adds 4, above the answers 0 to 2, so every combination has its own number: granted
// and then failed goes from 1 to 5.
int BrowserMicrophones::Revision() { return PermissionAnswer() + (openFailed_ ? 4 : 0); }

}  // namespace mh::web
