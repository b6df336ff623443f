// What the avatar and attachment preparations share: the checks of where and until when the
// server lets the client PUT a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Domain/Time/Instant.h"

namespace google::protobuf {
class Timestamp;
}

namespace quorla::rpc_contract {

// The If-None-Match value of every upload PUT: the PUT creates the object, never replaces one.
inline constexpr std::string_view kUploadIfNoneMatch = "*";

// The URL a prepared upload's bytes go to, and the moment it stops accepting them.
struct UploadTarget {
    std::string uploadUrl;
    domain::Instant expiresAt;

    bool operator==(const UploadTarget&) const = default;
};

// Whether an upload URL may carry a fragment; the attachment preparation refuses one.
enum class UploadUrlFragment { allowed, refused };

// The target of a prepared upload when `ifNoneMatch` is exactly "*", `expiresAt` is set and
// accepted by toInstant, and `uploadUrl` has the scheme exactly "https" (case-sensitive) with a
// non-empty host, or exactly "http" when `plainHttpOrigin` is given and the URL's origin is exactly
// it: "http://", the canonical host (canonicalUrlHost), which must be loopback (isLoopbackHost),
// and ":port" unless the port is 80. Also neither a user nor a password (an empty "@" counts as a
// user) and, when `fragment` says so, no fragment; a query is fine. None otherwise.
[[nodiscard]] std::optional<UploadTarget> readUploadTarget(
    std::string_view ifNoneMatch, const google::protobuf::Timestamp* expiresAt,
    const std::string& uploadUrl, UploadUrlFragment fragment,
    const std::optional<std::string>& plainHttpOrigin);

}  // namespace quorla::rpc_contract
