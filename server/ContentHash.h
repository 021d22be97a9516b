#pragma once
// SHA-256 of a text: the content hash of a stored document (its ETag, its line in the history),
// the digest a push token is compared as, and the roll-out bucket of an install.
#include <array>
#include <string>
#include <string_view>

namespace mh::config_server {

using Sha256Digest = std::array<unsigned char, 32>;

Sha256Digest Sha256(std::string_view text);
// Lower-case hex, 64 characters.
std::string Sha256Hex(std::string_view text);
// Compares every byte whatever the first difference, so the time taken says nothing of either.
bool SameDigest(const Sha256Digest& a, const Sha256Digest& b);

}  // namespace mh::config_server
