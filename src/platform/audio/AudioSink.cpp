/*
 * Opens the WAV file at the first write, when rate and channels are known; after a failed open,
 * logged once, later writes do nothing.
 */
#include "platform/audio/AudioSink.h"

#include "platform/core/Log.h"

namespace mh {

void WavFileSink::Write(std::span<const float> interleaved, int channels, int sampleRate) {
  if (failed_) return;
  if (!writer_) {
    writer_ = std::make_unique<WavWriter>(path_, channels, sampleRate);
    if (!writer_->ok()) {
      Log::Error("Cannot write the audio output to " + path_);
      failed_ = true;
      writer_.reset();
      return;
    }
  }
  writer_->Append(interleaved);
}

}  // namespace mh
