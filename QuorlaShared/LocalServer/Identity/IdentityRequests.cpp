/*
 * Reads the bodies of three identity calls into plain values and reports a bad body as a refusal
 * or an empty result instead of throwing. Forms are scanned pair by pair with later values
 * replacing earlier ones, and JSON is parsed without exceptions and then checked for shape. No
 * token is verified here; the texts are handed on as they came.
 */
#include "LocalServer/Identity/IdentityRequests.h"

#include "Domain/Core/Json.h"
#include "LocalServer/Wire/HttpMessage.h"

namespace quorla::local_server {
namespace {

using IdentityFormFields = std::vector<std::pair<std::string, std::string>>;

}  // namespace

std::expected<std::string, IdentityRequestRefusal> readRefreshRequest(std::string_view body) {
    std::optional<std::string> grantType;
    std::optional<std::string> refreshToken;
    // A form that does not parse is treated as an empty list, so it ends in the refusal for the
    // grant type.
    for (const auto& [key, value] : parseFormEncoded(body).value_or(IdentityFormFields{})) {
        if (key == "grant_type") {
            grantType = value;
        } else if (key == "refresh_token") {
            refreshToken = value;
        }
    }
    // A missing grant compares unequal to the text and is refused too. As the grant is judged
    // first, a body with neither field gets INVALID_GRANT_TYPE.
    if (grantType != "refresh_token") {
        return std::unexpected(
            IdentityRequestRefusal{"INVALID_GRANT_TYPE", "the grant type must be refresh_token"});
    }
    if (!refreshToken || refreshToken->empty()) {
        return std::unexpected(IdentityRequestRefusal{"MISSING_REFRESH_TOKEN", ""});
    }
    return std::move(*refreshToken);
}

std::optional<std::string> readLookupRequest(std::string_view body) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is no object and
    // so fails the test below.
    const auto request = nlohmann::json::parse(body, nullptr, false);
    const auto idToken = request.is_object() ? request.find("idToken") : request.end();
    if (!request.is_object() || idToken == request.end() || !idToken->is_string()) {
        return std::nullopt;
    }
    return idToken->get<std::string>();
}

std::expected<IdpRequest, IdentityRequestRefusal> readIdpRequest(std::string_view body) {
    const auto request = nlohmann::json::parse(body, nullptr, false);
    // The lookup by name is made on an object only; for anything else end() merely fills the other
    // branch.
    const auto postBody = request.is_object() ? request.find("postBody") : request.end();
    if (!request.is_object() || postBody == request.end() || !postBody->is_string()) {
        return std::unexpected(
            IdentityRequestRefusal{"INVALID_IDP_RESPONSE", "the request carries no credential"});
    }
    // A missing provider or credential is no refusal here: the field stays empty for the caller to
    // judge.
    IdpRequest read;
    for (const auto& [key, value] :
         parseFormEncoded(postBody->get<std::string>()).value_or(IdentityFormFields{})) {
        if (key == "providerId") {
            read.providerId = value;
        } else if (key == "id_token") {
            read.credential = value;
        }
    }
    // The mere presence of "idToken" makes this a link. A value such as 5 sets `linking` but
    // leaves `linkedIdToken` empty, so a link with an unusable token is not mistaken for a plain
    // sign-in.
    if (const auto linked = request.find("idToken"); linked != request.end()) {
        read.linking = true;
        if (linked->is_string()) {
            read.linkedIdToken = linked->get<std::string>();
        }
    }
    return read;
}

}  // namespace quorla::local_server
