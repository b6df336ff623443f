// Ed25519 signatures of the update feed, checked with OpenSSL.
#pragma once

#include <cstdint>
#include <span>

namespace quorla::mac_updater {

// True only when `signature` is a valid Ed25519 signature of `message` under the raw 32-byte
// `publicKey`; false for a key or signature of another length.
[[nodiscard]] bool verifiesEd25519(std::span<const std::uint8_t> publicKey,
                                   std::span<const std::uint8_t> message,
                                   std::span<const std::uint8_t> signature);

}  // namespace quorla::mac_updater
