#include "LocalServer/Identity/SignedToken.h"

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Identity/TokenPart.h"

namespace quorla::local_server {
namespace {

// Whether the header names exactly this kind and algorithm, reading no member as another type.
bool isHeaderOf(const nlohmann::json& header, std::string_view type) {
    const auto textIs = [&header](const char* name, std::string_view expected) {
        const auto found = header.find(name);
        return found != header.end() && found->is_string() &&
               *found->get_ptr<const std::string*>() == expected;
    };
    const auto keyId = header.find("kid");
    return textIs("alg", "HS256") && textIs("typ", type) &&
           (keyId == header.end() || keyId->is_string());
}

}  // namespace

std::string signToken(std::string_view key, std::string_view type,
                      const nlohmann::ordered_json& claims) {
    const nlohmann::ordered_json header = {{"alg", "HS256"}, {"typ", type}};
    const auto signingInput = encodeBase64Url(header.dump()) + "." + encodeBase64Url(claims.dump());
    return signingInput + "." + encodeBase64Url(hmacSha256(key, signingInput));
}

std::optional<nlohmann::json> verifiedTokenClaims(std::string_view key, std::string_view type,
                                                  std::string_view token) noexcept {
    if (token.size() > kMaxSignedTokenBytes) {
        return std::nullopt;
    }
    const auto firstDot = token.find('.');
    const auto lastDot = token.rfind('.');
    if (firstDot == std::string_view::npos || firstDot == lastDot ||
        token.find('.', firstDot + 1) != lastDot) {
        return std::nullopt;
    }
    // The signature first: nothing of a token another party made is parsed.
    try {
        const auto signature = decodeBase64Url(token.substr(lastDot + 1));
        if (!signature ||
            !constantTimeEqual(*signature, hmacSha256(key, token.substr(0, lastDot)))) {
            return std::nullopt;
        }
        const auto header = tokenJsonPart(token.substr(0, firstDot));
        if (!header || !isHeaderOf(*header, type)) {
            return std::nullopt;
        }
        return tokenJsonPart(token.substr(firstDot + 1, lastDot - firstDot - 1));
    } catch (const std::exception&) {
        // The digest or an allocation failed: a token that cannot be checked is refused.
        return std::nullopt;
    }
}

const std::string* tokenTextClaim(const nlohmann::json& claims, const char* name) {
    const auto found = claims.find(name);
    if (found == claims.end() || !found->is_string()) {
        return nullptr;
    }
    return found->get_ptr<const std::string*>();
}

std::optional<std::int64_t> tokenIntegerClaim(const nlohmann::json& claims, const char* name) {
    const auto found = claims.find(name);
    if (found == claims.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    // The parser reads whole numbers from 0 up as unsigned: one above the signed range would wrap.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

}  // namespace quorla::local_server
