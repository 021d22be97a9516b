/*
 * Reads WAV bytes into interleaved floats and writes floats back as 16-bit PCM. ReadWav loads the
 * whole file for ParseWav, which walks the chunks and returns at the first data chunk, so the
 * format chunk must come before it. Writing goes through WavWriter: the constructor puts down a
 * header with a data size of 0, Append adds samples and counts their bytes, and Close rewrites the
 * header with that count.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace mh {

namespace {

// Little-endian: bytes 44 AC 00 00 (hex) give 44100. The top byte is widened to unsigned before
// its shift, since a value of 0x80 or more would otherwise reach the sign bit of int.
std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Lets a failing branch set the reason and return in one statement; error may be null.
std::optional<WavData> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The 44-byte header of a 16-bit PCM file.
std::array<std::uint8_t, 44> Header(int channels, int rate, std::uint32_t dataBytes) {
  std::array<std::uint8_t, 44> h{};
  std::memcpy(h.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data, so 1000
  // data bytes give 1036.
  Put32(h.data() + 4, 36 + dataBytes);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  Put32(h.data() + 16, 16);
  Put16(h.data() + 20, 1);
  Put16(h.data() + 22, static_cast<std::uint16_t>(channels));
  Put32(h.data() + 24, static_cast<std::uint32_t>(rate));
  // Bytes per second, at two bytes a sample: 48000 Hz stereo gives 192000. The next field is the
  // bytes per frame, here 4.
  Put32(h.data() + 28, static_cast<std::uint32_t>(rate * channels * 2));
  Put16(h.data() + 32, static_cast<std::uint16_t>(channels * 2));
  Put16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  Put32(h.data() + 40, dataBytes);
  return h;
}

std::int16_t ToPcm16(float s) {
  // NaN has to go before the clamp, which would let it through to lrint, where it has no defined
  // result.
  if (!(s == s)) s = 0;  // NaN
  s = std::clamp(s, -1.0f, 1.0f);
  // Scaling by 32767 keeps +1.0 inside 16 bits. ParseWav divides by 32768, so a written 1.0 reads
  // back as about 0.99997.
  return static_cast<std::int16_t>(std::lrint(s * 32767.0f));
}

}  // namespace

std::optional<WavData> ParseWav(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");
  int format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    std::size_t size = U32(chunk + 4);
    std::size_t body = pos + 8;
    // Cannot wrap below zero, because the loop condition guarantees that the 8-byte chunk header
    // fits.
    std::size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // A format chunk must be present in full, unlike a data chunk, which may be cut short.
      if (size < 16 || size > available) return Fail(error, "bad format chunk");
      const std::uint8_t* f = bytes.data() + body;
      format = U16(f);
      channels = U16(f + 2);
      rate = U32(f + 4);
      bits = U16(f + 14);
      // The sub-format lies at offset 24 of the longer body, hence the check for 40 bytes.
      if (format == 0xFFFE && size >= 40) format = U16(f + 24);  // extensible: the sub-format
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return Fail(error, "data before format");
      // Rejecting zero channels here keeps frameBytes below from being zero, and the rate limit
      // keeps the cast to int in range.
      if (channels < 1 || channels > 16 || rate < 1 || rate > 384000)
        return Fail(error, "unsupported channel count or rate");
      bool isInt = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      bool isFloat = format == 3 && (bits == 32 || bits == 64);
      if (!isInt && !isFloat) return Fail(error, "unsupported sample format");
      // Taken before size is cut down to what is there, or the shortfall could no longer be seen.
      const bool truncated = size > available;
      size = std::min(size, available);  // a truncated file keeps what it has
      const std::size_t width = static_cast<std::size_t>(bits / 8);
      const std::size_t frameBytes = width * static_cast<std::size_t>(channels);
      // A partial last frame is dropped: 10 bytes of 16-bit stereo hold 2 whole frames, and the
      // last 2 bytes are ignored.
      const std::size_t frames = size / frameBytes;
      WavData out;
      out.channels = channels;
      out.sampleRate = static_cast<int>(rate);
      out.truncated = truncated;
      out.samples.resize(frames * static_cast<std::size_t>(channels));
      const std::uint8_t* p = bytes.data() + body;
      for (std::size_t i = 0; i < out.samples.size(); ++i, p += width) {
        float v = 0;
        if (isFloat && bits == 32) {
          std::uint32_t u = U32(p);
          std::memcpy(&v, &u, 4);
        } else if (isFloat) {
          std::uint64_t u = U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
          double d;
          std::memcpy(&d, &u, 8);
          v = static_cast<float>(d);
        } else if (bits == 8) {
          // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives 127/128.
          v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
          v = static_cast<std::int16_t>(U16(p)) / 32768.0f;
        } else if (bits == 24) {
          // The three bytes fill the top of a 32-bit word, and the shift back down by 8 extends
          // the sign: FF FF FF becomes 0xFFFFFF00, then -1.
          std::int32_t s =
              static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<std::uint32_t>(p[2]) << 24)) >> 8;
          v = static_cast<float>(s) / 8388608.0f;
        } else {
          v = static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
        }
        // Float files can hold NaN or infinity; these become silence.
        if (!std::isfinite(v)) v = 0;
        out.samples[i] = v;
      }
      return out;
    }
    // Chunk bodies are padded to an even length, so a body of 5 bytes advances 14. Comparing with
    // the bytes left keeps pos within the buffer.
    std::size_t advance = 8 + size + (size & 1);
    if (advance > bytes.size() - pos) break;
    pos += advance;
  }
  return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

std::optional<WavData> ReadWav(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open file");
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseWav(bytes, error);
}

bool WriteWav(const std::string& path, const WavData& data) {
  WavWriter w(path, data.channels, data.sampleRate);
  if (!w.ok()) return false;
  w.Append(data.samples);
  w.Close();
  return true;
}

// Writing the header at once reserves its 44 bytes, so samples can follow directly. If the file
// does not open, file_ stays null and Append and Close do nothing.
WavWriter::WavWriter(const std::string& path, int channels, int sampleRate)
    : channels_(std::max(1, channels)), sampleRate_(std::max(1, sampleRate)) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_) {
    auto h = Header(channels_, sampleRate_, 0);
    std::fwrite(h.data(), 1, h.size(), file_);
  }
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::Append(std::span<const float> interleaved) {
  if (!file_ || interleaved.empty()) return;
  // Two bytes per sample, in a buffer kept between calls so that streaming blocks of a steady size
  // does not allocate again.
  buffer_.resize(interleaved.size() * 2);
  for (std::size_t i = 0; i < interleaved.size(); ++i)
    Put16(buffer_.data() + 2 * i, static_cast<std::uint16_t>(ToPcm16(interleaved[i])));
  std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  dataBytes_ += static_cast<std::uint32_t>(buffer_.size());
}

// Needs an open file. The new header has the same length as the first, so it overwrites that one
// without touching samples.
void WavWriter::PatchSizes() {
  auto h = Header(channels_, sampleRate_, dataBytes_);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), file_);
  std::fseek(file_, 0, SEEK_END);
}

void WavWriter::Close() {
  // Makes a repeated Close harmless, such as the destructor's after an explicit one.
  if (!file_) return;
  PatchSizes();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace mh
