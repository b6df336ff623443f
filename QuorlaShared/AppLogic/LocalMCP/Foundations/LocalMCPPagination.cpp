/*
 * Issues and checks signed page tokens and cuts item lists into pages that fit a byte budget. A
 * call's scope is hashed first; offset or position then checks the incoming token against it, and
 * page or fittedPage builds the result with the token for the next call. Both token kinds are
 * written by signedToken and read by verifiedCursor, so they share format and signature and differ
 * only in the member they carry. Nothing is stored between calls: the cursor travels in the token,
 * so a token is accepted only while the signing key and the scope stay the same.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPPagination.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <openssl/crypto.h>

#include "AppLogic/LocalMCP/Foundations/HmacSha256.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "Domain/Text/Base64.h"
#include "FirestoreContract/JsonText.h"
#include "LocalDBModel/Core/Sha256.h"

namespace quorla::app_logic::LocalMCPPagination {
namespace {

// Room kept in every response for the protocol's own envelope.
constexpr std::int64_t kResponseEnvelopeBytes = 1024;

// The one error for every refused token or start, so the answer does not tell which check failed.
std::unexpected<LocalMCPToolError> invalidPageToken() {
    return std::unexpected(LocalMCPToolError::withCode(kInvalidPageToken));
}

std::string base64Text(std::string_view bytes) {
    return domain::encodeBase64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The cursor's JSON bytes as a value when they read and were issued for `scope`.
std::optional<LocalMCPJSON> scopedCursor(std::string_view payload, std::string_view scope) {
    auto cursor = LocalMCPJSON::read(payload);
    if (!cursor) {
        return std::nullopt;
    }
    const LocalMCPJSON* cursorScope = (*cursor)["scope"];
    // A missing scope, one that is not a string and one that differs are refused alike. A token
    // from "list_tasks" therefore does not work for "search_tasks", nor after a filter argument
    // has changed.
    if (cursorScope == nullptr || cursorScope->string() == nullptr ||
        *cursorScope->string() != scope) {
        return std::nullopt;
    }
    return std::move(*cursor);
}

// The offset a cursor holds, or none.
std::optional<std::int64_t> cursorOffset(const LocalMCPJSON& cursor) {
    // A cursor made by positionToken has no "offset", so it ends here and offset() refuses it.
    const LocalMCPJSON* cursorOffset = cursor["offset"];
    if (cursorOffset == nullptr || !cursorOffset->number()) {
        return std::nullopt;
    }
    // Checked before the conversion, which is undefined outside the range of the integer.
    constexpr double kInt64Bound = 9223372036854775808.0;
    const double number = *cursorOffset->number();
    // Refuses 2.5 (truncates to 2), -1, and 2^63 itself, the first value above the int64 range.
    // The bound is compared with >= because the largest int64 has no exact double and would round
    // up to 2^63.
    if (!std::isfinite(number) || std::trunc(number) != number || number < 0 ||
        number >= kInt64Bound) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

// The MAC covers the JSON text, not its base64 form. The text is written once and used for both
// halves, because the reader checks the bytes it receives and never writes the cursor again.
std::string signedToken(LocalMCPJSONObject cursor, std::string_view signingKey) {
    const std::string payload = LocalMCPJSON(std::move(cursor)).data();
    const auto mac = hmacSha256(signingKey, payload);
    return base64Text(payload) + "." +
           domain::encodeBase64(std::vector<std::uint8_t>(mac.begin(), mac.end()));
}

// The cursor of a token that is well formed, signed with `signingKey` over the bytes it carries
// and issued for `scope`.
std::optional<LocalMCPJSON> verifiedCursor(std::string_view token, std::string_view scope,
                                           std::string_view signingKey) {
    // Exactly one dot must part the halves: "a" and "a.b.c" are both refused. Base64 text contains
    // no dot, so the split is unambiguous.
    const std::size_t dot = token.find('.');
    if (dot == std::string_view::npos || token.find('.', dot + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const auto payloadBytes = domain::decodeStrictBase64(token.substr(0, dot));
    const auto mac = domain::decodeStrictBase64(token.substr(dot + 1));
    // The size check must come before the comparison, which reads kHmacSha256Size bytes from both
    // buffers; a shorter MAC would be read past its end.
    if (!payloadBytes || !mac || mac->size() != kHmacSha256Size) {
        return std::nullopt;
    }
    const std::string payload(payloadBytes->begin(), payloadBytes->end());
    const auto expected = hmacSha256(signingKey, payload);
    // CRYPTO_memcmp takes a time that does not depend on the contents, so its duration does not
    // show how many bytes matched; memcmp gives no such promise.
    if (CRYPTO_memcmp(expected.data(), mac->data(), kHmacSha256Size) != 0) {
        return std::nullopt;
    }
    // The payload is parsed only after its MAC has matched, so the JSON reader sees just text
    // signed with this key.
    return scopedCursor(payload, scope);
}

}  // namespace

std::string scope(std::string_view userID, std::string_view name,
                  const LocalMCPJSONObject& arguments) {
    LocalMCPJSONObject scoped = arguments;
    // The token differs from page to page. Left in, it would change the hash, and the token from
    // page one would be refused on the call for page two.
    scoped.erase("page_token");
    std::string json = LocalMCPJSON(std::move(scoped)).data();
    // An object writes "null" only when a number in it cannot be written; the scope then covers
    // the prefix alone.
    if (json == "null") {
        json.clear();
    }
    std::string bytes;
    // The 2 extra bytes are for the two colons.
    bytes.reserve(userID.size() + name.size() + json.size() + 2);
    bytes.append(userID).append(":").append(name).append(":").append(json);
    return local_db::sha256LowerHex(bytes);
}

std::string token(std::string_view scope, std::int64_t offset, std::string_view signingKey) {
    return signedToken({{"scope", std::string(scope)}, {"offset", offset}}, signingKey);
}

std::string positionToken(std::string_view scope, LocalMCPJSON position,
                          std::string_view signingKey) {
    return signedToken({{"scope", std::string(scope)}, {"position", std::move(position)}},
                       signingKey);
}

std::expected<std::int64_t, LocalMCPToolError> offset(std::optional<std::string_view> token,
                                                      std::string_view scope,
                                                      std::string_view signingKey) {
    if (!token) {
        return 0;
    }
    const auto cursor = verifiedCursor(*token, scope, signingKey);
    // A failed verification and an unusable offset both end as none, which gives them the same
    // error below.
    const auto start = cursor ? cursorOffset(*cursor) : std::nullopt;
    if (!start) {
        return invalidPageToken();
    }
    return *start;
}

std::expected<std::optional<LocalMCPJSON>, LocalMCPToolError> position(
    std::optional<std::string_view> token, std::string_view scope, std::string_view signingKey) {
    if (!token) {
        return std::nullopt;
    }
    const auto cursor = verifiedCursor(*token, scope, signingKey);
    // Points into `cursor`, so the value is copied on return. A token holding an offset has no
    // "position" and is refused.
    const LocalMCPJSON* held = cursor ? (*cursor)["position"] : nullptr;
    if (held == nullptr) {
        return invalidPageToken();
    }
    return *held;
}

bool responseFits(const LocalMCPJSON& result, std::int64_t limit) {
    return responseTextFits(result.data(), limit);
}

bool responseTextFits(std::string_view resultText, std::int64_t limit) {
    // Also keeps the subtraction at the end positive.
    if (limit <= kResponseEnvelopeBytes) {
        return false;
    }
    // The bytes of {"content":[{"text":<text>,"type":"text"}],"isError":false}, counted without
    // building that object and writing it again. The writer already replaces ill-formed UTF-8 with
    // U+FFFD, so the text is valid as it is.
    constexpr std::string_view kContentOpening = R"({"content":[{"text":)";
    constexpr std::string_view kContentClosing = R"(,"type":"text"}],"isError":false})";
    // The result is embedded as a JSON string, so its escaped size counts, quotes included. The
    // text {"a":1} has 7 bytes but takes 11 as a literal: two escaped quotes and two outer ones.
    // With 20 bytes before and 33 after, that makes 64, which fits from a limit of 1088 upwards.
    const auto bytes = kContentOpening.size() + firestore::jsonStringLiteralSize(resultText) +
                       kContentClosing.size();
    return static_cast<std::int64_t>(bytes) <= limit - kResponseEnvelopeBytes;
}

// Tries the full span first and drops one item per round. The whole object is rebuilt each time,
// since the token depends on how many items were kept; `nextToken` may thus be called several
// times and must answer for any length up to the full one.
std::expected<LocalMCPJSON, LocalMCPToolError> fittedPage(
    std::span<const LocalMCPJSON> items, const std::string& key, bool more,
    const std::function<std::string(std::size_t)>& nextToken, std::int64_t responseBytes,
    const LocalMCPJSONObject& extra) {
    std::size_t length = items.size();
    while (true) {
        LocalMCPJSONObject result = extra;
        result.insert_or_assign(key, LocalMCPJSONArray(items.begin(), items.begin() + length));
        // A shortened page needs a token even when `more` is false: of 5 items of which 3 fit,
        // nextToken(3) leads to the other two.
        result.insert_or_assign("next_page_token", more || length < items.size()
                                                       ? LocalMCPJSON(nextToken(length))
                                                       : LocalMCPJSON(nullptr));
        LocalMCPJSON object = std::move(result);
        if (responseFits(object, responseBytes)) {
            return object;
        }
        // Stops at one item instead of trying none: an empty page with a token for the same place
        // would keep the client asking forever. Length 0 occurs only when `items` was empty from
        // the start.
        if (length < 2) {
            return std::unexpected(LocalMCPToolError::withCode(kMcpResponseBytesExceeded));
        }
        --length;
    }
}

std::expected<LocalMCPJSON, LocalMCPToolError> page(std::span<const LocalMCPJSON> items,
                                                    const std::string& key, std::string_view scope,
                                                    std::int64_t offset,
                                                    const LocalMCPToolLimits& limits,
                                                    std::string_view signingKey,
                                                    const LocalMCPJSONObject& extra) {
    const auto count = static_cast<std::int64_t>(items.size());
    // These checks keep the subtraction and the casts to size_t below in range. An offset equal to
    // the count passes and gives an empty last page; a larger one can arise when the list has
    // shrunk since the token was issued.
    if (limits.pageSize <= 0 || offset < 0 || offset > count) {
        return invalidPageToken();
    }
    // With 25 items and a page size of 10, offset 10 gives 10 items and more to follow; offset 20
    // gives 5, and 20 + 5 < 25 is false, so the token is null.
    const std::int64_t length = std::min(count - offset, limits.pageSize);
    return fittedPage(
        items.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)), key,
        offset + length < count,
        [&](std::size_t kept) {
            // `kept` counts from this page's start, so the offset is added back: offset 10 with 7
            // items kept continues at 17. The captured references stay valid because fittedPage
            // calls this only while it runs.
            return token(scope, offset + static_cast<std::int64_t>(kept), signingKey);
        },
        limits.responseBytes, extra);
}

}  // namespace quorla::app_logic::LocalMCPPagination
