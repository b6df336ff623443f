// Whether an issued download grant may be used for the attachment the client holds, and the GET
// request that uses it.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/TaskAttachment.h"
#include "RPCContract/Uploads/AttachmentDownloadGrant.h"

namespace quorla::rpc_contract {

inline constexpr std::string_view kAuthorizationHeader = "Authorization";
inline constexpr std::string_view kAttachmentResourceHeader = "X-Task-App-Attachment-Resource";

// One header of an HTTP request.
struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

// The download: one GET of `url` with "Authorization" = "Bearer " + grant token and
// "X-Task-App-Attachment-Resource" = resource token, in that order.
struct AttachmentDownloadRequest {
    std::string url;
    std::array<HttpHeader, 2> headers;

    bool operator==(const AttachmentDownloadRequest&) const = default;
};

// The download `grant` allows for the attachment record `held` of the workspace, with the clock at
// `nowMilliseconds` since 1970. The first failing check decides:
// - "SERVER_METADATA_MISMATCH": the grant's id, size, hash or type differs from the record's, or
//   the record's size lies outside 1...20971520;
// - "GRANT_EXPIRED": `nowMilliseconds` is not below the expiry in whole milliseconds (seconds *
//   1000 + nanos / 10^6, toward zero), or either lies outside 0...2^53-1;
// - "CONFIGURATION": no delivery origin, or one not of the form "https://" + a lower-case host
//   + ":" + port only when the port is not 443;
// - "UNEXPECTED": a token that is not three non-empty runs of A-Z a-z 0-9 _ - joined by two dots
//   within 8192 bytes, or a download URL that is not, character for character, the origin +
//   "/workspaces/" + workspace id + "/attachments/" + attachment id, each id as urlPathSegment
//   writes it. A workspace id of "", "." or ".." has no such URL: its grants are never used.
[[nodiscard]] std::expected<AttachmentDownloadRequest, domain::DomainError>
attachmentDownloadRequest(const IssuedAttachmentGrant& grant, const domain::TaskAttachment& held,
                          const domain::WorkspaceId& workspaceId,
                          const std::optional<std::string>& deliveryOrigin,
                          std::int64_t nowMilliseconds);

}  // namespace quorla::rpc_contract
