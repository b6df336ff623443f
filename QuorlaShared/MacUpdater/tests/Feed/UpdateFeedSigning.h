// Feeds signed in the test: an Ed25519 key made with OpenSSL, its raw public key in the build
// setting's form, and envelopes of release payloads signed with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <nlohmann/json.hpp>

#include "Domain/Text/Base64.h"

namespace quorla::mac_updater::testing {

// Makes a new Ed25519 key for each object and gives it out in the forms the tests need: the raw
// public key for the verifier, Base64 for the updater's configuration, PEM for the feed script.
// feed() signs a payload and passes both to envelope(), which is static and takes any signature,
// so a test can also build envelopes that must not verify. The other methods need the key to have
// been made, which valid() tells.
class UpdateFeedSigningKey {
public:
    UpdateFeedSigningKey() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY* made = nullptr;
        // `made` stays null if a step fails, and valid() is then false. Freeing a null context
        // does nothing, so one path serves both outcomes.
        if (context != nullptr && EVP_PKEY_keygen_init(context) == 1) {
            EVP_PKEY_keygen(context, &made);
        }
        EVP_PKEY_CTX_free(context);
        key_.reset(made);
    }

    [[nodiscard]] bool valid() const { return key_ != nullptr; }

    [[nodiscard]] std::vector<std::uint8_t> publicKey() const {
        std::vector<std::uint8_t> raw(32);
        // Goes in as the room available and comes back as the bytes written; an Ed25519 public key
        // takes the full 32.
        std::size_t length = raw.size();
        EVP_PKEY_get_raw_public_key(key_.get(), raw.data(), &length);
        raw.resize(length);
        return raw;
    }
    [[nodiscard]] std::string publicKeyBase64() const { return domain::encodeBase64(publicKey()); }

    [[nodiscard]] std::vector<std::uint8_t> sign(const std::string& message) const {
        std::vector<std::uint8_t> signature(64);
        std::size_t length = signature.size();
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // The digest must be null for Ed25519, which hashes within the signature scheme. It also
        // signs in one call, with no update steps.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_.get());
        EVP_DigestSign(context, signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
        EVP_MD_CTX_free(context);
        signature.resize(length);
        return signature;
    }

    // The private key as PEM (PKCS #8), as `openssl genpkey` writes it.
    [[nodiscard]] std::string privateKeyPem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        // No cipher is given, so the PEM is unencrypted and can be read without a passphrase.
        PEM_write_bio_PrivateKey(bio, key_.get(), nullptr, nullptr, 0, nullptr, nullptr);
        char* data = nullptr;
        // `data` points into the BIO's own memory, so the text is copied before the BIO is freed.
        const long length = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        return pem;
    }

    // {"payload", "signature"} of `payload` signed with this key.
    [[nodiscard]] std::string feed(const std::string& payload) const {
        return envelope(payload, sign(payload));
    }

    [[nodiscard]] static std::string envelope(const std::string& payload,
                                              const std::vector<std::uint8_t>& signature) {
        // The signature covers the payload's bytes as they were before Base64. The encoding
        // carries them through JSON unchanged, so the verifier checks exactly what was signed.
        return nlohmann::json{{"payload", domain::encodeBase64(std::vector<std::uint8_t>(
                                              payload.begin(), payload.end()))},
                              {"signature", domain::encodeBase64(signature)}}
            .dump();
    }

private:
    struct KeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    std::unique_ptr<EVP_PKEY, KeyFree> key_;
};

// A release payload: valid as given, each field replaceable.
inline nlohmann::json updateReleasePayload(const std::string& version = "2.0.0") {
    // The digest is well formed but belongs to no archive: a test that downloads must set the URL,
    // length and digest of what it serves.
    return {{"version", version},
            {"displayVersion", version},
            {"archiveURL", "https://downloads.example.com/quorla-" + version + ".tar.gz"},
            {"length", 3000000},
            {"sha256", std::string(64, 'a')}};
}

}  // namespace quorla::mac_updater::testing
