/*
 * Recognises legacy-migration links and extracts the grant, migration identifier and expiry from
 * their fragment. A link arrives either as a web link, checked against the configured origin, or
 * as a custom-scheme link. Each kind has one recogniser that checks everything before the
 * fragment, and the is... and resolve... functions share it. Resolving then hands the fragment to
 * resolveFragment, the one place where its fields are checked. A link can therefore be recognised
 * and still resolve to nothing.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationRouteLogic.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/Web/WebUrl.h"
#include "Domain/Text/AsciiCase.h"
#include "RPCContract/Common/UrlPartText.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::app_logic::LegacyMigrationRouteLogic {
namespace {

constexpr std::size_t kMaxFragmentTokenBytes = 256;
constexpr std::size_t kMaxExpiryDigits = 10;
constexpr std::uint32_t kHttpsPort = 443;
constexpr std::uint32_t kHttpPort = 80;

// A plain range test, independent of the locale and well defined for negative char values, unlike
// std::isdigit.
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// 1 to 256 bytes, each an ASCII letter, a digit or one of `marks`.
bool isFragmentToken(std::string_view value, std::string_view marks) {
    return !value.empty() && value.size() <= kMaxFragmentTokenBytes &&
           std::ranges::all_of(value, [marks](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isAsciiDigit(c) ||
                      marks.find(c) != std::string_view::npos;
           });
}

// 1 to 10 digits, which always fit a signed 64-bit number, giving more than 0.
std::optional<std::int64_t> expirySeconds(std::string_view value) {
    if (value.empty() || value.size() > kMaxExpiryDigits ||
        !std::ranges::all_of(value, isAsciiDigit)) {
        return std::nullopt;
    }
    // Ten digits reach at most 9,999,999,999, so the sum cannot overflow. Leading zeros are
    // accepted but count as digits: "0000000042" gives 42, while "0" is refused. The result is not
    // compared with the current time.
    std::int64_t seconds = 0;
    for (const char digit : value) {
        seconds = seconds * 10 + (digit - '0');
    }
    return seconds > 0 ? std::optional(seconds) : std::nullopt;
}

std::optional<LegacyMigrationInput> inputOfFragment(const std::optional<std::string>& fragment) {
    if (!fragment) {
        return std::nullopt;
    }
    // resolveFragment expects the leading '#', so it is put back. An empty fragment becomes "#"
    // and is refused there as too short.
    return resolveFragment("#" + *fragment);
}

// The link after the clean-up of typed links, when it has `scheme` ("https", or "http" for a
// loopback origin), a non-empty host and a port within 0 to 65535. appendingURLPath also refuses
// hosts without a canonical form, none of which lower-cases to an origin's host.
std::optional<rpc_contract::UrlParts> normalizedUniversalLink(std::string_view link,
                                                              const std::string& scheme) {
    auto parts = appendingURLPath(link);
    if (!parts || parts->scheme != scheme) {
        return std::nullopt;
    }
    return parts;
}

std::optional<rpc_contract::UrlParts> recognisedUniversalLink(
    std::string_view link, const std::optional<std::string>& expectedUniversalLinkOrigin) {
    // Without a usable configured origin no web link is recognised.
    const auto origin = RuntimeConfig::webOrigin(expectedUniversalLinkOrigin);
    if (!origin) {
        return std::nullopt;
    }
    const auto originParts = rpc_contract::parseUrlParts(*origin);
    if (!originParts || !originParts->scheme || !originParts->host) {
        return std::nullopt;
    }
    auto parts = normalizedUniversalLink(link, *originParts->scheme);
    if (!parts) {
        return std::nullopt;
    }
    // A missing port stands for the scheme's default, so an https origin without a port matches a
    // link that writes :443.
    const std::uint32_t defaultPort = *originParts->scheme == "http" ? kHttpPort : kHttpsPort;
    // Here an empty user, password or query counts as not written, whereas recognisedSchemeLink
    // refuses even an empty user or password.
    const auto isUnset = [](const std::optional<std::string>& part) {
        return !part || part->empty();
    };
    // Hosts compare without regard to ASCII case, but the path must match exactly once its dot
    // segments are resolved.
    if (domain::asciiLowercased(*parts->host) != domain::asciiLowercased(*originParts->host) ||
        urlPortNumber(parts->port).value_or(defaultPort) !=
            urlPortNumber(originParts->port).value_or(defaultPort) ||
        !isUnset(parts->user) || !isUnset(parts->password) || !isUnset(parts->query) ||
        removingDotSegments(parts->path) != path) {
        return std::nullopt;
    }
    return parts;
}

// A user, password or port counts when written at all, even empty ("quorla://@legacy-migration").
std::optional<rpc_contract::UrlParts> recognisedSchemeLink(std::string_view link,
                                                           std::string_view scheme) {
    if (scheme.empty()) {
        return std::nullopt;
    }
    auto parts = rpc_contract::parseUrlParts(link);
    if (!parts || !parts->scheme ||
        domain::asciiLowercased(*parts->scheme) != domain::asciiLowercased(scheme) || parts->user ||
        parts->password || parts->port || (parts->query && !parts->query->empty())) {
        return std::nullopt;
    }
    if (parts->host == "legacy-migration" && parts->path.empty()) {
        return parts;
    }
    // The other form has no host, or an empty one, and carries the name in its path, which is
    // compared after percent-decoding.
    if ((parts->host && !parts->host->empty()) ||
        rpc_contract::percentDecoded(parts->path) != path) {
        return std::nullopt;
    }
    return parts;
}

// A segment read as a dot segment would be: lower-cased, every "%2e" as ".".
std::string dotSegmentForm(std::string_view segment) {
    const std::string lowered = domain::asciiLowercased(segment);
    std::string form;
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        // The text is already lower-cased, so "%2E" matches too. Near the end compare() looks at
        // fewer than three characters and simply does not match.
        if (lowered.compare(i, 3, "%2e") == 0) {
            form += '.';
            // Skips two characters; the loop's own step passes the third. So ".%2E" becomes "..".
            i += 2;
        } else {
            form += lowered[i];
        }
    }
    return form;
}

}  // namespace

// For example, "#grant=ab_1&migrationId=m:7&expiresAt=1700000000" gives grant "ab_1", migration
// "m:7" and expiry 1700000000. The order of the fields does not matter.
std::optional<LegacyMigrationInput> resolveFragment(std::optional<std::string_view> fragment) {
    if (!fragment || fragment->size() < 2 || fragment->front() != '#') {
        return std::nullopt;
    }
    std::optional<std::string_view> grant;
    std::optional<std::string_view> migrationId;
    std::optional<std::string_view> expiresAt;
    for (const std::string_view part : rpc_contract::splitUrlText(fragment->substr(1), '&')) {
        // Only the first '=' separates key from value. A later one stays in the value, where the
        // checks below refuse it.
        const std::size_t equals = part.find('=');
        const std::string_view key = part.substr(0, equals);
        auto* value = key == "grant"         ? &grant
                      : key == "migrationId" ? &migrationId
                      : key == "expiresAt"   ? &expiresAt
                                             : nullptr;
        // Unknown keys are skipped, even when repeated or written without '='.
        if (value == nullptr) {
            continue;
        }
        // A known key without '=' or given twice refuses the whole fragment, so "grant=a&grant=b"
        // never has to pick a winner.
        if (equals == std::string_view::npos || value->has_value()) {
            return std::nullopt;
        }
        *value = part.substr(equals + 1);
    }
    // Values are checked as written, without percent-decoding, so any '%' is refused. An empty
    // value such as "grant=" gets this far and fails the token check.
    if (!grant || !migrationId || !expiresAt || !isFragmentToken(*grant, "_-") ||
        !isFragmentToken(*migrationId, "._:-")) {
        return std::nullopt;
    }
    const auto seconds = expirySeconds(*expiresAt);
    if (!seconds) {
        return std::nullopt;
    }
    return LegacyMigrationInput{.expiresAtUnixSeconds = *seconds,
                                .grant = std::string(*grant),
                                .migrationId = std::string(*migrationId)};
}

// True says nothing about the fragment: resolveURL can still give none for the same link.
bool isUniversalLink(std::string_view link,
                     const std::optional<std::string>& expectedUniversalLinkOrigin) {
    return recognisedUniversalLink(link, expectedUniversalLinkOrigin).has_value();
}

std::optional<LegacyMigrationInput> resolveURL(
    std::string_view link, const std::optional<std::string>& expectedUniversalLinkOrigin) {
    const auto parts = recognisedUniversalLink(link, expectedUniversalLinkOrigin);
    return parts ? inputOfFragment(parts->fragment) : std::nullopt;
}

bool isSchemeLink(std::string_view link, std::string_view scheme) {
    return recognisedSchemeLink(link, scheme).has_value();
}

std::optional<LegacyMigrationInput> resolveSchemeURL(std::string_view link,
                                                     std::string_view scheme) {
    const auto parts = recognisedSchemeLink(link, scheme);
    return parts ? inputOfFragment(parts->fragment) : std::nullopt;
}

std::optional<LegacyMigrationInput> resolveDevelopmentURL(std::string_view link) {
    return resolveSchemeURL(link, "quorla");
}

// Resolves "." and ".." against the segments before them: "/a/./b/../c" keeps a and b, drops b at
// "..", adds c and gives "/a/c". With nothing kept the result is "/".
std::string removingDotSegments(std::string_view percentEncodedPath) {
    const auto segments = rpc_contract::splitUrlText(percentEncodedPath, '/');
    std::vector<std::string_view> kept;
    // Starts at 1 because segment 0 is the text before the first '/', which is empty for an
    // absolute path.
    for (std::size_t index = 1; index < segments.size(); ++index) {
        const std::string form = dotSegmentForm(segments[index]);
        if (form != "." && form != "..") {
            // Keeps the segment as written rather than its compared form, so letter case and other
            // escapes survive.
            kept.push_back(segments[index]);
            continue;
        }
        // A ".." with nothing left to remove is dropped, so "/../a" gives "/a".
        if (form == ".." && !kept.empty()) {
            kept.pop_back();
        }
        // A dot segment at the very end leaves an empty segment, which keeps the closing slash:
        // "/a/b/.." gives "/a/", not "/a".
        if (index + 1 == segments.size()) {
            kept.emplace_back();
        }
    }
    std::string result = "/";
    for (std::size_t index = 0; index < kept.size(); ++index) {
        if (index > 0) {
            result += '/';
        }
        result += kept[index];
    }
    return result;
}

}  // namespace quorla::app_logic::LegacyMigrationRouteLogic
