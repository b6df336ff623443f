// Whose ID token the document client's calls carry.
#pragma once

#include <functional>
#include <memory>

namespace quorla::app_logic {
class IDTokenProvider;
}

namespace quorla::firebase_adapters {

// The provider throws both when nobody is signed in and when the service fails, so whether
// someone is signed in is asked apart: nobody signed in calls without a token, while a token that
// cannot be had for a signed-in user fails the call.
struct CloudDocumentCredentials {
    std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider;
    // Asked on the main thread before each call.
    std::function<bool()> isSignedIn;
};

}  // namespace quorla::firebase_adapters
