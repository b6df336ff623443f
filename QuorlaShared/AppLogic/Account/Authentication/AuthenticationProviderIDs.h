// The provider identifiers the authentication service lists for a user's linked providers.
#pragma once

namespace quorla::app_logic {

// Every reader of AuthenticationUser::providerIDs and every adapter use these two values.
inline constexpr char kAppleProviderID[] = "apple.com";
inline constexpr char kGoogleProviderID[] = "google.com";

}  // namespace quorla::app_logic
