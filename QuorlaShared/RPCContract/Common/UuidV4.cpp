#include "RPCContract/Common/UuidV4.h"

#include <cstddef>
#include <random>

namespace quorla::rpc_contract {

UuidRandomBytes systemUuidRandomBytes() {
    // Straight from the device, not from a seeded engine: a 32-bit seed would let two devices
    // draw the same identifiers.
    std::random_device device;
    UuidRandomBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const auto word = device();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    return bytes;
}

std::string makeUuidV4(const UuidRandomness& random, UuidLetterCase letterCase) {
    UuidRandomBytes bytes = random();
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return uuidString(Uuid{bytes}, letterCase);
}

}  // namespace quorla::rpc_contract
