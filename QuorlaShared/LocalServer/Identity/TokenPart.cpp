/*
 * Turns one base64url token part into a JSON object, or into none for malformed input.
 */
#include "LocalServer/Identity/TokenPart.h"

#include "LocalServer/Identity/ServerCrypto.h"

namespace quorla::local_server {

std::optional<nlohmann::json> tokenJsonPart(std::string_view encoded) {
    const auto bytes = decodeBase64Url(encoded);
    if (!bytes) {
        return std::nullopt;
    }
    // With exceptions off, a failed parse yields a discarded value, which is no object.
    auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    return json;
}

}  // namespace quorla::local_server
