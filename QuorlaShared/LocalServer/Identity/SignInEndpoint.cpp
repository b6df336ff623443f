/*
 * Takes the app's sign-in through the browser: shows the page, takes its form, redirects with a
 * code and later exchanges that code for tokens. `answer` first attributes the connection to a
 * user of the computer and hands that user to the handlers, which pass it on to the store and to
 * SignInGrants. No sign-in state is kept here: the page token carries the checked authorization
 * request from `page` through the form to `post`, and the codes are held by SignInGrants.
 */
#include "LocalServer/Identity/SignInEndpoint.h"

#include <QLoggingCategory>

#include "Domain/Core/Json.h"
#include "LocalServer/Identity/SignInGrants.h"
#include "LocalServer/Identity/SignInPage.h"
#include "LocalServer/Store/ServerStore.h"
#include "Persistence/Access/SqlDatabaseError.h"

namespace quorla::local_server {
namespace {

Q_LOGGING_CATEGORY(signInLog, "quorla.local-server.sign-in")

// The page may post to itself and be sent on to the app's listener on this computer; nothing
// else loads, and no other page may frame it.
const HttpHeaders& pageHeaders() {
    // Built once and shared by all pages; `pageResponse` adds the language to its own copy.
    static const HttpHeaders headers = {
        {"content-type", "text/html; charset=utf-8"},
        {"content-security-policy",
         "default-src 'none'; style-src 'unsafe-inline'; form-action 'self' http://127.0.0.1:* "
         "http://localhost:*; frame-ancestors 'none'; base-uri 'none'"},
        {"x-frame-options", "DENY"},
        {"x-content-type-options", "nosniff"},
        {"cache-control", "no-store"},
        // Not "no-referrer": a browser then sends "Origin: null" with the form's post.
        {"referrer-policy", "same-origin"}};
    return headers;
}

HttpResponse pageResponse(int status, std::string html, l10n::AppLocale locale) {
    HttpResponse response{.status = status, .headers = pageHeaders(), .body = std::move(html)};
    response.headers.emplace_back("content-language", std::string(domain::toRawValue(locale)));
    return response;
}

HttpResponse tokenResponse(int status, const nlohmann::ordered_json& body) {
    return {.status = status,
            .headers = {{"content-type", "application/json; charset=utf-8"},
                        {"cache-control", "no-store"},
                        {"pragma", "no-cache"}},
            .body = body.dump()};
}

// Letters, digits and "-._~" pass, and any other byte becomes "%" with two upper-case digits. A
// space gives "%20", "+" gives "%2B", and a two-byte UTF-8 character such as C3 A9 gives "%C3%A9".
std::string percentEncoded(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, so the shift below gives 0 to 15 for bytes from 0x80 up as well.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 0xf];
        }
    }
    return encoded;
}

// The value of the one pair named `name`; none when it is missing or given twice.
std::optional<std::string> onlyValue(const FormPairs& pairs, std::string_view name) {
    std::optional<std::string> value;
    for (const auto& [key, given] : pairs) {
        if (key == name) {
            if (value) {
                // Even two equal values are refused, so the result never depends on which of them
                // a reader would pick.
                return std::nullopt;
            }
            value = given;
        }
    }
    return value;
}

}  // namespace

// The store and the grants are held by reference and must outlive the endpoint.
SignInEndpoint::SignInEndpoint(ServerStore& store, SignInGrants& grants, PeerOwnerLookup ownerOf)
    : store_(store), grants_(grants), ownerOf_(std::move(ownerOf)) {}

bool SignInEndpoint::serves(std::string_view path) {
    // Wider than the two paths: "/oauth/other" is claimed here and then gets its 404 from
    // `answer`.
    return path.starts_with("/oauth/");
}

std::size_t SignInEndpoint::bodyLimit(const HttpRequest& head) {
    return head.method == "POST" && (head.path == kAuthorizePath || head.path == kTokenPath)
               ? kMaxBodyBytes
               : 0;
}

bool SignInEndpoint::takesPageOrigin(const HttpRequest& head) {
    return head.method == "POST" && head.path == kAuthorizePath;
}

HttpResponse SignInEndpoint::answer(const HttpRequest& request) {
    if (request.path != kAuthorizePath && request.path != kTokenPath) {
        return HttpResponse::text(404, "not found");
    }
    // Settled before the method is looked at and before any handler runs, so a connection without
    // a known user reaches neither the store nor the grants.
    const auto localUser = localUserOf(request);
    if (!localUser) {
        // The token endpoint is called by a program and answers JSON; the other path is opened in
        // a browser and gets a page in its language.
        if (request.path == kTokenPath) {
            return tokenResponse(403, {{"error", "unauthorized_client"}});
        }
        const auto locale = pageLocale(request.header("accept-language"));
        return pageResponse(403, unknownUserPageHtml(locale), locale);
    }
    try {
        if (request.path == kAuthorizePath && request.method == "GET") {
            return page(request, *localUser);
        }
        if (request.path == kAuthorizePath && request.method == "POST") {
            return post(request, *localUser);
        }
        if (request.path == kTokenPath && request.method == "POST") {
            return token(request, *localUser);
        }
    } catch (const persistence::SqlDatabaseError& error) {
        qCWarning(signInLog, "a sign-in failed in the store: %s", error.what());
        return HttpResponse::text(500, "the server could not complete the sign-in");
    }
    // Reached only with a known path and a method it does not take, such as GET on the token path.
    return HttpResponse::text(405, "method not allowed");
}

std::optional<std::uint32_t> SignInEndpoint::localUserOf(const HttpRequest& request) const {
    const auto owner = ownerOf_(request.local, request.peer);
    // Tests for an absent owner, not for zero: a user numbered 0 counts as known.
    if (!owner) {
        qCInfo(signInLog, "refused a sign-in request from a connection of no known user");
    }
    return owner;
}

HttpResponse SignInEndpoint::page(const HttpRequest& request, std::uint32_t localUser) {
    const auto locale = pageLocale(request.header("accept-language"));
    const auto pairs = parseFormEncoded(request.query);
    // A query that does not parse is reported with the `redirect` refusal, as no reader ran that
    // could give a reason of its own.
    const auto authorization = pairs ? readAuthorizationRequest(*pairs, grants_.clientId())
                                     : std::unexpected(AuthorizationRefusal::redirect);
    if (!authorization) {
        return pageResponse(400, refusedPageHtml(locale, authorization.error()), locale);
    }
    std::vector<SignInUser> users;
    store_.read([&](const StoreReader& reader) { users = reader.signInUsers(localUser); });
    // The token binds the checked request to this user, so `post` takes the redirect and the state
    // from it and not from form fields. The empty last argument means there is nothing to correct
    // yet.
    return pageResponse(
        200, signInPageHtml(locale, grants_.pageToken(*authorization, localUser), users, {}),
        locale);
}

HttpResponse SignInEndpoint::post(const HttpRequest& request, std::uint32_t localUser) {
    const auto locale = pageLocale(request.header("accept-language"));
    // An unreadable form becomes an empty one; it then lacks a page token and ends at the expired
    // page.
    const auto form = parseFormEncoded(request.body).value_or(FormPairs{});
    const auto token = onlyValue(form, "page_token");
    // A token that is missing, given twice, expired or shown to another user gives the same
    // answer.
    const auto authorization = token ? grants_.pageRequest(*token, localUser) : std::nullopt;
    if (!authorization) {
        return pageResponse(400, expiredPageHtml(locale), locale);
    }
    std::optional<SignInUser> user;
    SignInFormProblem problem;
    // The presence of "user" picks the branch, even with an empty value. Given twice it counts as
    // absent, and "name" and "email" are read.
    if (const auto chosen = onlyValue(form, "user")) {
        const auto email = signInEmail(*chosen);
        store_.read([&](const StoreReader& reader) {
            user = email ? reader.signInUser(localUser, *email) : std::nullopt;
        });
        // An address that is malformed and one this user has no person for are marked alike.
        problem.emailInvalid = !user;
    } else {
        // The typed text is kept as it came, so the page shown again can be filled with it. Both
        // fields are checked before answering, so both mistakes show at once.
        problem.name = onlyValue(form, "name").value_or("");
        problem.email = onlyValue(form, "email").value_or("");
        const auto name = signInName(problem.name);
        const auto email = signInEmail(problem.email);
        problem.nameInvalid = !name;
        problem.emailInvalid = !email;
        // Nothing is stored unless both fields are good.
        if (name && email) {
            store_.write([&](StoreWriter& writer) {
                user = writer.putSignInUser(localUser, *email, *name);
            });
        }
    }
    if (!user) {
        std::vector<SignInUser> users;
        store_.read([&](const StoreReader& reader) { users = reader.signInUsers(localUser); });
        // The same page token goes back, so correcting the form does not extend the time the page
        // is valid.
        return pageResponse(400, signInPageHtml(locale, *token, users, problem), locale);
    }
    // The identity comes from the record the store returned, not from the form's text.
    const auto code = grants_.issueCode(
        *authorization, {.subject = user->subject, .email = user->email, .name = user->name},
        localUser);
    // A 303 makes the browser fetch the redirect with GET and not repeat the post. "?code=" is
    // appended as it stands, so the redirect address must have no query of its own. Encoding keeps
    // a state such as "a&b" in one parameter, as "a%26b".
    HttpResponse response{
        .status = 303,
        .headers = {{"location", authorization->redirectUri + "?code=" + percentEncoded(code) +
                                     "&state=" + percentEncoded(authorization->state)},
                    {"cache-control", "no-store"},
                    {"referrer-policy", "no-referrer"}},
        .body = {},
        .close = false};
    return response;
}

HttpResponse SignInEndpoint::token(const HttpRequest& request, std::uint32_t localUser) {
    const auto form = parseFormEncoded(request.body);
    if (!form) {
        // An unreadable form is refused before `exchange` runs, so no code is used up.
        return tokenResponse(400, {{"error", "invalid_request"}});
    }
    const auto tokens = grants_.exchange(*form, localUser);
    if (!tokens) {
        // Only an unknown or mismatched client gets 401; every other refusal of `exchange` is a
        // 400.
        return tokenResponse(tokens.error() == "invalid_client" ? 401 : 400,
                             {{"error", tokens.error()}});
    }
    return tokenResponse(200, {{"access_token", tokens->accessToken},
                               {"id_token", tokens->idToken},
                               {"token_type", "Bearer"},
                               {"expires_in", SignInTokenSigner::kLifetimeSeconds},
                               {"scope", tokens->scope}});
}

}  // namespace quorla::local_server
