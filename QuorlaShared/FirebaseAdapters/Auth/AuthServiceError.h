// The error domain of our authentication client: the service's refusals as the vendor's client
// libraries number them, so the one mapping into AuthAdapterError reads a single kind of error.
#pragma once

#include <exception>
#include <string>

#include "AppLogic/Account/Authentication/AuthenticationCredential.h"

namespace quorla::firebase_adapters {

inline constexpr int kAuthErrorOperationNotAllowed = 17006;
inline constexpr int kAuthErrorRequiresRecentLogin = 17014;
inline constexpr int kAuthErrorNetworkError = 17020;
inline constexpr int kAuthErrorUserTokenExpired = 17021;
inline constexpr int kAuthErrorInvalidAPIKey = 17023;
inline constexpr int kAuthErrorUserMismatch = 17024;
inline constexpr int kAuthErrorCredentialAlreadyInUse = 17025;
inline constexpr int kAuthErrorWebContextCancelled = 17058;
inline constexpr int kAuthErrorKeychainError = 17995;
inline constexpr int kAuthErrorInternalError = 17999;

// `message` is the service's own code text ("OPERATION_NOT_ALLOWED"), never a token or key.
// `updatedCredential` comes only with kAuthErrorCredentialAlreadyInUse, and only when the answer
// carried the other account's credential.
class AuthServiceError final : public std::exception {
public:
    AuthServiceError(int code, std::string message,
                     app_logic::SharedAuthenticationCredential updatedCredential = nullptr)
        : code_(code),
          message_(std::move(message)),
          updatedCredential_(std::move(updatedCredential)) {}

    [[nodiscard]] int code() const noexcept { return code_; }
    [[nodiscard]] const std::string& message() const noexcept { return message_; }
    [[nodiscard]] const app_logic::SharedAuthenticationCredential& updatedCredential()
        const noexcept {
        return updatedCredential_;
    }

    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    int code_;
    std::string message_;
    app_logic::SharedAuthenticationCredential updatedCredential_;
};

// 17021, the error of a check that the named user is the signed-in one.
[[nodiscard]] inline AuthServiceError userTokenExpiredError() {
    return {kAuthErrorUserTokenExpired, "USER_TOKEN_EXPIRED"};
}

}  // namespace quorla::firebase_adapters
