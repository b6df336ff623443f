/*
 * Wraps OpenSSL's generator, SHA-256 and HMAC so that callers work with plain byte strings, and
 * turns bytes into base64url text and back. A failing generator or HMAC throws std::runtime_error,
 * while malformed base64url is an ordinary outcome and gives no value. The functions keep no state
 * between calls.
 */
#include "LocalServer/Identity/ServerCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Domain/Text/Base64.h"
#include "Domain/Text/Base64Url.h"

namespace quorla::local_server {

std::string randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // Only a result of 1 means success. On failure the buffer must not be returned, as it may
    // still hold its initial zeros. `count` has to fit an int.
    if (count > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("no random bytes to be had");
    }
    return bytes;
}

std::string lowerHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // Where char is signed, byte 0xE9 would be negative and index outside the table; as
        // unsigned it gives digits 14 and 9, "e9".
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 0x0F];
    }
    return text;
}

std::string sha256(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    // The length is given because a digest may contain zero bytes.
    return {reinterpret_cast<const char*>(digest), sizeof digest};
}

std::string sha256Hex(std::string_view text) {
    return lowerHex(sha256(text));
}

std::string hmacSha256(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
             &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA-256 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

bool constantTimeEqual(std::string_view left, std::string_view right) {
    // Sizes are compared first, as CRYPTO_memcmp reads the same length from both sides.
    return left.size() == right.size() &&
           CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::string encodeBase64Url(std::string_view bytes) {
    auto text = domain::encodeBase64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // The single byte 0xFF encodes as "/w==", loses its padding here and leaves as "_w".
    while (!text.empty() && text.back() == '=') {
        text.pop_back();
    }
    for (char& digit : text) {
        if (digit == '+') {
            digit = '-';
        } else if (digit == '/') {
            digit = '_';
        }
    }
    return text;
}

std::optional<std::string> decodeBase64Url(std::string_view text) {
    // A lone last digit holds 6 bits, less than a byte, so 5 digits cannot be a whole text.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string padded;
    padded.reserve(text.size() + 3);
    for (const char digit : text) {
        if (!domain::isBase64UrlDigit(digit)) {
            return std::nullopt;
        }
        padded += digit == '-' ? '+' : digit == '_' ? '/' : digit;
    }
    // Restores the padding the strict decoder needs: "_w" has become "/w" and now grows to "/w==".
    while (padded.size() % 4 != 0) {
        padded += '=';
    }
    const auto bytes = domain::decodeStrictBase64(padded);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace quorla::local_server
