// The seam of Google sign-in: the interactive sign-in that ends with Google's tokens.
#pragma once

#include <string>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

namespace quorla::firebase_adapters {

// The code of Google sign-in's failures other than the user's cancellation
// (kGoogleSignInCanceledCode).
inline constexpr int kGoogleSignInUnknownCode = -1;

// The tokens of the signed-in Google user; the identity token may be empty (the provider refuses
// it).
struct GoogleSignInTokens {
    std::string idToken;
    std::string accessToken;

    bool operator==(const GoogleSignInTokens&) const = default;
};

class GoogleSignInClient {
public:
    virtual ~GoogleSignInClient() = default;

    // Signs the user in: GoogleSignInError on failure (kGoogleSignInCanceledCode when the user
    // declined), runtime::CancellationError when `cancellation` fires first.
    [[nodiscard]] virtual QCoro::Task<GoogleSignInTokens> signIn(
        runtime::CancellationToken cancellation) = 0;
};

}  // namespace quorla::firebase_adapters
