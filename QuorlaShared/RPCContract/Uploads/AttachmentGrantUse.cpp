/*
 * Turns an issued grant into the single GET that downloads an attachment, or into the error code
 * of the first check that fails. attachmentDownloadRequest is the entry point and compares the
 * grant with the held record, the clock with the expiry, the configured origin with its strict
 * form, and last the tokens and the URL. The helpers are pure functions without shared state. The
 * download URL is rebuilt here from the origin and the ids and then compared with the grant's, so
 * the origin check has to come first.
 */
#include "RPCContract/Uploads/AttachmentGrantUse.h"

#include <algorithm>
#include <cstddef>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/AttachmentLogic.h"
#include "RPCContract/Common/UrlParts.h"
#include "RPCContract/Common/UrlPathSegment.h"
#include "RPCContract/RPCContractErrorCodes.h"

namespace quorla::rpc_contract {
namespace {

constexpr std::int64_t kLargestSafeMilliseconds = 9'007'199'254'740'991;  // 2^53-1
constexpr std::size_t kLargestTokenBytes = 8192;
constexpr std::size_t kLongestPort = 5;
constexpr int kLargestPort = 65535;

// All parts must hold together, which is why the range check may come last: a grant size of 2^53+1
// rounds to 2^53 as a double and could equal a held 2^53, but the range check then still refuses
// it.
bool describesHeldAttachment(const IssuedAttachmentGrant& grant,
                             const domain::TaskAttachment& held) {
    // Within the held range a double holds every size exactly, so the comparison is exact too.
    return grant.attachmentId == held.id && static_cast<double>(grant.byteSize) == held.byteSize &&
           grant.contentHash == held.contentHash &&
           held.mimeType.value == domain::toRawValue(grant.mimeType) &&
           domain::isIntegralWithin(
               held.byteSize, 1,
               static_cast<double>(domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES));
}

// The expiry is cut to whole milliseconds before comparing: 1000 seconds and 5999999 nanos give
// 1000005, so a clock at 1000004 passes and one at 1000005 does not.
bool isBeforeExpiry(std::int64_t nowMilliseconds, const domain::Instant& expiresAt) {
    std::int64_t expiresAtMilliseconds = 0;
    // The seconds may be any 64-bit number here, and plain signed overflow would be undefined. An
    // expiry too large for milliseconds counts as expired, not as endless.
    if (__builtin_mul_overflow(expiresAt.seconds, 1000, &expiresAtMilliseconds) ||
        __builtin_add_overflow(expiresAtMilliseconds, expiresAt.nanoseconds / 1'000'000,
                               &expiresAtMilliseconds)) {
        return false;
    }
    const auto isSafe = [](std::int64_t value) {
        return value >= 0 && value <= kLargestSafeMilliseconds;
    };
    // The clock gets the same range check as the expiry, so a negative clock value cannot pass as
    // being early.
    return isSafe(nowMilliseconds) && isSafe(expiresAtMilliseconds) &&
           nowMilliseconds < expiresAtMilliseconds;
}

// Decimal digits without a leading zero, 1 to 65535, not 443 (which the origin leaves out).
bool isWrittenPort(std::string_view port) {
    // The limit of five characters keeps the value below at 99999 or less, so the int cannot
    // overflow. An empty port, as left by a bare colon, is refused too.
    if (port.empty() || port.size() > kLongestPort || port.front() == '0' ||
        !std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    int value = 0;
    for (const char c : port) {
        value = value * 10 + (c - '0');
    }
    // "8443" builds up as 8, 84, 844, 8443 and passes; "70000" has five digits but exceeds the
    // largest port.
    return value <= kLargestPort && value != 443;
}

// Accepts only the one spelling of an origin that expectedDownloadUrl can extend by plain
// concatenation. The host is tested for presence before it is dereferenced, and a trailing slash
// fails because the rebuilt text has none.
bool isDeliveryOrigin(const std::string& origin) {
    const auto parts = parseUrlParts(origin);
    if (!parts || parts->scheme != "https" || !parts->host || parts->host->empty() ||
        std::ranges::any_of(*parts->host, [](char c) { return c >= 'A' && c <= 'Z'; }) ||
        (parts->port && !isWrittenPort(*parts->port))) {
        return false;
    }
    // Rebuilding the text rules out a user, a path, a query and a fragment in one comparison.
    return origin == "https://" + *parts->host + (parts->port ? ":" + *parts->port : "");
}

// A dot closes a run and the last run has no dot after it, so two closed runs plus a non-empty
// rest make three. "ab.c.d" passes, "ab..d" fails at the second dot and "ab.c." fails at the end.
// The character set also keeps spaces and line breaks out of the header values built from the
// tokens.
bool isCompactToken(std::string_view token) {
    if (token.size() > kLargestTokenBytes) {
        return false;
    }
    const auto isTokenCharacter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    };
    std::size_t runs = 0;
    std::size_t runLength = 0;
    for (const char c : token) {
        if (c == '.') {
            if (runLength == 0) {
                return false;
            }
            ++runs;
            runLength = 0;
        } else if (isTokenCharacter(c)) {
            ++runLength;
        } else {
            return false;
        }
    }
    return runLength > 0 && runs == 2;
}

// None when urlPathSegment cannot write one of the ids; the caller reports that like a URL
// mismatch.
std::optional<std::string> expectedDownloadUrl(const std::string& origin,
                                               const domain::WorkspaceId& workspaceId,
                                               const domain::AttachmentId& attachmentId) {
    const auto workspaceSegment = urlPathSegment(workspaceId.value);
    const auto attachmentSegment = urlPathSegment(attachmentId.value);
    if (!workspaceSegment || !attachmentSegment) {
        return std::nullopt;
    }
    return origin + "/workspaces/" + *workspaceSegment + "/attachments/" + *attachmentSegment;
}

}  // namespace

std::expected<AttachmentDownloadRequest, domain::DomainError> attachmentDownloadRequest(
    const IssuedAttachmentGrant& grant, const domain::TaskAttachment& held,
    const domain::WorkspaceId& workspaceId, const std::optional<std::string>& deliveryOrigin,
    std::int64_t nowMilliseconds) {
    if (!describesHeldAttachment(grant, held)) {
        return std::unexpected(domain::DomainError{kServerMetadataMismatch});
    }
    if (!isBeforeExpiry(nowMilliseconds, grant.expiresAt)) {
        return std::unexpected(domain::DomainError{kGrantExpired});
    }
    if (!deliveryOrigin || !isDeliveryOrigin(*deliveryOrigin)) {
        return std::unexpected(domain::DomainError{kConfiguration});
    }
    // The origin is known to be set and well-formed from here on, and held.id equals the grant's
    // id after the first check.
    const auto expectedUrl = expectedDownloadUrl(*deliveryOrigin, workspaceId, held.id);
    if (!isCompactToken(grant.grantToken) || !isCompactToken(grant.resourceToken) || !expectedUrl ||
        grant.downloadUrl != *expectedUrl) {
        return std::unexpected(domain::DomainError{kUnexpected});
    }
    return AttachmentDownloadRequest{
        .url = grant.downloadUrl,
        .headers = {HttpHeader{.name = std::string(kAuthorizationHeader),
                               .value = "Bearer " + grant.grantToken},
                    HttpHeader{.name = std::string(kAttachmentResourceHeader),
                               .value = grant.resourceToken}}};
}

}  // namespace quorla::rpc_contract
