// The sign-in page of this server, self-contained HTML (no script, no font or style from
// elsewhere) in the language the browser asks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Runtime/AppLocale.h"
#include "LocalServer/Identity/AuthorizationRequest.h"
#include "LocalServer/Store/ServerStore.h"

namespace quorla::local_server {

// The locale of an "Accept-Language" header: its tags by quality, the first of the 16 locales
// that one names; en for none, for the pseudo-locale and without a header.
[[nodiscard]] l10n::AppLocale pageLocale(const std::string* acceptLanguage);

// What the form shows again after a post it refused.
struct SignInFormProblem {
    bool nameInvalid = false;
    bool emailInvalid = false;
    std::string name{};
    std::string email{};
};

// The page of a valid request: the title, the people who signed in here before (each a button
// posting their address), and a form for someone new (display name, address, "Sign in"); every
// form carries `pageToken`.
[[nodiscard]] std::string signInPageHtml(l10n::AppLocale locale, std::string_view pageToken,
                                         const std::vector<SignInUser>& knownUsers,
                                         const SignInFormProblem& problem);

// The page of a refused request, saying why; of a post whose page token is missing or expired.
[[nodiscard]] std::string refusedPageHtml(l10n::AppLocale locale, AuthorizationRefusal refusal);
[[nodiscard]] std::string expiredPageHtml(l10n::AppLocale locale);
// The page of a connection whose user of the computer is not known: it says so, and lists no one.
[[nodiscard]] std::string unknownUserPageHtml(l10n::AppLocale locale);

// Text and attribute values with "&", "<", ">", '"' and "'" escaped.
[[nodiscard]] std::string escapeHtml(std::string_view text);

}  // namespace quorla::local_server
