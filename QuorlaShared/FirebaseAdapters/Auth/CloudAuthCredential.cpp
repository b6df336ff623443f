/*
 * Splits a credential into the parts of a signInWithIdp request that depend on its kind: the
 * provider's fields, form-encoded as the post body, and a pending token kept apart, which
 * CloudAuthClient puts in the request's JSON.
 */
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"

#include <utility>
#include <vector>

#include "AppLogic/Account/Authentication/AuthenticationProviderIDs.h"
#include "FirebaseAdapters/Auth/CloudAuthForm.h"

namespace quorla::firebase_adapters {
namespace {

using FormFields = std::vector<std::pair<std::string, std::string>>;

FormFields postBodyFields(const CloudAuthCredential& credential) {
    return std::visit(
        [](const auto& value) -> FormFields {
            using Kind = std::decay_t<decltype(value)>;
            // The kinds hold different members, so the choice is made at compile time. The last
            // branch takes whatever is neither Apple nor Google: a kind added to the variant lands
            // there unless it gets its own.
            if constexpr (std::is_same_v<Kind, AppleCloudCredential>) {
                return {{"id_token", value.idToken},
                        {"nonce", value.rawNonce},
                        {"providerId", app_logic::kAppleProviderID}};
            } else if constexpr (std::is_same_v<Kind, GoogleCloudCredential>) {
                return {{"id_token", value.idToken},
                        {"access_token", value.accessToken},
                        {"providerId", app_logic::kGoogleProviderID}};
            } else {
                FormFields fields;
                // An absent token is left out, not sent empty: with only a pending token, the body
                // is the providerId field alone.
                if (value.oauthIdToken) {
                    fields.emplace_back("id_token", *value.oauthIdToken);
                }
                if (value.oauthAccessToken) {
                    fields.emplace_back("access_token", *value.oauthAccessToken);
                }
                fields.emplace_back("providerId", value.providerId);
                return fields;
            }
        },
        credential);
}

}  // namespace

SignInWithIdpFields signInWithIdpFields(const CloudAuthCredential& credential) {
    SignInWithIdpFields fields{.postBody = formEncoded(postBodyFields(credential))};
    // For the other kinds get_if gives null and pendingToken stays unset, so the request has no
    // such key.
    if (const auto* pending = std::get_if<PendingCloudCredential>(&credential)) {
        fields.pendingToken = pending->pendingToken;
    }
    return fields;
}

}  // namespace quorla::firebase_adapters
