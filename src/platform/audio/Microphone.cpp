/*
 * Static Microphone calls from game code reach the MicrophoneCapture held by the current world's
 * AudioMixer, while the device list and the sample streams come from one process-wide backend.
 * Start opens a stream and makes a clip, Advance then moves samples from the stream into the clip,
 * and End or a full non-looping clip drops the recording. Without a world Start logs and returns
 * null, End does nothing, and the queries answer false or 0.
 */
#include "platform/audio/Microphone.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mh {

namespace {

// Built on first use and refilled with NoMicrophone when SetBackend gets null, so backend() can
// dereference it without a check.
std::unique_ptr<MicrophoneBackend>& BackendSlot() {
  static std::unique_ptr<MicrophoneBackend> backend = std::make_unique<NoMicrophone>();
  return backend;
}

MicrophoneCapture* Capture() {
  World* world = World::Current();
  return world ? &world->System<AudioMixer>().microphones() : nullptr;
}

}  // namespace

void Microphone::SetBackend(std::unique_ptr<MicrophoneBackend> backend) {
  BackendSlot() = backend ? std::move(backend) : std::make_unique<NoMicrophone>();
}

MicrophoneBackend& Microphone::backend() { return *BackendSlot(); }

std::vector<std::string> Microphone::devices() { return backend().Devices(); }

int Microphone::revision() { return backend().Revision(); }

AudioClipPtr Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
  MicrophoneCapture* capture = Capture();
  if (!capture) {
    Log::Error("Microphone.Start needs a running world");
    return nullptr;
  }
  return capture->Start(deviceName, loop, lengthSec, frequency);
}

void Microphone::End(const std::string& deviceName) {
  if (auto* capture = Capture()) capture->End(deviceName);
}

bool Microphone::IsRecording(const std::string& deviceName) {
  auto* capture = Capture();
  return capture && capture->IsRecording(deviceName);
}

int Microphone::GetPosition(const std::string& deviceName) {
  auto* capture = Capture();
  return capture ? capture->GetPosition(deviceName) : 0;
}

// With no devices an empty name stays empty. Start refuses that, so no recording is stored under
// an empty name and Find returns null for it.
std::string MicrophoneCapture::Resolve(const std::string& device) const {
  if (!device.empty()) return device;
  auto all = Microphone::devices();
  return all.empty() ? std::string() : all.front();
}

const MicrophoneCapture::Recording* MicrophoneCapture::Find(const std::string& device) const {
  std::string name = Resolve(device);
  for (auto& r : recordings_)
    if (r.device == name) return &r;
  return nullptr;
}

AudioClipPtr MicrophoneCapture::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
  // The limits keep lengthSec * frequency inside an int (3600 * 384000 = 1,382,400,000) and at
  // least 1, since Advance takes a remainder by the clip length.
  if (lengthSec < 1 || lengthSec > 3600 || frequency < 1 || frequency > 384000) {
    Log::Error("Microphone.Start: length must be 1 to 3600 s and rate 1 to 384000 Hz");
    return nullptr;
  }
  std::string name = Resolve(device);
  auto all = Microphone::devices();
  if (name.empty() || std::find(all.begin(), all.end(), name) == all.end()) {
    Log::Error("Microphone device not found: " + (name.empty() ? std::string("(default)") : name));
    return nullptr;
  }
  // Ending first releases the old stream before the device is opened again and keeps one recording
  // per device. If Open then fails, the earlier recording is already gone.
  End(name);
  auto stream = Microphone::backend().Open(name, frequency);
  if (!stream) return nullptr;
  auto clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
  recordings_.push_back(Recording{name, clip, std::move(stream), 0, loop});
  return clip;
}

void MicrophoneCapture::End(const std::string& device) {
  std::string name = Resolve(device);
  std::erase_if(recordings_, [&](const Recording& r) { return r.device == name; });
}

bool MicrophoneCapture::IsRecording(const std::string& device) const { return Find(device) != nullptr; }

// A non-looping recording that has filled its clip was erased by Advance, so it reads 0 here, not
// the clip length.
int MicrophoneCapture::GetPosition(const std::string& device) const {
  const Recording* r = Find(device);
  return r ? r->position : 0;
}

void MicrophoneCapture::Advance(double seconds) {
  for (auto it = recordings_.begin(); it != recordings_.end();) {
    Recording& r = *it;
    std::span<const float> got = r.stream->Read(seconds);
    const int length = r.clip->samples();
    bool finished = false;
    // Without loop the samples are cut to what still fits: at 47900 of 48000, a read of 300 keeps
    // 100 and finishes. Room is at least 1, because a full recording is erased at once.
    if (!r.loop) {
      std::size_t room = static_cast<std::size_t>(length - r.position);
      if (got.size() >= room) {
        got = got.first(room);
        finished = true;
      }
    }
    if (!got.empty()) {
      r.clip->SetData(got, r.position);
      // With loop the position wraps: 47900 + 300 in a clip of 48000 gives 200.
      r.position =
          static_cast<int>((static_cast<std::size_t>(r.position) + got.size()) % static_cast<std::size_t>(length));
    }
    // Erase only after the copy, because the samples belong to the stream that goes with the
    // recording.
    if (finished) {
      it = recordings_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace mh
