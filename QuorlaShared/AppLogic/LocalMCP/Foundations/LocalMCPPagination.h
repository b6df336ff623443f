// Pages of long tool results, with signed page tokens bound to one user, tool and set of
// arguments, cut so that each page fits the response budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolLimits.h"

namespace quorla::app_logic::LocalMCPPagination {

// The lower-hex SHA-256 of user ":" tool ":" and the arguments' JSON with sorted keys, "page_token"
// left out; the arguments' member order does not matter.
std::string scope(std::string_view userID, std::string_view name,
                  const LocalMCPJSONObject& arguments);

// base64(cursor JSON) "." base64(HMAC-SHA-256 of those bytes under `signingKey`), the cursor
// holding the scope and the offset of the next page.
std::string token(std::string_view scope, std::int64_t offset, std::string_view signingKey);

// As `token`, the cursor holding `position` (the keys the next page follows) instead of an offset.
std::string positionToken(std::string_view scope, LocalMCPJSON position,
                          std::string_view signingKey);

// The offset a call starts from: 0 without a token; otherwise the token's offset when it is well
// formed, signed with `signingKey` over the bytes it carries, issued for `scope` and not negative.
// Every other token fails with "INVALID_PAGE_TOKEN", whichever check refused it.
[[nodiscard]] std::expected<std::int64_t, LocalMCPToolError> offset(
    std::optional<std::string_view> token, std::string_view scope, std::string_view signingKey);

// The position a call starts from: none without a token; otherwise the position a token made by
// `positionToken` carries, checked as `offset` checks; what the position holds is the caller's to
// read. Every other token fails with "INVALID_PAGE_TOKEN".
[[nodiscard]] std::expected<std::optional<LocalMCPJSON>, LocalMCPToolError> position(
    std::optional<std::string_view> token, std::string_view scope, std::string_view signingKey);

// Whether `result`, wrapped as the tool response content, fits `limit` bytes with 1,024 to spare;
// nothing fits a limit of 1,024 or less.
bool responseFits(const LocalMCPJSON& result, std::int64_t limit);

// As `responseFits`, over the result's JSON text as `LocalMCPJSON::data` writes it.
bool responseTextFits(std::string_view resultText, std::int64_t limit);

// The result object: `extra`, `items` under `key` and "next_page_token": `nextToken(n)` for the
// token after the first n items when `more` items follow them or some were left out, else null.
// A page that does not fit `responseBytes` loses its last item until it does; fails with
// "MCP_RESPONSE_BYTES_EXCEEDED" when not even one item (or the empty last page) fits.
[[nodiscard]] std::expected<LocalMCPJSON, LocalMCPToolError> fittedPage(
    std::span<const LocalMCPJSON> items, const std::string& key, bool more,
    const std::function<std::string(std::size_t)>& nextToken, std::int64_t responseBytes,
    const LocalMCPJSONObject& extra);

// The result object: `extra`, the items from `offset` under `key` (at most `limits.pageSize`) and
// "next_page_token" (a token for the first item left, or null on the last page). A page that does
// not fit `limits.responseBytes` loses its last item until it does. Fails with
// "INVALID_PAGE_TOKEN" for a page size below 1 or an offset outside 0 to the item count, and with
// "MCP_RESPONSE_BYTES_EXCEEDED" when not even one item (or the empty last page) fits.
[[nodiscard]] std::expected<LocalMCPJSON, LocalMCPToolError> page(
    std::span<const LocalMCPJSON> items, const std::string& key, std::string_view scope,
    std::int64_t offset, const LocalMCPToolLimits& limits, std::string_view signingKey,
    const LocalMCPJSONObject& extra);

}  // namespace quorla::app_logic::LocalMCPPagination
