// The executable's information dictionary: typed values fixed by build settings.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quorla::runtime {

// The key naming the application group shared by the app, the share tool and the widget.
inline constexpr std::string_view kAppGroupInfoKey = "QuorlaAppGroup";
// The key naming the application's bundle identifier, the subsystem of its diagnostic logs.
inline constexpr std::string_view kBundleIdentifierInfoKey = "QuorlaBundleIdentifier";

// The key naming the secure-store service under which the signed-in user is kept for all three
// executables.
inline constexpr std::string_view kAuthAccessGroupInfoKey = "QuorlaAuthAccessGroup";

// The keys of Sign in with Apple through the browser: the services identifier, the redirect URI
// and the callback scheme.
inline constexpr std::string_view kAppleServicesIDInfoKey = "QuorlaAppleServicesID";
inline constexpr std::string_view kAppleRedirectURIInfoKey = "QuorlaAppleRedirectURI";
inline constexpr std::string_view kAppleCallbackSchemeInfoKey = "QuorlaAppleCallbackScheme";

// Values are text or numbers, as the build wrote them; tests make their own.
struct BundleInfo {
    using Value = std::variant<std::string, std::int64_t>;

    std::map<std::string, Value, std::less<>> values;

    // The text under `key`; absent when the key is missing or holds a number.
    [[nodiscard]] std::optional<std::string> text(std::string_view key) const;

    // The dictionary this build was configured with (`QUORLA_APP_GROUP` → "QuorlaAppGroup",
    // `QUORLA_BUNDLE_IDENTIFIER` → "QuorlaBundleIdentifier", `QUORLA_AUTH_ACCESS_GROUP` →
    // "QuorlaAuthAccessGroup", `QUORLA_APPLE_SERVICES_ID` → "QuorlaAppleServicesID",
    // `QUORLA_APPLE_REDIRECT_URI` → "QuorlaAppleRedirectURI", `QUORLA_APPLE_CALLBACK_SCHEME` →
    // "QuorlaAppleCallbackScheme").
    [[nodiscard]] static const BundleInfo& main();

    bool operator==(const BundleInfo&) const = default;
};

}  // namespace quorla::runtime
