#include "LocalServer/Identity/IdToken.h"

#include "Domain/Core/Json.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/TokenPart.h"

namespace quorla::local_server {
namespace {

constexpr std::int64_t kLeewaySeconds = 60;
constexpr std::size_t kMaxUidBytes = 128;

std::optional<std::int64_t> integerClaim(const nlohmann::json& claims, const char* name) {
    const auto found = claims.find(name);
    if (found == claims.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

const std::string* textClaim(const nlohmann::json& claims, const char* name) {
    const auto found = claims.find(name);
    if (found == claims.end() || !found->is_string()) {
        return nullptr;
    }
    return found->get_ptr<const std::string*>();
}

}  // namespace

IdTokenSigner::IdTokenSigner(std::string key, std::string projectId)
    : key_(std::move(key)), projectId_(std::move(projectId)) {}

std::string IdTokenSigner::mint(std::string_view uid, std::int64_t nowSeconds) const {
    const nlohmann::ordered_json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const nlohmann::ordered_json claims = {
        {"iss", kIssuer},
        {"aud", projectId_},
        {"auth_time", nowSeconds},
        {"user_id", uid},
        {"sub", uid},
        {"iat", nowSeconds},
        {"exp", nowSeconds + kLifetimeSeconds},
        {"firebase",
         {{"identities", nlohmann::ordered_json::object()}, {"sign_in_provider", "anonymous"}}}};
    const auto signingInput = encodeBase64Url(header.dump()) + "." + encodeBase64Url(claims.dump());
    return signingInput + "." + encodeBase64Url(hmacSha256(key_, signingInput));
}

std::optional<std::string> IdTokenSigner::verify(std::string_view token,
                                                 std::int64_t nowSeconds) const {
    if (token.size() > kMaxTokenBytes) {
        return std::nullopt;
    }
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    if (firstDot == std::string_view::npos || firstDot == lastDot ||
        token.find('.', firstDot + 1) != lastDot) {
        return std::nullopt;
    }
    const auto header = tokenJsonPart(token.substr(0, firstDot));
    if (!header || header->value("alg", std::string()) != "HS256") {
        return std::nullopt;
    }
    const auto signature = decodeBase64Url(token.substr(lastDot + 1));
    if (!signature || !constantTimeEqual(*signature, hmacSha256(key_, token.substr(0, lastDot)))) {
        return std::nullopt;
    }
    const auto claims = tokenJsonPart(token.substr(firstDot + 1, lastDot - firstDot - 1));
    if (!claims) {
        return std::nullopt;
    }
    const auto* issuer = textClaim(*claims, "iss");
    const auto* audience = textClaim(*claims, "aud");
    const auto* subject = textClaim(*claims, "sub");
    const auto expires = integerClaim(*claims, "exp");
    const auto issued = integerClaim(*claims, "iat");
    if (issuer == nullptr || *issuer != kIssuer || audience == nullptr || *audience != projectId_ ||
        subject == nullptr || subject->empty() || subject->size() > kMaxUidBytes || !expires ||
        !issued || *expires <= nowSeconds || *issued > nowSeconds + kLeewaySeconds) {
        return std::nullopt;
    }
    return *subject;
}

}  // namespace quorla::local_server
