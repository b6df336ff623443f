// A part of a JWT-shaped token: base64url of a JSON object.
#pragma once

#include <optional>
#include <string_view>

#include "Domain/Core/Json.h"

namespace quorla::local_server {

// The JSON object `encoded` holds; none when it is no base64url or no object.
[[nodiscard]] std::optional<nlohmann::json> tokenJsonPart(std::string_view encoded);

}  // namespace quorla::local_server
