#include "LocalServer/Identity/AccountIds.h"

#include <string_view>

#include "LocalServer/Identity/ServerCrypto.h"

namespace quorla::local_server {
namespace {

constexpr std::string_view kUidAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kUidLength = 28;

}  // namespace

std::string newAccountUid() {
    // Bytes from 248 up are drawn again: 248 is the largest multiple of 62 below 256, so every
    // letter is equally likely.
    constexpr unsigned kAcceptedBelow = 248;
    std::string uid;
    while (uid.size() < kUidLength) {
        for (const char byte : randomBytes(kUidLength)) {
            const auto value = static_cast<unsigned char>(byte);
            if (value < kAcceptedBelow && uid.size() < kUidLength) {
                uid += kUidAlphabet[value % kUidAlphabet.size()];
            }
        }
    }
    return uid;
}

std::string newRefreshToken() {
    return encodeBase64Url(randomBytes(32));
}

}  // namespace quorla::local_server
