/*
 * Turns a server-issued grant into the download's request headers, or into one failure naming the
 * first check that did not hold. validate keeps no state and reads no clock: the caller passes the
 * trusted record, the workspace, the configured origin and the current time. Its last step calls
 * safeDownloadURL, which rebuilds the expected address from the caller's own identifiers and
 * compares it with the URL from the grant. The two tokens reach the headers unchanged, so their
 * form is settled before the map is built.
 */
#include "AppLogic/Attachments/AttachmentGrantLogic.h"

#include <algorithm>
#include <cctype>

#include "AppLogic/Web/WebUrl.h"
#include "Domain/Task/AttachmentLogic.h"
#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlPartText.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::app_logic::AttachmentGrantLogic {

namespace {

// 2^53 - 1, the end of the range in which a double holds every whole number exactly.
constexpr std::int64_t kMaximumMilliseconds = 9007199254740991;
constexpr std::size_t kMaximumTokenBytes = 8192;
constexpr std::string_view kIdentifierMarks = "-_.!~*'()";

bool isTokenCharacter(char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char above
    // 0x7F can have.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

// Three non-empty runs joined by two dots.
bool hasTokenForm(std::string_view token) {
    if (token.size() > kMaximumTokenBytes) {
        return false;
    }
    int runs = 0;
    std::size_t start = 0;
    while (true) {
        // Without a further dot, find gives npos and min turns it into the token's end. "a.b.c"
        // has its ends at 1, 3 and 5, and 5 is the size, so three runs pass; "a.b." leaves an
        // empty last run and fails.
        const auto dot = std::min(token.find('.', start), token.size());
        const auto run = token.substr(start, dot - start);
        // The count goes up last, so it covers valid runs, and a fourth run fails here.
        if (run.empty() || !std::ranges::all_of(run, isTokenCharacter) || ++runs > 3) {
            return false;
        }
        if (dot == token.size()) {
            return runs == 3;
        }
        start = dot + 1;
    }
}

std::optional<std::int64_t> expiryMilliseconds(const domain::Instant& instant) {
    std::int64_t milliseconds = 0;
    // A seconds value too large for 64-bit milliseconds gives none, which validate reports as an
    // expired grant instead of using a wrapped number.
    if (__builtin_mul_overflow(instant.seconds, std::int64_t{1000}, &milliseconds) ||
        __builtin_add_overflow(milliseconds, instant.nanoseconds / 1000000, &milliseconds)) {
        return std::nullopt;
    }
    return milliseconds;
}

bool inMillisecondRange(std::int64_t milliseconds) {
    return milliseconds >= 0 && milliseconds <= kMaximumMilliseconds;
}

std::string lowerCased(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Plain http only to this device, where the local server of the tests and of development runs.
bool isDeliveryScheme(const rpc_contract::UrlParts& parts) {
    // The host is dereferenced below, so the caller must have checked it. A true result also means
    // that the scheme is present, because an empty optional equals neither string.
    if (parts.scheme == "https") {
        return true;
    }
    const auto host = rpc_contract::canonicalUrlHost(*parts.host);
    return parts.scheme == "http" && host && rpc_contract::isLoopbackHost(*host);
}

}  // namespace

std::expected<std::map<std::string, std::string>, AttachmentGrantFailure> validate(
    const IssuedWorkspaceAttachmentGrant& grant, const AttachmentCacheMetadata& expectedMetadata,
    const domain::WorkspaceId& workspaceId,
    const std::optional<std::string>& expectedDeliveryOrigin, std::int64_t nowMilliseconds) {
    // The size range is tested on the expected record alone; the equality that follows extends it
    // to the grant's metadata.
    if (expectedMetadata.byteSize < 1 ||
        expectedMetadata.byteSize > domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES ||
        grant.metadata != expectedMetadata) {
        return std::unexpected(AttachmentGrantFailure::serverMetadataMismatch);
    }
    const auto expiresAt = expiryMilliseconds(grant.expiresAt);
    // The expiry instant itself already counts as expired. The order in this condition also keeps
    // the dereference behind the check for none.
    if (!expiresAt || !inMillisecondRange(nowMilliseconds) || !inMillisecondRange(*expiresAt) ||
        nowMilliseconds >= *expiresAt) {
        return std::unexpected(AttachmentGrantFailure::grantExpired);
    }
    // Checked after the expiry, so an expired grant is reported as such even when no origin is
    // configured.
    if (!expectedDeliveryOrigin) {
        return std::unexpected(AttachmentGrantFailure::configuration);
    }
    if (grant.authorizationScheme != "Bearer" || !hasTokenForm(grant.grantToken) ||
        !hasTokenForm(grant.resourceToken) ||
        !safeDownloadURL(grant.downloadURL, *expectedDeliveryOrigin, workspaceId.value,
                         expectedMetadata.attachmentId.value)) {
        return std::unexpected(AttachmentGrantFailure::unexpected);
    }
    return std::map<std::string, std::string>{
        {"Authorization", "Bearer " + grant.grantToken},
        {std::string(resourceHeaderName), grant.resourceToken},
    };
}

bool safeDownloadURL(std::string_view url, std::string_view expectedDeliveryOrigin,
                     std::string_view workspaceId, std::string_view attachmentId) {
    const auto parts = rpc_contract::parseUrlParts(url);
    // The order is needed: isDeliveryScheme dereferences the host, so the host checks stand before
    // it.
    if (!parts || !parts->host || parts->host->empty() || !isDeliveryScheme(*parts) ||
        parts->user || parts->password || parts->query || parts->fragment) {
        return false;
    }
    const unsigned defaultPort = parts->scheme == "https" ? 443 : 80;
    std::string port;
    if (parts->port) {
        const auto number = urlPortNumber(parts->port);
        if (!number) {
            return false;
        }
        // The scheme's own port is left out, so an https origin on 443 is compared without a port,
        // while 8443 adds ":8443".
        if (*number != defaultPort) {
            port.push_back(':');
            port += std::to_string(*number);
        }
    }
    std::string origin = *parts->scheme + "://";
    origin += lowerCased(*parts->host);
    origin += port;
    const auto path = "/workspaces/" + rpc_contract::percentEncoded(workspaceId, kIdentifierMarks) +
                      "/attachments/" +
                      rpc_contract::percentEncoded(attachmentId, kIdentifierMarks);
    return origin == expectedDeliveryOrigin && parts->path == path &&
           url == std::string(expectedDeliveryOrigin) + path;
}

}  // namespace quorla::app_logic::AttachmentGrantLogic
