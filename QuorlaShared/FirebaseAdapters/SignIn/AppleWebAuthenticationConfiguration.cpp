/*
 * Builds the web sign-in's settings from three optional texts and, from those settings, the
 * authorization URL. The checks sit in makeAppleWebAuthenticationConfiguration(); the bundle
 * variants feed it, one passing its error on and the other turning a configuration error into "not
 * offered".
 */
#include "FirebaseAdapters/SignIn/AppleWebAuthenticationConfiguration.h"

#include <algorithm>

#include <QtGlobal>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"
#include "FirebaseAdapters/Auth/CloudAuthForm.h"
#include "LocalDBModel/Core/Sha256.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters {
namespace {

bool isAsciiLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

// Compares ASCII ranges directly, so the locale has no influence.
bool isAllowed(char character) {
    return isAsciiLetter(character) || (character >= '0' && character <= '9') || character == '.' ||
           character == '-';
}

// True for an empty text, which is why callers test for emptiness themselves.
bool allAllowed(std::string_view text) {
    return std::ranges::all_of(text, isAllowed);
}

// A path and a port are accepted, as neither is looked at.
bool isValidRedirectURI(const std::string& text) {
    const auto parts = rpc_contract::parseUrlParts(text);
    return parts && parts->scheme == "https" && parts->host && !parts->host->empty() &&
           !parts->user && !parts->password && !parts->query && !parts->fragment;
}

}  // namespace

AppleWebAuthenticationConfiguration makeAppleWebAuthenticationConfiguration(
    const std::optional<std::string>& servicesID, const std::optional<std::string>& redirectURI,
    const std::optional<std::string>& callbackScheme) {
    // throwConfigurationError() must not return, because the optionals are dereferenced below
    // without another check.
    if (!servicesID || servicesID->empty() || !allAllowed(*servicesID)) {
        throwConfigurationError();
    }
    if (!redirectURI || !isValidRedirectURI(*redirectURI)) {
        throwConfigurationError();
    }
    // Emptiness is tested before front() is read. "app-1" passes, while "1app" fails on its first
    // character.
    if (!callbackScheme || callbackScheme->empty() || !isAsciiLetter(callbackScheme->front()) ||
        !allAllowed(*callbackScheme)) {
        throwConfigurationError();
    }
    return {
        .servicesID = *servicesID, .redirectURI = *redirectURI, .callbackScheme = *callbackScheme};
}

AppleWebAuthenticationConfiguration appleWebAuthenticationConfiguration(
    const runtime::BundleInfo& bundle) {
    return makeAppleWebAuthenticationConfiguration(
        bundle.text(runtime::kAppleServicesIDInfoKey),
        bundle.text(runtime::kAppleRedirectURIInfoKey),
        bundle.text(runtime::kAppleCallbackSchemeInfoKey));
}

std::optional<AppleWebAuthenticationConfiguration> optionalAppleWebAuthenticationConfiguration(
    const runtime::BundleInfo& bundle) {
    try {
        return appleWebAuthenticationConfiguration(bundle);
    } catch (const app_logic::AuthAdapterError& error) {
        // A malformed value ends here just like a missing one, since both are reported through
        // throwConfigurationError(). Other errors are rethrown unchanged.
        if (!error.is<app_logic::AuthAdapterError::Configuration>()) {
            throw;
        }
        // A build without it is an ordinary one: the sign-in just is not offered.
        qInfo("Sign in with Apple is not configured");
        return std::nullopt;
    }
}

std::string appleAuthorizationURL(const AppleWebAuthenticationConfiguration& config,
                                  std::string_view rawNonce, std::string_view state,
                                  std::string_view host) {
    // The host is inserted as given; only the query values are encoded. "code id_token" requests
    // the two items that parseAppleSignInCallback() insists on, and the nonce travels as its hash
    // while the raw one stays with the caller.
    return "https://" + std::string(host) + "/auth/authorize?" +
           formEncoded({{"client_id", config.servicesID},
                        {"redirect_uri", config.redirectURI},
                        {"response_type", "code id_token"},
                        {"response_mode", "form_post"},
                        {"scope", "email"},
                        {"nonce", local_db::sha256LowerHex(rawNonce)},
                        {"state", std::string(state)}});
}

}  // namespace quorla::firebase_adapters
