/*
 * Hashes text with OpenSSL's SHA-256, as raw bytes or as hex, and compares digests.
 */
#include "ContentHash.h"

#include <openssl/sha.h>

namespace mh::config_server {

Sha256Digest Sha256(std::string_view text) {
  Sha256Digest digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return digest;
}

std::string Sha256Hex(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (unsigned char byte : Sha256(text)) {
    // High half first, so the byte 0xAF becomes "af".
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

bool SameDigest(const Sha256Digest& a, const Sha256Digest& b) {
  unsigned char diff = 0;
  // Differences accumulate in `diff` with no early exit; a single unequal bit leaves it nonzero.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace mh::config_server
