/*
 * Wraps an OpenSSL context that computes SHA-256 piece by piece: construction starts it, each add
 * feeds it in order, and finishHex closes it and spells out the result. How the bytes are split
 * between calls makes no difference, their order does. A step OpenSSL refuses ends in
 * std::runtime_error.
 */
#include "MacUpdater/Install/UpdateArchiveDigest.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

namespace quorla::mac_updater {

void UpdateArchiveDigest::Free::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

UpdateArchiveDigest::UpdateArchiveDigest() : context_(EVP_MD_CTX_new()) {
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
}

UpdateArchiveDigest::~UpdateArchiveDigest() = default;
// A move takes the context along and leaves the source without one, fit only to be destroyed or
// assigned to.
UpdateArchiveDigest::UpdateArchiveDigest(UpdateArchiveDigest&&) noexcept = default;
UpdateArchiveDigest& UpdateArchiveDigest::operator=(UpdateArchiveDigest&&) noexcept = default;

void UpdateArchiveDigest::add(std::string_view bytes) {
    if (EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
}

std::string UpdateArchiveDigest::finishHex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_.get(), digest.data(), &length) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3f becomes "3f", so 32 bytes give 64 digits.
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace quorla::mac_updater
