/*
 * Stores each upload under the digest of its own bytes, so a name settles the content and an
 * object is never rewritten with different bytes.
 */
#include "LocalServer/Store/ObjectFiles.h"

#include <algorithm>

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/PrivateFiles.h"

namespace quorla::local_server {
namespace {

// With exactly 64 characters from 0-9 and a-f, a name can hold neither "/" nor "..", so the path
// get builds stays inside folder_.
bool isDigestName(std::string_view name) {
    return name.size() == 64 && std::ranges::all_of(name, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

ObjectFiles::ObjectFiles(std::filesystem::path dataFolder)
    : folder_(std::move(dataFolder) / "objects") {}

std::string ObjectFiles::put(std::string_view bytes) const {
    auto digest = sha256Hex(bytes);
    ensurePrivateFolder(folder_);
    const auto file = folder_ / digest;
    std::error_code error;
    // A failed look leaves `error` set and answers false, so the object is simply written again;
    // the same digest means the same bytes.
    if (!std::filesystem::is_regular_file(file, error)) {
        writePrivateFileAtomically(file, bytes);
    }
    return digest;
}

std::optional<std::string> ObjectFiles::get(std::string_view sha256Hex,
                                            std::size_t maxBytes) const {
    if (!isDigestName(sha256Hex)) {
        return std::nullopt;
    }
    return readSmallFile(folder_ / std::string(sha256Hex), maxBytes);
}

}  // namespace quorla::local_server
