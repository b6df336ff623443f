/*
 * Loads the signing key from its file, or makes a random one and writes it there before returning
 * it.
 */
#include "LocalServer/Identity/SigningKey.h"

#include <optional>
#include <stdexcept>

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/PrivateFiles.h"

namespace quorla::local_server {
namespace {

constexpr std::size_t kKeyBytes = 32;

}  // namespace

std::string loadOrCreateSigningKey(const std::filesystem::path& file) {
    auto text = readSmallFile(file, 1024);
    if (!text) {
        const auto key = randomBytes(kKeyBytes);
        writePrivateFileAtomically(file, encodeBase64Url(key) + "\n");
        return key;
    }
    // Only the one line break written above is removed; any other extra character is left for the
    // decoder to judge.
    if (!text->empty() && text->back() == '\n') {
        text->pop_back();
    }
    auto key = decodeBase64Url(*text);
    if (!key || key->size() != kKeyBytes) {
        throw std::runtime_error("the signing key " + file.string() +
                                 " does not read; move it away to start with a new key (every "
                                 "client then has to sign in again)");
    }
    // Runs only after the key has been read and checked, so a file that is refused is not touched.
    ensurePrivateFile(file);
    return std::move(*key);
}

}  // namespace quorla::local_server
