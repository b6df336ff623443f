/*
 * Sorts any exception from signing in into one AuthAdapterError by rethrowing it and catching it
 * by type. Service errors are sorted further by their code in fromServiceError, and what has no
 * case of its own is wrapped by unavailable with the original exception inside.
 */
#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"

#include <memory>

#include "FirebaseAdapters/Auth/AuthServiceError.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/Auth/SignInCancellation.h"
#include "Runtime/CancellationError.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::AuthAdapterError;

AuthAdapterError unavailable(std::exception_ptr error) {
    return AuthAdapterError(AuthAdapterError::Unavailable{std::move(error)});
}

// `error` is the same exception as `serviceError`, passed along so that the unavailable cases can
// carry it whole.
AuthAdapterError fromServiceError(const AuthServiceError& serviceError, std::exception_ptr error) {
    switch (serviceError.code()) {
        case kAuthErrorOperationNotAllowed:
        case kAuthErrorInvalidAPIKey:
            return AuthAdapterError(AuthAdapterError::Configuration{});
        case kAuthErrorRequiresRecentLogin:
        case kAuthErrorUserTokenExpired:
            return AuthAdapterError(AuthAdapterError::RequiresRecentLogin{});
        case kAuthErrorNetworkError:
            return AuthAdapterError(AuthAdapterError::Offline{});
        case kAuthErrorWebContextCancelled:
            return AuthAdapterError(AuthAdapterError::Cancelled{});
        case kAuthErrorCredentialAlreadyInUse:
            // The cast fails for a null credential as well as for another type, so
            // CredentialAlreadyInUse is reported only with a credential of the kind this adapter
            // uses.
            if (std::dynamic_pointer_cast<const FirebaseCredential>(
                    serviceError.updatedCredential())) {
                return AuthAdapterError(
                    AuthAdapterError::CredentialAlreadyInUse{serviceError.updatedCredential()});
            }
            return unavailable(error);
        // For example 17024, 17995 and 17999 end here.
        default:
            return unavailable(error);
    }
}

}  // namespace

AuthAdapterError authAdapterError(std::exception_ptr error) {
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr. It must not be null,
        // since rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const AuthAdapterError& adapterError) {
        return adapterError;
    } catch (const runtime::CancellationError&) {
        return AuthAdapterError(AuthAdapterError::Cancelled{});
    } catch (const AppleSignInError& apple) {
        // Only the cancel code counts as the user's own choice; other codes stay failures with
        // their cause attached.
        if (apple.code == kAppleSignInCanceledCode) {
            return AuthAdapterError(AuthAdapterError::Cancelled{});
        }
        return unavailable(error);
    } catch (const GoogleSignInError& google) {
        if (google.code == kGoogleSignInCanceledCode) {
            return AuthAdapterError(AuthAdapterError::Cancelled{});
        }
        return unavailable(error);
    } catch (const AuthServiceError& serviceError) {
        return fromServiceError(serviceError, error);
    } catch (...) {
        // Also takes thrown values that are not std::exception, such as the AuthenticationSDKError
        // enumerators.
        return unavailable(error);
    }
}

void throwConfigurationError() {
    throw app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{});
}

}  // namespace quorla::firebase_adapters
