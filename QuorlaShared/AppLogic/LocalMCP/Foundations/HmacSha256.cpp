#include "AppLogic/LocalMCP/Foundations/HmacSha256.h"

#include <cstdio>
#include <cstdlib>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace quorla::app_logic {

std::array<unsigned char, kHmacSha256Size> hmacSha256(std::string_view key,
                                                      std::string_view message) {
    std::array<unsigned char, kHmacSha256Size> mac{};
    unsigned int length = 0;
    // An empty key still needs a valid pointer.
    static constexpr unsigned char kNoKey = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&kNoKey) : key.data();
    // Fails only without memory or a working libcrypto; no caller could mend either.
    if (HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(),
             &length) == nullptr ||
        length != mac.size()) {
        std::fputs("OpenSSL failure in HMAC-SHA-256\n", stderr);
        std::abort();
    }
    return mac;
}

}  // namespace quorla::app_logic
