// The identity service's answers read into our values or our error domain. Pure: the bodies come
// from the network and never reach a log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FirebaseAdapters/Auth/AuthServiceError.h"

namespace quorla::firebase_adapters {

// A signed-in user's identifier and tokens, as a sign-in or a refresh hands them out.
struct CloudAuthTokens {
    std::string uid;
    std::string idToken;
    std::string refreshToken;
    // Seconds from the answer until the ID token expires.
    double expiresInSeconds = 0;
    // The provider's name of the user, which only a sign-in answer carries ("displayName").
    std::optional<std::string> displayName{};

    bool operator==(const CloudAuthTokens&) const = default;
};

// The error of a refused answer: the code text of "error.message" up to " : " mapped to our code
// (OPERATION_NOT_ALLOWED and ADMIN_ONLY_OPERATION 17006; API_KEY_INVALID as a "reason", or "API
// key not valid" in the message, 17023; CREDENTIAL_TOO_OLD_LOGIN_AGAIN 17014; TOKEN_EXPIRED
// 17021; anything else, an unreadable body included, 17999). The error's message is that code text.
[[nodiscard]] AuthServiceError refusalError(std::string_view body);

// The 200 answer of "accounts:signUp" or "accounts:signInWithIdp" ("localId", "idToken",
// "refreshToken", "expiresIn", and "displayName" when it is text that is not empty). An
// "errorMessage" FEDERATED_USER_ID_ALREADY_LINKED throws 17025 with a PendingCloudCredential from
// "pendingToken" or "oauthIdToken"/"oauthAccessToken" (none of them: no credential); another
// "errorMessage" or a body that does not read throws 17999; an empty identifier or ID token throws
// AuthenticationSDKError::incompleteSession.
[[nodiscard]] CloudAuthTokens readSignInAnswer(std::string_view body);

// The 200 answer of the secure-token "token" refresh ("user_id", "id_token", "refresh_token",
// "expires_in"), read as readSignInAnswer reads its tokens.
[[nodiscard]] CloudAuthTokens readRefreshAnswer(std::string_view body);

// The provider identifiers of the user `uid` in an "accounts:lookup" answer: each
// "providerUserInfo[].providerId" in order; none for an anonymous user. A body without that user
// throws 17999.
[[nodiscard]] std::vector<std::string> readLookupAnswer(std::string_view body,
                                                        std::string_view uid);

}  // namespace quorla::firebase_adapters
