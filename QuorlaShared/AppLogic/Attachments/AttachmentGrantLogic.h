// Checks of a download grant the server issued for one attachment, turned into the download's
// request headers. Pure and Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_logic {

// A grant as issued; nothing is checked at creation.
struct IssuedWorkspaceAttachmentGrant {
    AttachmentCacheMetadata metadata;
    std::string authorizationScheme;
    std::string downloadURL;
    domain::Instant expiresAt;
    std::string grantToken;
    std::string resourceToken;

    bool operator==(const IssuedWorkspaceAttachmentGrant&) const = default;
};

enum class AttachmentGrantFailure {
    configuration,
    unexpected,
    serverMetadataMismatch,
    grantExpired
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::AttachmentGrantFailure> {
    using enum quorla::app_logic::AttachmentGrantFailure;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::AttachmentGrantFailure>>({
            {configuration, "CONFIGURATION"},
            {unexpected, "UNEXPECTED"},
            {serverMetadataMismatch, "SERVER_METADATA_MISMATCH"},
            {grantExpired, "GRANT_EXPIRED"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic::AttachmentGrantLogic {

inline constexpr std::string_view resourceHeaderName = "X-Task-App-Attachment-Resource";

// The headers "Authorization" ("Bearer " + grant token) and the resource header, when, in this
// order: the record's size lies in 1..20971520 and the grant describes the same file
// (`serverMetadataMismatch`); the expiry in milliseconds (nanoseconds truncated, checked 64-bit
// arithmetic) and now lie in 0..2^53 - 1 and now is before the expiry (`grantExpired`); an origin
// is configured (`configuration`); the scheme is exactly "Bearer", both tokens are three dotted
// runs of letters, digits, "_" and "-" within 8192 bytes and the URL is the expected one
// (`unexpected`).
[[nodiscard]] std::expected<std::map<std::string, std::string>, AttachmentGrantFailure> validate(
    const IssuedWorkspaceAttachmentGrant& grant, const AttachmentCacheMetadata& expectedMetadata,
    const domain::WorkspaceId& workspaceId,
    const std::optional<std::string>& expectedDeliveryOrigin, std::int64_t nowMilliseconds);

// True only for exactly origin + "/workspaces/" + the encoded workspace + "/attachments/" + the
// encoded attachment, read as an RFC 3986 URL without user, password, query or fragment whose
// scheme is "https", or "http" with a loopback host (rpc_contract::isLoopbackHost); the origin is
// scheme, "://", the lower-cased host and ":port" unless the port is the scheme's own. Encoding
// keeps letters, digits and "-_.!~*'()" and writes every other byte as upper-case hex.
[[nodiscard]] bool safeDownloadURL(std::string_view url, std::string_view expectedDeliveryOrigin,
                                   std::string_view workspaceId, std::string_view attachmentId);

}  // namespace quorla::app_logic::AttachmentGrantLogic
