// The one error the authentication adapter and the credential providers throw.
#pragma once

#include <exception>
#include <variant>

#include "AppLogic/Account/Authentication/AuthenticationCredential.h"

namespace quorla::app_logic {

class AuthAdapterError final : public std::exception {
public:
    // Linking failed because the provider account belongs to another user; the updated
    // credential signs in to that user.
    struct CredentialAlreadyInUse {
        SharedAuthenticationCredential updatedCredential;
    };
    // Any other failure of the service or a provider, with the error that caused it.
    struct Unavailable {
        std::exception_ptr underlying;
    };
    struct Offline {};
    // The service is not configured for this build, or the operation is not offered; with the
    // configuration's own error when one caused it (a file that does not read).
    struct Configuration {
        std::exception_ptr underlying{};
    };
    // The operation needs a fresher sign-in, or the requested user is not the signed-in one.
    struct RequiresRecentLogin {};
    // The user dismissed the provider's sign-in.
    struct Cancelled {};

    using Reason = std::variant<CredentialAlreadyInUse, Unavailable, Offline, Configuration,
                                RequiresRecentLogin, Cancelled>;

    explicit AuthAdapterError(Reason reason) : reason_(std::move(reason)) {}

    [[nodiscard]] const Reason& reason() const noexcept { return reason_; }

    template <class Case>
    [[nodiscard]] bool is() const noexcept {
        return std::holds_alternative<Case>(reason_);
    }

    // The case's name, "credentialAlreadyInUse" for instance.
    [[nodiscard]] const char* what() const noexcept override;

private:
    Reason reason_;
};

// True when `error` is an AuthAdapterError of the given case; false for no error.
template <class Case>
[[nodiscard]] bool isAuthAdapterError(const std::exception_ptr& error) noexcept {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const AuthAdapterError& adapterError) {
        return adapterError.is<Case>();
    } catch (...) {
        return false;
    }
}

}  // namespace quorla::app_logic
