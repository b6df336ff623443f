// The signed-in user as our authentication client keeps it, and its record in the secure store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/Account/Authentication/AuthenticationUser.h"

namespace quorla::firebase_adapters {

// The secure-store key of the signed-in user's record.
inline constexpr char kCloudAuthUserKey[] = "cloud-auth.user.v1";

// `expiresAtMilliseconds` is the wall-clock time the ID token expires.
struct CloudAuthUser {
    std::string uid;
    bool isAnonymous = true;
    std::vector<std::string> providerIDs{};
    std::string refreshToken{};
    std::string idToken{};
    double expiresAtMilliseconds = 0;
    // The provider's name of the user at the latest sign-in or link.
    std::optional<std::string> displayName{};

    bool operator==(const CloudAuthUser&) const = default;
};

// What the logic sees of the user: no tokens.
[[nodiscard]] app_logic::AuthenticationUser authenticationUser(const CloudAuthUser& user);

// The record as compact JSON: "uid", "isAnonymous", "providerIds", "refreshToken", "idToken",
// "expiresAt" (milliseconds since 1970), and "displayName" only when there is one.
[[nodiscard]] std::string encodeCloudAuthUser(const CloudAuthUser& user);

// The record of `text`; none when it is not such a record, or its uid or refresh token is empty
// or its expiry not a finite number. A "displayName" that is missing or not text reads as none,
// as records written before it was kept have none.
[[nodiscard]] std::optional<CloudAuthUser> decodeCloudAuthUser(std::string_view text);

}  // namespace quorla::firebase_adapters
