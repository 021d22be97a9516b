// Any file handed to --mic-file through the WAV reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto wav = mh::ParseWav(std::span<const std::uint8_t>(data, size), &why);
  if (!wav) {
    if (why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (wav->channels < 1 || wav->channels > 16 || wav->sampleRate < 1 || wav->sampleRate > 384000) __builtin_trap();
  if (wav->samples.size() % static_cast<std::size_t>(wav->channels) != 0) __builtin_trap();
  if (wav->samples.size() > size) __builtin_trap();  // at least one byte per sample
  for (float s : wav->samples) {
    if (!std::isfinite(s)) __builtin_trap();
  }
  return 0;
}
