// The only authentication credential the adapter makes and accepts.
#pragma once

#include "AppLogic/Account/Authentication/AuthenticationCredential.h"
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"

namespace quorla::firebase_adapters {

// Made by the credential providers and by the error mapping (the other account's credential of
// credentialAlreadyInUse); read only by the authentication client.
class FirebaseCredential final : public app_logic::AuthenticationCredential {
public:
    explicit FirebaseCredential(CloudAuthCredential value) : value_(std::move(value)) {}

    [[nodiscard]] const CloudAuthCredential& value() const noexcept { return value_; }

private:
    CloudAuthCredential value_;
};

}  // namespace quorla::firebase_adapters
