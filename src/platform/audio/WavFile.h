#pragma once
// RIFF/WAVE files: reading 8/16/24/32-bit integer and 32/64-bit float PCM, writing 16-bit
// PCM (whole, or streamed with the sizes patched on close).
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mh {

struct WavData {
  int channels = 1;
  int sampleRate = 48000;
  std::vector<float> samples;  // interleaved, full scale 1.0
  bool truncated = false;      // the data chunk promised more than the file holds
  int frames() const {
    return channels > 0 ? static_cast<int>(samples.size() / static_cast<std::size_t>(channels)) : 0;
  }
};

// None (with the reason in *error when given) when the file is missing or not a WAV file
// this reader understands.
std::optional<WavData> ReadWav(const std::string& path, std::string* error = nullptr);
std::optional<WavData> ParseWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool WriteWav(const std::string& path, const WavData& data);

class WavWriter {
 public:
  WavWriter(const std::string& path, int channels, int sampleRate);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  bool ok() const { return file_ != nullptr; }
  // Interleaved samples, clamped to full scale.
  void Append(std::span<const float> interleaved);
  void Close();

 private:
  void PatchSizes();
  std::FILE* file_ = nullptr;
  int channels_;
  int sampleRate_;
  std::uint32_t dataBytes_ = 0;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace mh
