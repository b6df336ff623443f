#include "AppLogic/LocalMCP/Foundations/LocalMCPPagination.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <openssl/crypto.h>

#include "AppLogic/LocalMCP/Foundations/HmacSha256.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "Domain/Text/Base64.h"
#include "LocalDBModel/Core/Sha256.h"

namespace quorla::app_logic::LocalMCPPagination {
namespace {

// Room kept in every response for the protocol's own envelope.
constexpr std::int64_t kResponseEnvelopeBytes = 1024;

std::unexpected<LocalMCPToolError> invalidPageToken() {
    return std::unexpected(LocalMCPToolError::withCode(kInvalidPageToken));
}

std::string base64Text(std::string_view bytes) {
    return domain::encodeBase64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The offset of a cursor's JSON bytes issued for `scope`, or none.
std::optional<std::int64_t> cursorOffset(std::string_view payload, std::string_view scope) {
    const auto cursor = LocalMCPJSON::read(payload);
    if (!cursor) {
        return std::nullopt;
    }
    const LocalMCPJSON* cursorScope = (*cursor)["scope"];
    const LocalMCPJSON* cursorOffset = (*cursor)["offset"];
    if (cursorScope == nullptr || cursorScope->string() == nullptr || cursorOffset == nullptr ||
        !cursorOffset->number() || *cursorScope->string() != scope) {
        return std::nullopt;
    }
    // Checked before the conversion, which is undefined outside the range of the integer.
    constexpr double kInt64Bound = 9223372036854775808.0;
    const double number = *cursorOffset->number();
    if (!std::isfinite(number) || std::trunc(number) != number || number < 0 ||
        number >= kInt64Bound) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

}  // namespace

std::string scope(std::string_view userID, std::string_view name,
                  const LocalMCPJSONObject& arguments) {
    LocalMCPJSONObject scoped = arguments;
    scoped.erase("page_token");
    std::string json = LocalMCPJSON(std::move(scoped)).data();
    // An object writes "null" only when a number in it cannot be written; the scope then covers
    // the prefix alone.
    if (json == "null") {
        json.clear();
    }
    std::string bytes;
    bytes.reserve(userID.size() + name.size() + json.size() + 2);
    bytes.append(userID).append(":").append(name).append(":").append(json);
    return local_db::sha256LowerHex(bytes);
}

std::string token(std::string_view scope, std::int64_t offset, std::string_view signingKey) {
    const std::string payload =
        LocalMCPJSON(LocalMCPJSONObject{{"scope", std::string(scope)}, {"offset", offset}}).data();
    const auto mac = hmacSha256(signingKey, payload);
    return base64Text(payload) + "." +
           domain::encodeBase64(std::vector<std::uint8_t>(mac.begin(), mac.end()));
}

std::expected<std::int64_t, LocalMCPToolError> offset(std::optional<std::string_view> token,
                                                      std::string_view scope,
                                                      std::string_view signingKey) {
    if (!token) {
        return 0;
    }
    const std::size_t dot = token->find('.');
    if (dot == std::string_view::npos || token->find('.', dot + 1) != std::string_view::npos) {
        return invalidPageToken();
    }
    const auto payloadBytes = domain::decodeStrictBase64(token->substr(0, dot));
    const auto mac = domain::decodeStrictBase64(token->substr(dot + 1));
    if (!payloadBytes || !mac || mac->size() != kHmacSha256Size) {
        return invalidPageToken();
    }
    const std::string payload(payloadBytes->begin(), payloadBytes->end());
    const auto expected = hmacSha256(signingKey, payload);
    if (CRYPTO_memcmp(expected.data(), mac->data(), kHmacSha256Size) != 0) {
        return invalidPageToken();
    }
    const auto start = cursorOffset(payload, scope);
    if (!start) {
        return invalidPageToken();
    }
    return *start;
}

bool responseFits(const LocalMCPJSON& result, std::int64_t limit) {
    if (limit <= kResponseEnvelopeBytes) {
        return false;
    }
    // The writer already replaces ill-formed UTF-8 with U+FFFD, so its text is valid as it is.
    const LocalMCPJSON content = LocalMCPJSONObject{
        {"content",
         LocalMCPJSONArray{LocalMCPJSONObject{{"type", "text"}, {"text", result.data()}}}},
        {"isError", false}};
    return static_cast<std::int64_t>(content.data().size()) <= limit - kResponseEnvelopeBytes;
}

std::expected<LocalMCPJSON, LocalMCPToolError> page(std::span<const LocalMCPJSON> items,
                                                    const std::string& key, std::string_view scope,
                                                    std::int64_t offset,
                                                    const LocalMCPToolLimits& limits,
                                                    std::string_view signingKey,
                                                    const LocalMCPJSONObject& extra) {
    const auto count = static_cast<std::int64_t>(items.size());
    if (limits.pageSize <= 0 || offset < 0 || offset > count) {
        return invalidPageToken();
    }
    std::int64_t length = std::min(count - offset, limits.pageSize);
    while (true) {
        LocalMCPJSONObject result = extra;
        const auto first = items.begin() + offset;
        result.insert_or_assign(key, LocalMCPJSONArray(first, first + length));
        const std::int64_t next = offset + length;
        result.insert_or_assign(
            "next_page_token",
            next < count ? LocalMCPJSON(token(scope, next, signingKey)) : LocalMCPJSON(nullptr));
        LocalMCPJSON object = std::move(result);
        if (responseFits(object, limits.responseBytes)) {
            return object;
        }
        if (length < 2) {
            return std::unexpected(LocalMCPToolError::withCode(kMcpResponseBytesExceeded));
        }
        --length;
    }
}

}  // namespace quorla::app_logic::LocalMCPPagination
