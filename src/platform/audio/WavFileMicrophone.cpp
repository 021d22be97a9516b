#include "platform/audio/WavFileMicrophone.h"

#include <cmath>
#include <filesystem>

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace mh {

namespace {

class FileStream : public CaptureStream {
 public:
  FileStream(std::shared_ptr<const std::vector<float>> mono, int fileRate, int frequency)
      : mono_(std::move(mono)), step_(static_cast<double>(fileRate) / frequency), frequency_(frequency) {}

  std::span<const float> Read(double seconds) override {
    owed_ += seconds * frequency_;
    auto n = static_cast<std::size_t>(std::floor(owed_ + 1e-6));  // summed frame times round a hair low
    owed_ -= static_cast<double>(n);
    const std::vector<float>& src = *mono_;
    if (src.empty() || n == 0) return {};
    out_.resize(n);
    const double size = static_cast<double>(src.size());
    for (std::size_t i = 0; i < n; ++i) {
      auto a = static_cast<std::size_t>(position_);
      double frac = position_ - static_cast<double>(a);
      std::size_t b = a + 1 < src.size() ? a + 1 : 0;
      out_[i] = static_cast<float>(src[a] + (src[b] - src[a]) * frac);
      position_ += step_;
      if (position_ >= size) position_ = std::fmod(position_, size);
    }
    return out_;
  }

 private:
  std::shared_ptr<const std::vector<float>> mono_;
  double step_;
  int frequency_;
  double owed_ = 0;
  double position_ = 0;
  std::vector<float> out_;
};

}  // namespace

WavFileMicrophone::WavFileMicrophone(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    std::string why;
    auto wav = ReadWav(path, &why);
    if (!wav) {
      Log::Error("Microphone file " + path + " cannot be used: " + why);
      continue;
    }
    auto mono = std::make_shared<std::vector<float>>(static_cast<std::size_t>(wav->frames()));
    for (int f = 0; f < wav->frames(); ++f) {
      float sum = 0;
      for (int c = 0; c < wav->channels; ++c) sum += wav->samples[static_cast<std::size_t>(f * wav->channels + c)];
      (*mono)[static_cast<std::size_t>(f)] = sum / static_cast<float>(wav->channels);
    }
    devices_.push_back(
        {"WAV file " + std::filesystem::path(path).filename().string(), wav->sampleRate, std::move(mono)});
  }
}

std::vector<std::string> WavFileMicrophone::Devices() {
  std::vector<std::string> names;
  for (auto& d : devices_) names.push_back(d.name);
  return names;
}

std::unique_ptr<CaptureStream> WavFileMicrophone::Open(const std::string& device, int frequency) {
  if (frequency < 1) return nullptr;
  for (auto& d : devices_)
    if (d.name == device) return std::make_unique<FileStream>(d.mono, d.rate, frequency);
  return nullptr;
}

std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(const std::vector<std::string>& micFiles) {
  if (micFiles.empty()) return std::make_unique<NoMicrophone>();
  return std::make_unique<WavFileMicrophone>(micFiles);
}

std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(const std::string& micFile) {
  return MakeMicrophoneBackend(micFile.empty() ? std::vector<std::string>{} : std::vector<std::string>{micFile});
}

}  // namespace mh
