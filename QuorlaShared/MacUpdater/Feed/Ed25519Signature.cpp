/*
 * Checks one Ed25519 signature with OpenSSL and answers false alike for a wrong length, a failed
 * setup and a mismatch, keeping nothing between calls.
 */
#include "MacUpdater/Feed/Ed25519Signature.h"

#include <memory>

#include <openssl/evp.h>

namespace quorla::mac_updater {

namespace {

// Frees the key on each way out of the check, the early returns included.
struct Ed25519KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct Ed25519ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

constexpr std::size_t kEd25519KeyBytes = 32;
constexpr std::size_t kEd25519SignatureBytes = 64;

}  // namespace

bool verifiesEd25519(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> message,
                     std::span<const std::uint8_t> signature) {
    if (publicKey.size() != kEd25519KeyBytes || signature.size() != kEd25519SignatureBytes) {
        return false;
    }
    const std::unique_ptr<EVP_PKEY, Ed25519KeyFree> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
    const std::unique_ptr<EVP_MD_CTX, Ed25519ContextFree> context(EVP_MD_CTX_new());
    // No digest is named, as Ed25519 accepts none here. OpenSSL may report failure as 0 or as a
    // negative number, so results are compared with 1, not read as true.
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return false;
    }
    // Ed25519 signs the message itself (one shot), never a digest of it.
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(),
                            message.size()) == 1;
}

}  // namespace quorla::mac_updater
