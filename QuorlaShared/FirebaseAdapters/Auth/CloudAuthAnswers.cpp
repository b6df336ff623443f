/*
 * Reads the identity service's JSON bodies strictly: a needed member that is missing or of the
 * wrong type ends in an error and not in a half-filled value. The two token readers share tokensOf
 * and differ in their key names, while refusalError turns a refused answer into an error it
 * returns. The other readers throw theirs. Parsing never throws by itself, so unreadable text
 * takes the same path as a wrong shape.
 */
#include "FirebaseAdapters/Auth/CloudAuthAnswers.h"

#include <cmath>
#include <memory>
#include <optional>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Auth/AuthenticationSDKError.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"

namespace quorla::firebase_adapters {
namespace {

constexpr char kInvalidAnswer[] = "INVALID_ANSWER";
// Longer than any lifetime the service gives a token; a larger figure is not a real answer.
constexpr double kMaxExpiresInSeconds = 366.0 * 24 * 3600;

// Carries a fixed text, so nothing of the body gets into the error.
AuthServiceError invalidAnswer() {
    return {kAuthErrorInternalError, kInvalidAnswer};
}

nlohmann::json parsedObject(std::string_view body) {
    // The false argument makes bad JSON come back as a discarded value instead of an exception;
    // that value is not an object, so the one check below covers it, arrays and bare values.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) {
        throw invalidAnswer();
    }
    return json;
}

// A missing member, a null and a non-text value all give nullopt, so callers cannot tell them
// apart.
std::optional<std::string> textMember(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

std::string requiredText(const nlohmann::json& object, const char* key) {
    auto text = textMember(object, key);
    if (!text) {
        throw invalidAnswer();
    }
    return std::move(*text);
}

// The service writes the lifetime as a decimal text ("3600"); a number is taken as well.
double expiresInSeconds(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end()) {
        throw invalidAnswer();
    }
    // NaN stays in place when the member is neither number nor text, such as true or null, and the
    // finite check below then refuses it.
    double seconds = NAN;
    if (member->is_number()) {
        seconds = member->get<double>();
    } else if (member->is_string()) {
        const auto& text = member->get_ref<const std::string&>();
        // Digits only, at most nine, so stod cannot throw and signs, spaces or exponents are
        // refused. "3600" gives 3600, "3600s" is refused here, and "999999999" passes here but
        // exceeds the limit of 31622400 below.
        if (text.empty() || text.size() > 9 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            throw invalidAnswer();
        }
        seconds = std::stod(text);
    }
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxExpiresInSeconds) {
        throw invalidAnswer();
    }
    return seconds;
}

// The refresh token and lifetime are read first, so an answer lacking everything throws the
// invalid-answer error. incompleteSession is thrown only when those two read well but the
// identifier or ID token is missing or empty.
CloudAuthTokens tokensOf(const nlohmann::json& object, const char* uidKey, const char* idTokenKey,
                         const char* refreshTokenKey, const char* expiresKey) {
    CloudAuthTokens tokens{.uid = textMember(object, uidKey).value_or(""),
                           .idToken = textMember(object, idTokenKey).value_or(""),
                           .refreshToken = requiredText(object, refreshTokenKey),
                           .expiresInSeconds = expiresInSeconds(object, expiresKey)};
    if (tokens.uid.empty() || tokens.idToken.empty()) {
        throw AuthenticationSDKError::incompleteSession;
    }
    return tokens;
}

// The reason may stand in an entry of either list, and either one may be absent. An entry without
// a text "reason" compares unequal and is passed over.
bool namesInvalidAPIKey(const nlohmann::json& error, const std::string& message) {
    if (message.find("API key not valid") != std::string::npos) {
        return true;
    }
    for (const char* listKey : {"errors", "details"}) {
        const auto list = error.find(listKey);
        if (list == error.end() || !list->is_array()) {
            continue;
        }
        for (const auto& entry : *list) {
            if (entry.is_object() && textMember(entry, "reason") == "API_KEY_INVALID") {
                return true;
            }
        }
    }
    return false;
}

// Expects the bare code, already cut from its explanation; the match is exact.
int codeOf(const std::string& serviceCode) {
    if (serviceCode == "OPERATION_NOT_ALLOWED" || serviceCode == "ADMIN_ONLY_OPERATION") {
        return kAuthErrorOperationNotAllowed;
    }
    if (serviceCode == "CREDENTIAL_TOO_OLD_LOGIN_AGAIN") {
        return kAuthErrorRequiresRecentLogin;
    }
    if (serviceCode == "TOKEN_EXPIRED") {
        return kAuthErrorUserTokenExpired;
    }
    return kAuthErrorInternalError;
}

// Null when no token came along, which the error mapping later reports as unavailable. A missing
// provider identifier alone does not prevent a credential.
app_logic::SharedAuthenticationCredential alreadyLinkedCredential(const nlohmann::json& answer) {
    PendingCloudCredential pending{.providerId = textMember(answer, "providerId").value_or(""),
                                   .pendingToken = textMember(answer, "pendingToken"),
                                   .oauthIdToken = textMember(answer, "oauthIdToken"),
                                   .oauthAccessToken = textMember(answer, "oauthAccessToken")};
    if (!pending.pendingToken && !pending.oauthIdToken && !pending.oauthAccessToken) {
        return nullptr;
    }
    return std::make_shared<const FirebaseCredential>(std::move(pending));
}

}  // namespace

AuthServiceError refusalError(std::string_view body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    // The order matters: indexing a const object by an absent key is undefined, so contains must
    // come before the lookup.
    if (!json.is_object() || !json.contains("error") || !json["error"].is_object()) {
        return invalidAnswer();
    }
    const auto& error = json["error"];
    const auto message = textMember(error, "message").value_or("");
    // "TOKEN_EXPIRED : details" gives "TOKEN_EXPIRED". Without the separator find returns npos and
    // substr keeps the whole message.
    const auto serviceCode = message.substr(0, message.find(" : "));
    // Checked ahead of codeOf because a key refusal may be told by prose or a list entry, which
    // codeOf would turn into 17999.
    if (namesInvalidAPIKey(error, message)) {
        return {kAuthErrorInvalidAPIKey, "API_KEY_INVALID"};
    }
    return {codeOf(serviceCode), serviceCode};
}

CloudAuthTokens readSignInAnswer(std::string_view body) {
    const auto answer = parsedObject(body);
    // Must come before the tokens are read: an answer with an "errorMessage" may lack them, and
    // tokensOf would then hide the real cause behind its own error.
    if (const auto errorMessage = textMember(answer, "errorMessage")) {
        if (*errorMessage == "FEDERATED_USER_ID_ALREADY_LINKED") {
            throw AuthServiceError(kAuthErrorCredentialAlreadyInUse, *errorMessage,
                                   alreadyLinkedCredential(answer));
        }
        throw AuthServiceError(kAuthErrorInternalError, *errorMessage);
    }
    CloudAuthTokens tokens = tokensOf(answer, "localId", "idToken", "refreshToken", "expiresIn");
    // An empty name leaves displayName unset, so a present value is never empty.
    if (auto name = textMember(answer, "displayName"); name && !name->empty()) {
        tokens.displayName = std::move(*name);
    }
    return tokens;
}

CloudAuthTokens readRefreshAnswer(std::string_view body) {
    return tokensOf(parsedObject(body), "user_id", "id_token", "refresh_token", "expires_in");
}

std::vector<std::string> readLookupAnswer(std::string_view body, std::string_view uid) {
    const auto answer = parsedObject(body);
    const auto users = answer.find("users");
    if (users == answer.end() || !users->is_array()) {
        throw invalidAnswer();
    }
    for (const auto& user : *users) {
        // A user without a text "localId" never equals `uid` and is skipped, not refused.
        if (!user.is_object() || textMember(user, "localId") != uid) {
            continue;
        }
        std::vector<std::string> providerIDs;
        const auto infos = user.find("providerUserInfo");
        // A missing list means no providers, while a list of the wrong type is an invalid answer.
        if (infos == user.end()) {
            return providerIDs;
        }
        if (!infos->is_array()) {
            throw invalidAnswer();
        }
        for (const auto& info : *infos) {
            if (!info.is_object()) {
                throw invalidAnswer();
            }
            // One entry without a text "providerId" fails the whole lookup, so the caller never
            // gets a shortened list.
            providerIDs.push_back(requiredText(info, "providerId"));
        }
        return providerIDs;
    }
    // Reached when no entry matched, an empty "users" list included, so an unknown user is not
    // mistaken for one without providers.
    throw invalidAnswer();
}

}  // namespace quorla::firebase_adapters
