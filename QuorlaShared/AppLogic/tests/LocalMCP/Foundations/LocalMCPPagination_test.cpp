/*
 * Exercises paging of tool results: cutting a list into pages, shrinking a page to a byte budget,
 * and the signed tokens that lead to the next page. A token is a base64 payload, a dot and a
 * base64 HMAC of the payload, and the payload names the scope it was issued for. `scope` derives
 * that name from user, tool and arguments, `token` and `positionToken` sign a cursor, and `offset`
 * and `position` check and read it back. The tests use one signing key, so a token made in one
 * step can be read in the next.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPPagination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/HmacSha256.h"
#include "Domain/Text/Base64.h"
#include "LocalMCP/LocalMCPTestJSON.h"

namespace quorla::app_logic {
namespace {

using testing::json;

const std::string kSigningKey = "signing key";
const LocalMCPToolError kInvalidPageTokenError = LocalMCPToolError::withCode("INVALID_PAGE_TOKEN");

// Goes through a view with an explicit length, so zero bytes inside a signature are encoded and do
// not end the text.
std::string base64Of(std::string_view bytes) {
    return domain::encodeBase64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Each item's value is its own index, so a page's content shows at once where it was cut.
std::vector<LocalMCPJSON> numbered(int count) {
    std::vector<LocalMCPJSON> items;
    for (int i = 0; i < count; ++i) {
        items.emplace_back(i);
    }
    return items;
}

LocalMCPJSONArray slice(int first, int count) {
    LocalMCPJSONArray items;
    for (int i = first; i < first + count; ++i) {
        items.emplace_back(i);
    }
    return items;
}

// The default budget of 1 MiB is far above these small pages, so only the page size cuts them
// unless a test passes its own budget.
std::expected<LocalMCPJSON, LocalMCPToolError> pageAt(const std::vector<LocalMCPJSON>& items,
                                                      std::int64_t offset,
                                                      std::int64_t pageSize = 4,
                                                      std::int64_t responseBytes = 1 << 20) {
    // The extra members contain a rival "items" on purpose: each page checked through this helper
    // also shows that the real items win over it.
    return LocalMCPPagination::page(items, "items", "scope", offset,
                                    {.pageSize = pageSize, .responseBytes = responseBytes},
                                    kSigningKey, {{"extra", true}, {"items", "replaced"}});
}

// The offset the page's "next_page_token" points to, or -1 when it is null.
std::int64_t nextOffset(const LocalMCPJSON& page) {
    const LocalMCPJSON& token = *page["next_page_token"];
    if (token.isNull()) {
        return -1;
    }
    // A refused token gives -2, so it cannot be mistaken for the -1 of a null token.
    return LocalMCPPagination::offset(*token.string(), "scope", kSigningKey).value_or(-2);
}

TEST(LocalMCPPaginationTest, WalksTenItemsInPagesOfFour) {
    const auto items = numbered(10);
    // Without a token, paging starts at offset 0.
    std::int64_t offset = LocalMCPPagination::offset(std::nullopt, "scope", kSigningKey).value();
    struct Expected {
        int first;
        int count;
        std::int64_t next;
    };
    // Ten items give 0 to 3, 4 to 7 and 8 to 9. The offset read from each page's token starts the
    // next one, and the short last page has none.
    for (const Expected& expected : {Expected{0, 4, 4}, Expected{4, 4, 8}, Expected{8, 2, -1}}) {
        SCOPED_TRACE(expected.first);
        const auto page = pageAt(items, offset);
        ASSERT_TRUE(page.has_value());

        EXPECT_EQ(*(*page)["items"], LocalMCPJSON(slice(expected.first, expected.count)));
        EXPECT_EQ(*(*page)["extra"], LocalMCPJSON(true));
        EXPECT_EQ(nextOffset(*page), expected.next);
        offset = expected.next;
    }
}

TEST(LocalMCPPaginationTest, LastPagesEndWithANullToken) {
    const auto eight = numbered(8);

    // The page ends exactly at the eighth item, so it must not offer a token that would lead to an
    // empty page.
    EXPECT_EQ(nextOffset(pageAt(eight, 4).value()), -1);
    // An offset equal to the item count is still valid and gives an empty page. One beyond it, a
    // negative offset and a page size of 0 are refused with the page token error.
    EXPECT_EQ(*pageAt(eight, 8).value()["items"], LocalMCPJSON(LocalMCPJSONArray{}));
    EXPECT_EQ(*pageAt({}, 0).value()["items"], LocalMCPJSON(LocalMCPJSONArray{}));
    EXPECT_EQ(pageAt(eight, 9), std::unexpected(kInvalidPageTokenError));
    EXPECT_EQ(pageAt(eight, -1), std::unexpected(kInvalidPageTokenError));
    EXPECT_EQ(pageAt(eight, 0, 0), std::unexpected(kInvalidPageTokenError));
}

TEST(LocalMCPPaginationTest, ShrinksAPageUntilItFitsTheBudget) {
    const auto items = numbered(10);
    const auto full = pageAt(items, 0).value();
    // Built by hand as the page expected after shrinking. Its token must point to offset 2,
    // because the items cut from the page still have to be delivered next.
    const auto twoItems = LocalMCPJSON(LocalMCPJSONObject{
        {"extra", true},
        {"items", slice(0, 2)},
        {"next_page_token", LocalMCPPagination::token("scope", 2, kSigningKey)}});
    // 1024 bytes are kept for the envelope, so 1025 is the first budget worth trying. The loop
    // stops at the smallest budget that holds two items, which a page with a third item exceeds.
    std::int64_t budget = 1025;
    while (!LocalMCPPagination::responseFits(twoItems, budget)) {
        ++budget;
    }

    const auto shrunk = pageAt(items, 0, 4, budget);

    ASSERT_TRUE(shrunk.has_value());
    EXPECT_EQ(*shrunk, twoItems);
    EXPECT_EQ(nextOffset(*shrunk), 2);
    EXPECT_NE(full, twoItems);
    // This budget leaves no room for content at all, so the call fails instead of returning a page
    // without items.
    EXPECT_EQ(pageAt(items, 0, 4, 1024),
              std::unexpected(LocalMCPToolError::withCode("MCP_RESPONSE_BYTES_EXCEEDED")));
}

TEST(LocalMCPPaginationTest, ResponseFitsKeepsAKilobyteForTheEnvelope) {
    const LocalMCPJSON small = json(R"({"a":"b"})");
    // {"content":[{"text":"{\"a\":\"b\"}","type":"text"}],"isError":false}
    const std::int64_t wrapped = 68;

    // The result is 9 bytes, becomes 13 when its four quotes are escaped, and 15 with the quotes
    // around it. The wrapping adds 53, which makes 68, so a budget of 1092 fits and 1091 does not.
    EXPECT_FALSE(LocalMCPPagination::responseFits(small, 1024));
    EXPECT_FALSE(LocalMCPPagination::responseFits(small, 1024 + wrapped - 1));
    EXPECT_TRUE(LocalMCPPagination::responseFits(small, 1024 + wrapped));
}

TEST(LocalMCPPaginationTest, ResponseFitsCountsTheContentObjectAsWritten) {
    struct Case {
        const char* name;
        LocalMCPJSON result;
    };
    // These results change size when embedded as text: escapes grow, non-ASCII characters take
    // several bytes, and the quotes of nested members are escaped again.
    const Case cases[] = {
        {"empty object", LocalMCPJSONObject{}},
        {"escapes", LocalMCPJSONObject{{"text", "quote \" backslash \\ tab \t bell \x07 / end"}}},
        {"non-ASCII", LocalMCPJSONObject{{"name", "\u00e9\u4e2d\U0001F600"}}},
        {"nested", json(R"({"items":[{"id":"w1","n":[1,2.5,null,true]}],"next":null})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the real content object and takes its length in bytes as the reference. Both fit
        // checks must agree with it to the byte, so a count that is only estimated would fail on
        // one side.
        const auto content = static_cast<std::int64_t>(
            LocalMCPJSON(
                LocalMCPJSONObject{{"content", LocalMCPJSONArray{LocalMCPJSONObject{
                                                   {"type", "text"}, {"text", c.result.data()}}}},
                                   {"isError", false}})
                .data()
                .size());

        EXPECT_TRUE(LocalMCPPagination::responseFits(c.result, 1024 + content));
        EXPECT_FALSE(LocalMCPPagination::responseFits(c.result, 1024 + content - 1));
        EXPECT_TRUE(LocalMCPPagination::responseTextFits(c.result.data(), 1024 + content));
        EXPECT_FALSE(LocalMCPPagination::responseTextFits(c.result.data(), 1024 + content - 1));
    }
}

TEST(LocalMCPPaginationTest, ScopeCoversUserToolAndArgumentsButNotTheirOrderOrToken) {
    // Argument objects are given as text, which lets the cases differ in member order alone.
    const auto scope = [](const char* user, const char* tool, const char* arguments) {
        return LocalMCPPagination::scope(user, tool, *json(arguments).object());
    };
    const std::string base = scope("u", "list_tasks", R"({"workspace_id":"w","today":true})");

    EXPECT_EQ(base.size(), 64U);
    EXPECT_EQ(base.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(base, scope("u", "list_tasks", R"({"today":true,"workspace_id":"w"})"));
    // The page token is left out of the scope. Otherwise the request for the second page would
    // have another scope than the first, and its own token would be refused.
    EXPECT_EQ(base,
              scope("u", "list_tasks", R"({"today":true,"workspace_id":"w","page_token":"x"})"));
    // A different user, tool or argument value must each change the scope, so that a token cannot
    // be carried over to another query.
    EXPECT_NE(base, scope("v", "list_tasks", R"({"workspace_id":"w","today":true})"));
    EXPECT_NE(base, scope("u", "search_tasks", R"({"workspace_id":"w","today":true})"));
    EXPECT_NE(base, scope("u", "list_tasks", R"({"workspace_id":"w","today":false})"));
}

TEST(LocalMCPPaginationTest, RefusesEveryTokenThatIsNotExactlyOneIssuedForTheScope) {
    const std::string token = LocalMCPPagination::token("scope", 4, kSigningKey);
    // Shows that the unchanged token is accepted, so each refusal below comes from the one thing
    // its case changes.
    ASSERT_EQ(LocalMCPPagination::offset(token, "scope", kSigningKey), 4);
    const std::size_t dot = token.find('.');
    // Picks "B" where the digit is already "A", so that the text really changes.
    const auto flipped = [&token](std::size_t index) {
        std::string changed = token;
        changed[index] = changed[index] == 'A' ? 'B' : 'A';
        return changed;
    };
    // The signature's last digit stands before one "=" and carries two spare bits: setting one
    // gives a text that a lenient decoder would read as the same bytes.
    const auto spareBitSet = [&token] {
        constexpr std::string_view kAlphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string changed = token;
        char& last = changed[changed.size() - 2];
        // 32 bytes end in a group of two, whose 16 bits fill three digits of 18 bits. The two
        // spare bits are zero, so flipping the lowest raises the digit by one, for example "A" to
        // "B".
        last = kAlphabet[kAlphabet.find(last) ^ 1];
        return changed;
    };
    struct Case {
        const char* name;
        std::string token;
        std::string scope;
        std::string key;
    };
    // The unsigned payload has a signature of the right length, 32 bytes, so it is the content
    // that fails. The negative offset is properly signed and is refused for its value alone.
    const Case cases[] = {
        {"payload character changed", flipped(1), "scope", kSigningKey},
        {"signature character changed", flipped(dot + 3), "scope", kSigningKey},
        {"spare bit of the signature set", spareBitSet(), "scope", kSigningKey},
        {"no dot", token.substr(0, dot) + token.substr(dot + 1), "scope", kSigningKey},
        {"two dots", token + ".", "scope", kSigningKey},
        {"whitespace", " " + token, "scope", kSigningKey},
        {"other key", token, "scope", "another key"},
        {"other scope", token, "scope2", kSigningKey},
        {"empty", "", "scope", kSigningKey},
        {"unsigned payload",
         base64Of(R"({"offset":1,"scope":"scope"})") + "." + base64Of(std::string(32, '\0')),
         "scope", kSigningKey},
        {"negative offset", LocalMCPPagination::token("scope", -1, kSigningKey), "scope",
         kSigningKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocalMCPPagination::offset(c.token, c.scope, c.key),
                  std::unexpected(kInvalidPageTokenError));
    }
}

// Tokens are checked over the bytes they carry, so any writer's cursor JSON reads, as long as
// its members have the right types and the offset is a whole number in range.
TEST(LocalMCPPaginationTest, ReadsSignedCursorsOfAnyShapeButChecksTheOffset) {
    // Signs any payload with the right key, so that a refusal in this test comes from the payload
    // and not from the signature.
    const auto signedToken = [](const std::string& payload) {
        const auto mac = hmacSha256(kSigningKey, payload);
        return base64Of(payload) + "." + base64Of(std::string(mac.begin(), mac.end()));
    };
    struct Case {
        const char* payload;
        std::optional<std::int64_t> offset;
    };
    // 7.0 counts as the whole number 7. The value 7.5 is not whole, 1e300 does not fit in 64 bits,
    // and -0.5 must not be rounded to 0. The text "7" is not converted, and the scope is compared
    // with its case.
    const Case cases[] = {
        {R"({ "scope" : "scope", "offset" : 7, "other": [] })", 7},
        {R"({"offset":7.0,"scope":"scope"})", 7},
        {R"({"offset":7.5,"scope":"scope"})", std::nullopt},
        {R"({"offset":1e300,"scope":"scope"})", std::nullopt},
        {R"({"offset":-0.5,"scope":"scope"})", std::nullopt},
        {R"({"offset":"7","scope":"scope"})", std::nullopt},
        {R"({"offset":7})", std::nullopt},
        {R"({"offset":7,"scope":"Scope"})", std::nullopt},
        {R"([7,"scope"])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        const auto offset =
            LocalMCPPagination::offset(signedToken(c.payload), "scope", kSigningKey);
        if (c.offset) {
            EXPECT_EQ(offset, *c.offset);
        } else {
            EXPECT_EQ(offset, std::unexpected(kInvalidPageTokenError));
        }
    }
}

// A position token carries its position back as written; offsets and positions never stand in for
// each other.
TEST(LocalMCPPaginationTest, PositionTokensCarryThePositionAndNoOffset) {
    // The null member must survive the round trip, so a position read back cannot lose the
    // difference between null and absent.
    const LocalMCPJSON position = json(R"({"place": ["a", "t1"], "open": null})");
    const std::string token = LocalMCPPagination::positionToken("scope", position, kSigningKey);
    const std::string offsetToken = LocalMCPPagination::token("scope", 3, kSigningKey);

    const auto read = LocalMCPPagination::position(token, "scope", kSigningKey);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, std::optional<LocalMCPJSON>(position));
    // No token is a success without a position, which means the start of the list. Malformed text
    // is an error instead.
    const auto none = LocalMCPPagination::position(std::nullopt, "scope", kSigningKey);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
    struct Case {
        const char* name;
        std::string token;
        std::string scope;
        std::string key;
    };
    // The offset token has the right scope and key, so only its kind of cursor can be the reason
    // for the refusal.
    const Case refused[] = {
        {"an offset token", offsetToken, "scope", kSigningKey},
        {"other scope", token, "scope2", kSigningKey},
        {"other key", token, "scope", "another key"},
        {"malformed", "bogus", "scope", kSigningKey},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocalMCPPagination::position(c.token, c.scope, c.key),
                  std::unexpected(kInvalidPageTokenError));
    }
    // The same rule the other way round: a validly signed position token does not read as an
    // offset.
    EXPECT_EQ(LocalMCPPagination::offset(token, "scope", kSigningKey),
              std::unexpected(kInvalidPageTokenError));
}

}  // namespace
}  // namespace quorla::app_logic
