/*
 * Serves WAV files as recording devices. The constructor decodes each readable file once to mono
 * at its own rate, Open converts that to the recording's rate and wraps it in a stream, and Read
 * hands out as many samples as the elapsed time is worth. Streams share the sample vectors with
 * the device through shared_ptr but keep their own position, so each recording starts at the
 * beginning of the file.
 */
#include "platform/audio/WavFileMicrophone.h"

#include <samplerate.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace mh {

namespace {

// The whole file at the recording's rate, band-limited by libsamplerate (a file at the
// recording's rate is used as it is). Empty when the conversion fails, with an error line.
std::shared_ptr<const std::vector<float>> Resample(const std::shared_ptr<const std::vector<float>>& mono, int fileRate,
                                                   int frequency, const std::string& name) {
  // Hands back the same vector without a copy; a file with no samples also skips the converter.
  if (fileRate == frequency || mono->empty()) return mono;
  const double ratio = static_cast<double>(frequency) / fileRate;
  // Rounds up and adds one sample of room: 1000 samples from 44100 to 48000 Hz need about 1088.4,
  // so 1090 are reserved. The vector is trimmed below to what the converter produced.
  auto out = std::make_shared<std::vector<float>>(static_cast<std::size_t>(std::ceil(mono->size() * ratio)) + 1);
  SRC_DATA data{};
  data.data_in = mono->data();
  data.input_frames = static_cast<long>(mono->size());
  data.data_out = out->data();
  data.output_frames = static_cast<long>(out->size());
  data.src_ratio = ratio;
  if (int err = src_simple(&data, SRC_SINC_BEST_QUALITY, 1); err != 0) {
    Log::Error("Microphone " + name + " cannot be resampled: " + src_strerror(err));
    return std::make_shared<std::vector<float>>();
  }
  out->resize(static_cast<std::size_t>(data.output_frames_gen));
  return out;
}

// Plays prepared samples in real time, looping.
class FileStream : public CaptureStream {
 public:
  FileStream(std::shared_ptr<const std::vector<float>> samples, int frequency)
      : samples_(std::move(samples)), frequency_(frequency) {}

  std::span<const float> Read(double seconds) override {
    // Fractions of a sample carry over to the next call. At 8000 Hz and 60 calls a second, 133.33
    // samples fall due each time, and the calls return 133, 133, 134.
    owed_ += seconds * frequency_;
    auto n = static_cast<std::size_t>(std::floor(owed_ + 1e-6));  // summed frame times round a hair low
    owed_ -= static_cast<double>(n);
    const std::vector<float>& src = *samples_;
    // Checked after owed_ is reduced, so an empty file does not pile up samples to deliver.
    if (src.empty() || n == 0) return {};
    out_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      out_[i] = src[position_];
      // Wraps within a single call too, so a request longer than the file repeats it.
      position_ = position_ + 1 < src.size() ? position_ + 1 : 0;
    }
    return out_;
  }

 private:
  std::shared_ptr<const std::vector<float>> samples_;
  int frequency_;
  double owed_ = 0;
  std::size_t position_ = 0;
  std::vector<float> out_;
};

}  // namespace

WavFileMicrophone::WavFileMicrophone(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    std::string why;
    auto wav = ReadWav(path, &why);
    if (!wav) {
      Log::Error("Microphone file " + path + " cannot be used: " + why);
      // A bad file costs only its own device; the remaining paths are still tried.
      continue;
    }
    if (wav->truncated)
      Log::Warning("Microphone file " + path + " is truncated: playing the " + std::to_string(wav->frames()) +
                   " frames it holds");
    auto mono = std::make_shared<std::vector<float>>(static_cast<std::size_t>(wav->frames()));
    for (int f = 0; f < wav->frames(); ++f) {
      float sum = 0;
      // Channels are averaged, not just summed, to stay within full scale: 1.0 and 0.5 give 0.75.
      for (int c = 0; c < wav->channels; ++c) sum += wav->samples[static_cast<std::size_t>(f * wav->channels + c)];
      (*mono)[static_cast<std::size_t>(f)] = sum / static_cast<float>(wav->channels);
    }
    devices_.push_back(
        {"WAV file " + std::filesystem::path(path).filename().string(), wav->sampleRate, std::move(mono), {}});
  }
}

std::vector<std::string> WavFileMicrophone::Devices() {
  std::vector<std::string> names;
  for (auto& d : devices_) names.push_back(d.name);
  return names;
}

std::unique_ptr<CaptureStream> WavFileMicrophone::Open(const std::string& device, int frequency) {
  // Comes before the lookup, so a bad rate leaves no entry in the map and never reaches the ratio.
  if (frequency < 1) return nullptr;
  for (auto& d : devices_) {
    if (d.name != device) continue;
    // A new rate inserts a null pointer, which the next line fills. A failed conversion is stored
    // as an empty vector, not null, so it is not tried again and its stream delivers nothing.
    auto& converted = d.converted[frequency];  // a device reopened at the same rate reuses its conversion
    if (!converted) converted = Resample(d.mono, d.rate, frequency, d.name);
    return std::make_unique<FileStream>(converted, frequency);
  }
  return nullptr;
}

std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(const std::vector<std::string>& micFiles) {
  if (micFiles.empty()) return std::make_unique<NoMicrophone>();
  return std::make_unique<WavFileMicrophone>(micFiles);
}

std::unique_ptr<MicrophoneBackend> MakeMicrophoneBackend(const std::string& micFile) {
  // An empty path becomes an empty list, which the overload above turns into NoMicrophone.
  return MakeMicrophoneBackend(micFile.empty() ? std::vector<std::string>{} : std::vector<std::string>{micFile});
}

}  // namespace mh
