/*
 * Renders a start-up exception as one English line for the log. The stored exception is rethrown
 * and matched by type, and two helpers word the errors that are told apart by an enumerator.
 * Authentication errors append their underlying cause by calling the same function again, so
 * nested causes come out in nested parentheses.
 */
#include "Quorla/QuorlaApp/LaunchFailureText.h"

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "Secrets/KeychainStoreError.h"

namespace quorla::app {
namespace {

// Takes an enumerator, which has no message of its own, so the wording lives here. The final
// return covers a value outside the listed cases.
std::string runtimeConfigText(app_logic::RuntimeConfigError error) {
    switch (error) {
        case app_logic::RuntimeConfigError::invalidServerBaseURL:
            return "the runtime configuration's QuorlaServerBaseURL is missing or not a web origin "
                   "in canonical form";
        case app_logic::RuntimeConfigError::invalidInvitationWebOrigin:
            return "the runtime configuration's QuorlaInvitationWebOrigin is missing or not a web "
                   "origin in canonical form";
    }
    return "the runtime configuration is not valid";
}

// Only `unexpectedStatus` adds the number, as `status` belongs to that case.
std::string secureStoreText(const secrets::KeychainStoreError& error) {
    switch (error.errorCase) {
        case secrets::KeychainStoreError::Case::unexpectedStatus:
            return "the secure store answered status " + std::to_string(error.status);
        case secrets::KeychainStoreError::Case::bundleIdentifierUnavailable:
            return "the secure store has no bundle identifier";
        case secrets::KeychainStoreError::Case::invalidStoredValue:
            return "the secure store holds a value that does not read";
    }
    return "the secure store failed";
}

}  // namespace

std::string launchFailureText(const std::exception_ptr& error) {
    if (!error) {
        return "no error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const app_logic::AuthAdapterError& authError) {
        // An authentication error with message "m" over a cause reading "c" gives "authentication:
        // m (c)".
        std::string text = std::string("authentication: ") + authError.what();
        // The reason holds one alternative at a time, so at most one of the two causes is
        // appended. An empty cause is skipped, which keeps "(no error)" out of the line.
        if (const auto* unavailable =
                std::get_if<app_logic::AuthAdapterError::Unavailable>(&authError.reason());
            unavailable != nullptr && unavailable->underlying) {
            text += " (" + launchFailureText(unavailable->underlying) + ")";
        }
        if (const auto* configuration =
                std::get_if<app_logic::AuthAdapterError::Configuration>(&authError.reason());
            configuration != nullptr && configuration->underlying) {
            text += " (" + launchFailureText(configuration->underlying) + ")";
        }
        return text;
    } catch (const std::exception& other) {
        return other.what();
    } catch (app_logic::RuntimeConfigError configError) {
        return runtimeConfigText(configError);
    } catch (const secrets::KeychainStoreError& storeError) {
        return secureStoreText(storeError);
    } catch (...) {
        // Whatever type was thrown, the caller gets text and the exception goes no further.
        return "an error of an unknown kind";
    }
}

}  // namespace quorla::app
