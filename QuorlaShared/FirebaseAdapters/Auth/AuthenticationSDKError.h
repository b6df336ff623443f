// Failures of the adapter's own checks, thrown as values; the error mapping hands them on inside
// AuthAdapterError::Unavailable.
#pragma once

namespace quorla::firebase_adapters {

enum class AuthenticationSDKError {
    // The service answered without a user identifier or ID token.
    incompleteSession,
    // An ID token was asked for while nobody is signed in.
    missingCurrentUser,
    // A credential passed in is not a FirebaseCredential.
    unsupportedCredential,
    // Google sign-in returned no identity token.
    missingIdentityToken,
};

}  // namespace quorla::firebase_adapters
