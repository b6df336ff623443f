/*
 * Draws bytes from OpenSSL's generator and spells them as hexadecimal text.
 */
#include "FirebaseAdapters/SignIn/SignInRandom.h"

#include <array>
#include <stdexcept>

#include <openssl/rand.h>

namespace quorla::firebase_adapters {

std::string randomHexNonce() {
    std::array<unsigned char, 32> bytes{};
    // RAND_bytes returns 1 only on success; otherwise the buffer must not be used.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the secure random generator failed");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        // High half first, so the byte 0x3F becomes "3f".
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

}  // namespace quorla::firebase_adapters
