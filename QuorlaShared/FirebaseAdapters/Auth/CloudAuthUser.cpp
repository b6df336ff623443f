/*
 * Moves the signed-in user between three shapes: the full record in memory, its JSON text for the
 * store, and the token-free view for the logic. The encoder and decoder share key names and types,
 * so a key renamed in one alone makes stored records unreadable.
 */
#include "FirebaseAdapters/Auth/CloudAuthUser.h"

#include <cmath>

#include "Domain/Core/Json.h"

namespace quorla::firebase_adapters {

app_logic::AuthenticationUser authenticationUser(const CloudAuthUser& user) {
    return {.uid = user.uid,
            .isAnonymous = user.isAnonymous,
            .providerIDs = user.providerIDs,
            .displayName = user.displayName};
}

std::string encodeCloudAuthUser(const CloudAuthUser& user) {
    // Keys keep this insertion order in the text, with "displayName" last when present.
    nlohmann::ordered_json record = {{"uid", user.uid},
                                     {"isAnonymous", user.isAnonymous},
                                     {"providerIds", user.providerIDs},
                                     {"refreshToken", user.refreshToken},
                                     {"idToken", user.idToken},
                                     {"expiresAt", user.expiresAtMilliseconds}};
    if (user.displayName) {
        record["displayName"] = *user.displayName;
    }
    return record.dump();
}

std::optional<CloudAuthUser> decodeCloudAuthUser(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so it
    // leaves by the same check as "[]".
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    // A missing key or a wrongly typed value throws from at() or get() and ends below as no
    // record.
    try {
        CloudAuthUser user{.uid = json.at("uid").get<std::string>(),
                           .isAnonymous = json.at("isAnonymous").get<bool>(),
                           .providerIDs = json.at("providerIds").get<std::vector<std::string>>(),
                           .refreshToken = json.at("refreshToken").get<std::string>(),
                           .idToken = json.at("idToken").get<std::string>(),
                           .expiresAtMilliseconds = json.at("expiresAt").get<double>()};
        if (const auto name = json.find("displayName"); name != json.end() && name->is_string()) {
            user.displayName = name->get<std::string>();
        }
        // An empty ID token is accepted here; an empty refresh token is not.
        if (user.uid.empty() || user.refreshToken.empty() ||
            !std::isfinite(user.expiresAtMilliseconds)) {
            return std::nullopt;
        }
        return user;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace quorla::firebase_adapters
