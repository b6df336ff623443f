#include "LocalDBModel/Core/Sha256.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include <openssl/evp.h>

namespace quorla::local_db {
namespace {

// Fetched once: with EVP_sha256() OpenSSL 3 looks the implementation up again on every digest.
// Null when no provider offers it, which the digest then reports as a failure.
const EVP_MD* sha256Digest() {
    static const EVP_MD* const digest = EVP_MD_fetch(nullptr, "SHA2-256", nullptr);
    return digest;
}

}  // namespace

std::string sha256LowerHex(std::string_view bytes) {
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    // Fails only without memory or a working libcrypto; no caller could mend either.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, sha256Digest(), nullptr) !=
            1 ||
        length != digest.size()) {
        std::fputs("OpenSSL failure in SHA-256\n", stderr);
        std::abort();
    }
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const unsigned char byte : digest) {
        hex.push_back(kHexDigits[byte >> 4]);
        hex.push_back(kHexDigits[byte & 0x0F]);
    }
    return hex;
}

}  // namespace quorla::local_db
