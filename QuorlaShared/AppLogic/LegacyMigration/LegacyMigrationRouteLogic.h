// Recognising legacy-migration links and reading the grant their fragment carries. Links come as
// universal links on the configured web origin, or under a custom scheme (the application's
// identifier, or "quorla") with the host "legacy-migration" or the path "/legacy-migration".
// Recognising and reading are separate, so that a recognised link can open the migration even
// when its fragment gives no input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/LegacyMigration/LegacyMigrationInput.h"

namespace quorla::app_logic::LegacyMigrationRouteLogic {

inline constexpr std::string_view path = "/legacy-migration";

// The input of a fragment given with its leading "#": "&"-separated parts (empty ones skipped),
// each split at its first "="; only the keys "grant", "migrationId" and "expiresAt" count (letter
// case included). None without "#", for "#" alone, when a known key repeats or has no "=", or
// when one of the three is missing or breaks its rule: a grant of 1 to 256 ASCII letters, digits,
// "_" or "-"; a migration id of 1 to 256 of those or ".", ":"; an expiry of 1 to 10 digits
// above 0. Nothing is percent-decoded, so an escaped value is invalid.
[[nodiscard]] std::optional<LegacyMigrationInput> resolveFragment(
    std::optional<std::string_view> fragment);

// True when `link`, cleaned as a typed link is (ends trimmed of U+0000 to U+0020, tabs and line
// breaks dropped, "\" read as "/", the scheme in any case, any slashes after its ":"), has the
// scheme of `expectedUniversalLinkOrigin` and is on it (hosts compared lower-cased, no port
// counting as the scheme's: 443, or 80 for http), has no user, password or query (empty ones
// aside), and its path with dot segments removed is exactly "/legacy-migration". False when the
// origin is absent or not written in its canonical form (RuntimeConfig::webOrigin: https, or http
// to a loopback host).
[[nodiscard]] bool isUniversalLink(std::string_view link,
                                   const std::optional<std::string>& expectedUniversalLinkOrigin);

// The input of the fragment of a recognised universal link (isUniversalLink), as written after
// the clean-up; none for any other link or a link without a fragment.
[[nodiscard]] std::optional<LegacyMigrationInput> resolveURL(
    std::string_view link, const std::optional<std::string>& expectedUniversalLinkOrigin);

// True when `link`, read as it stands, has `scheme` (compared lower-cased, never empty), no user,
// password, port or non-empty query, and either the host "legacy-migration" with an empty path or
// no host (or an empty one) with the percent-decoded path "/legacy-migration".
[[nodiscard]] bool isSchemeLink(std::string_view link, std::string_view scheme);

// The input of the fragment of a recognised scheme link (isSchemeLink); none otherwise.
[[nodiscard]] std::optional<LegacyMigrationInput> resolveSchemeURL(std::string_view link,
                                                                   std::string_view scheme);

// resolveSchemeURL with the development scheme "quorla".
[[nodiscard]] std::optional<LegacyMigrationInput> resolveDevelopmentURL(std::string_view link);

// `percentEncodedPath` with its "." and ".." segments resolved ("%2e" counting as "." in either
// letter case): ".." drops the segment kept before it, and a dot segment at the end leaves the
// path ending in "/". Every other segment, empty ones included, stays as written.
[[nodiscard]] std::string removingDotSegments(std::string_view percentEncodedPath);

}  // namespace quorla::app_logic::LegacyMigrationRouteLogic
