// The errors of the two provider sign-ins that mean the user cancelled; the sign-in windows throw
// them, and the one error mapping reads them as AuthAdapterError::Cancelled.
#pragma once

namespace quorla::firebase_adapters {

// The code the Apple web sign-in session uses for a user who closed it.
inline constexpr int kAppleSignInCanceledCode = 1001;
// The code Google sign-in uses for a user who cancelled it.
inline constexpr int kGoogleSignInCanceledCode = -5;

// A failure of the Apple web sign-in session, by its code.
struct AppleSignInError {
    int code = 0;

    bool operator==(const AppleSignInError&) const = default;
};

// A failure of Google sign-in, by its code.
struct GoogleSignInError {
    int code = 0;

    bool operator==(const GoogleSignInError&) const = default;
};

}  // namespace quorla::firebase_adapters
