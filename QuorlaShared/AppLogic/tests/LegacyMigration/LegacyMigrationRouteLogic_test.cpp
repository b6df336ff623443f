/*
 * Checks how a link becomes migration input in two steps: the link is recognised, by origin and
 * path for web links or by scheme and name for custom ones, and then its fragment is parsed into
 * grant, migration id and expiry. Recognition and resolution are mostly asserted side by side on
 * the same link. That keeps a link of the wrong form apart from a recognised link whose fragment
 * is unusable. The dot segment removal that web paths depend on has a table of its own.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationRouteLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/testing/LegacyMigration/LegacyMigrationInputPrinting.h"

namespace quorla::app_logic {
namespace {

namespace MigrationLinks = LegacyMigrationRouteLogic;

// Parsing this fragment must give exactly kInput below. The link tables append the one and expect
// the other for a recognised link, so the two have to change together.
constexpr std::string_view kFragment = "#grant=g&migrationId=m&expiresAt=1";
const LegacyMigrationInput kInput{.expiresAtUnixSeconds = 1, .grant = "g", .migrationId = "m"};

// Parentheses pick the count-and-character constructor; with braces the two arguments would be
// taken as a list of characters.
std::string repeated(char c, std::size_t count) {
    return std::string(count, c);
}

// An absent fragment differs from an empty one, and an absent input means the fragment was refused
// as a whole, since no partly filled input is ever expected.
struct FragmentCase {
    std::string name;
    std::optional<std::string> fragment;
    std::optional<LegacyMigrationInput> input;
};

// The three helpers vary one value and keep the other two valid, so a refused row can be put down
// to that value alone.
TEST(LegacyMigrationRouteLogicTest, ResolveFragmentReadsTheThreeKeysAllOrNothing) {
    const auto withGrant = [](const std::string& grant) {
        return "#grant=" + grant + "&migrationId=m&expiresAt=1";
    };
    const auto withMigrationId = [](const std::string& migrationId) {
        return "#grant=g&migrationId=" + migrationId + "&expiresAt=1";
    };
    const auto withExpiry = [](const std::string& expiry) {
        return "#grant=g&migrationId=m&expiresAt=" + expiry;
    };
    // In the row with unknown keys, "x", "=y" and "Grant=zz" are skipped because keys match by
    // exact case, and the rest gives 42, "m.1:2" and "g_-A9". A known key must occur once, with
    // one "=" and a value. Grant and id take up to 256 characters, and the id alone may hold "."
    // and ":". The expiry takes up to ten digits and must be above zero: 0000000001 is 1, yet
    // 00000000001 is refused for its length. Nothing is percent-decoded, and 9999999999 needs more
    // than 32 bits.
    const std::vector<FragmentCase> cases = {
        {"no fragment", std::nullopt, std::nullopt},
        {"without #", "grant=g&migrationId=m&expiresAt=1", std::nullopt},
        {"# alone", "#", std::nullopt},
        {"empty parts skipped", "#grant=g&&migrationId=m&expiresAt=1&", kInput},
        {"any order, unknown keys ignored",
         "#x&=y&expiresAt=42&Grant=zz&migrationId=m.1:2&grant=g_-A9",
         LegacyMigrationInput{
             .expiresAtUnixSeconds = 42, .grant = "g_-A9", .migrationId = "m.1:2"}},
        {"keys in upper case", "#GRANT=g&MIGRATIONID=m&EXPIRESAT=1", std::nullopt},
        {"a key missing", "#grant=g&migrationId=m", std::nullopt},
        {"a key twice with the same value", "#grant=g&grant=g&migrationId=m&expiresAt=1",
         std::nullopt},
        {"a known key without =", "#grant&grant=g&migrationId=m&expiresAt=1", std::nullopt},
        {"an empty value", withGrant(""), std::nullopt},
        {"a second = in a value", withGrant("a=b"), std::nullopt},
        {"grant of 256", withGrant(repeated('a', 256)),
         LegacyMigrationInput{
             .expiresAtUnixSeconds = 1, .grant = repeated('a', 256), .migrationId = "m"}},
        {"grant of 257", withGrant(repeated('a', 257)), std::nullopt},
        {"grant with .", withGrant("a.b"), std::nullopt},
        {"grant with :", withGrant("a:b"), std::nullopt},
        {"grant with a non-ASCII letter", withGrant("\u00e9"), std::nullopt},
        {"grant percent-encoded", withGrant("g%5F"), std::nullopt},
        {"migration id with . and :", withMigrationId("a.b:c"),
         LegacyMigrationInput{.expiresAtUnixSeconds = 1, .grant = "g", .migrationId = "a.b:c"}},
        {"migration id of 256", withMigrationId(repeated('m', 256)),
         LegacyMigrationInput{
             .expiresAtUnixSeconds = 1, .grant = "g", .migrationId = repeated('m', 256)}},
        {"migration id of 257", withMigrationId(repeated('m', 257)), std::nullopt},
        {"migration id with /", withMigrationId("a/b"), std::nullopt},
        {"expiry of 10 digits", withExpiry("9999999999"),
         LegacyMigrationInput{
             .expiresAtUnixSeconds = 9999999999, .grant = "g", .migrationId = "m"}},
        {"expiry with leading zeros", withExpiry("0000000001"), kInput},
        {"expiry of 11 digits", withExpiry("00000000001"), std::nullopt},
        {"expiry 0", withExpiry("0"), std::nullopt},
        {"expiry of zeros", withExpiry("0000000000"), std::nullopt},
        {"expiry signed", withExpiry("-1"), std::nullopt},
        {"expiry with a plus", withExpiry("+1"), std::nullopt},
        {"expiry with a decimal point", withExpiry("1.5"), std::nullopt},
        {"expiry percent-encoded", withExpiry("%31"), std::nullopt},
    };
    for (const auto& [name, fragment, input] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MigrationLinks::resolveFragment(fragment), input);
    }
}

// The one flag drives both assertions: true stands for a recognised link that also resolves to
// kInput, false for a link refused by both functions.
struct LinkCase {
    std::string name;
    std::string link;
    bool recognised;
};

// The link is tidied the way browsers read web addresses: outer spaces, tabs and line breaks go,
// backslashes count as slashes, and scheme and host ignore case. The path is then compared
// exactly, so its letter case, a percent-encoded hyphen or a trailing slash still decides.
TEST(LegacyMigrationRouteLogicTest, UniversalLinksAreCleanedUpThenMatchedOnOriginAndPath) {
    const std::string origin = "https://example.com";
    // A string literal cannot be joined to a string_view with +, so the fragment is copied into a
    // std::string first.
    const std::string fragment(kFragment);
    // Dot segments are resolved before the path is compared: "/x/../legacy-migration" matches, but
    // "/legacy-migration/." becomes "/legacy-migration/" and its last slash makes it fail. Port
    // 65979 is 65536 + 443, so a parser that let the number wrap at 16 bits would take it for 443.
    // An empty user, port or query counts as absent, while one with content is refused.
    const std::vector<LinkCase> cases = {
        {"plain", "https://example.com/legacy-migration" + fragment, true},
        {"upper-case scheme, one slash", "HTTPS:/example.com/legacy-migration" + fragment, true},
        {"spaces, backslashes, host in another case",
         " https:\\\\EXAMPLE.com/legacy-migration" + fragment + " ", true},
        {"tab and line breaks inside", "\thttps://exam\nple.com/legacy-\r\nmigration" + fragment,
         true},
        {"a segment and .. before the path", "https://example.com/x/../legacy-migration" + fragment,
         true},
        {"%2e segments in both letter cases",
         "https://example.com/%2E/x/%2e%2E/legacy-migration" + fragment, true},
        {"port 443 against an origin without port",
         "https://example.com:443/legacy-migration" + fragment, true},
        {"empty user, port and query", "https://@example.com:/legacy-migration?" + fragment, true},
        {"a user name", "https://user@example.com/legacy-migration" + fragment, false},
        {"a password", "https://:pw@example.com/legacy-migration" + fragment, false},
        {"a query", "https://example.com/legacy-migration?a=1" + fragment, false},
        {"a trailing /", "https://example.com/legacy-migration/" + fragment, false},
        {"a trailing dot segment", "https://example.com/legacy-migration/." + fragment, false},
        {"a doubled / in front", "https://example.com//legacy-migration" + fragment, false},
        {"the path in another case", "https://example.com/Legacy-Migration" + fragment, false},
        {"the path percent-encoded", "https://example.com/legacy%2Dmigration" + fragment, false},
        {"http", "http://example.com/legacy-migration" + fragment, false},
        {"another host", "https://www.example.com/legacy-migration" + fragment, false},
        {"another port", "https://example.com:8443/legacy-migration" + fragment, false},
        {"a port out of range", "https://example.com:65979/legacy-migration" + fragment, false},
        {"no scheme", "example.com/legacy-migration" + fragment, false},
        {"the custom scheme", "quorla://legacy-migration" + fragment, false},
    };
    for (const auto& [name, link, recognised] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MigrationLinks::isUniversalLink(link, origin), recognised);
        // Wrapping kInput in an optional gives both branches of the conditional a common type.
        EXPECT_EQ(MigrationLinks::resolveURL(link, origin),
                  recognised ? std::optional(kInput) : std::nullopt);
    }
}

// The default applies to a missing port on either side and is no wildcard: a link without a port
// is 443 and therefore fails against an origin on 8443, just as an explicit 443 does.
TEST(LegacyMigrationRouteLogicTest, UniversalLinkPortsCountAs443WhenMissing) {
    const std::string path = "/legacy-migration" + std::string(kFragment);

    EXPECT_TRUE(
        MigrationLinks::isUniversalLink("https://example.com:443" + path, "https://example.com"));
    EXPECT_TRUE(MigrationLinks::isUniversalLink("https://example.com:8443" + path,
                                                "https://example.com:8443"));
    EXPECT_FALSE(
        MigrationLinks::isUniversalLink("https://example.com" + path, "https://example.com:8443"));
    EXPECT_FALSE(MigrationLinks::isUniversalLink("https://example.com:443" + path,
                                                 "https://example.com:8443"));
}

TEST(LegacyMigrationRouteLogicTest, ALoopbackHttpOriginTakesHttpLinksOnly) {
    const std::string path = "/legacy-migration" + std::string(kFragment);
    const std::string origin = "http://127.0.0.1:9003";

    EXPECT_EQ(MigrationLinks::resolveURL("http://127.0.0.1:9003" + path, origin), kInput);
    EXPECT_TRUE(MigrationLinks::isUniversalLink("HTTP://127.0.0.1:9003" + path, origin));
    EXPECT_FALSE(MigrationLinks::isUniversalLink("https://127.0.0.1:9003" + path, origin));
    EXPECT_FALSE(
        MigrationLinks::isUniversalLink("http://127.0.0.1:9003" + path, "https://127.0.0.1:9003"));
    EXPECT_TRUE(MigrationLinks::isUniversalLink("http://localhost:80" + path, "http://localhost"));
    EXPECT_FALSE(
        MigrationLinks::isUniversalLink("http://localhost:443" + path, "http://localhost"));
    EXPECT_FALSE(
        MigrationLinks::isUniversalLink("http://example.com" + path, "http://example.com"));
}

// Unlike the link, the origin is not tidied up. A capital letter, a trailing slash or a
// written-out 443 disables it, although those spellings name the same origin as the link. An
// absent origin recognises nothing.
TEST(LegacyMigrationRouteLogicTest, UniversalLinksNeedAnOriginWrittenInCanonicalForm) {
    const std::string link = "https://example.com/legacy-migration" + std::string(kFragment);

    for (const auto& origin :
         {std::optional<std::string>(), std::optional<std::string>("https://Example.com"),
          std::optional<std::string>("https://example.com/"),
          std::optional<std::string>("https://example.com:443"),
          std::optional<std::string>("http://example.com")}) {
        SCOPED_TRACE(origin.value_or("absent"));
        EXPECT_FALSE(MigrationLinks::isUniversalLink(link, origin));
        EXPECT_EQ(MigrationLinks::resolveURL(link, origin), std::nullopt);
    }
}

// Recognition ignores the fragment, so a caller can tell a migration link with missing or
// incomplete data from a link meant for something else. The last pair shows the same split for
// custom schemes, with a fragment that is just "#".
TEST(LegacyMigrationRouteLogicTest, ARecognisedLinkWithoutUsableFragmentGivesNoInput) {
    const std::string origin = "https://example.com";

    EXPECT_TRUE(MigrationLinks::isUniversalLink("https://example.com/legacy-migration", origin));
    EXPECT_EQ(MigrationLinks::resolveURL("https://example.com/legacy-migration", origin),
              std::nullopt);
    EXPECT_TRUE(
        MigrationLinks::isUniversalLink("https://example.com/legacy-migration#grant=g", origin));
    EXPECT_EQ(MigrationLinks::resolveURL("https://example.com/legacy-migration#grant=g", origin),
              std::nullopt);
    EXPECT_TRUE(MigrationLinks::isSchemeLink("quorla://legacy-migration", "quorla"));
    EXPECT_EQ(MigrationLinks::resolveDevelopmentURL("quorla://legacy-migration#"), std::nullopt);
}

// The scheme is the argument handed to the functions, not a part cut from the link; the two are
// compared without regard to letter case.
struct SchemeLinkCase {
    std::string name;
    std::string link;
    std::string scheme;
    bool recognised;
};

// No tidying happens here, so a leading space or a capital in the host is enough to refuse a link
// that the web rules would accept.
TEST(LegacyMigrationRouteLogicTest, SchemeLinksAreReadAsTheyStand) {
    const std::string fragment(kFragment);
    const std::string bundle = "app.quorla.Quorla";
    // The name may stand as the host or as the path after an empty or missing host, but not as
    // both. A path is percent-decoded before the comparison, so "legacy%2Dmigration" matches here
    // although web links refuse it. An empty query is tolerated, but an empty user is not, again
    // unlike web links. An empty scheme argument matches nothing.
    const std::vector<SchemeLinkCase> cases = {
        {"host", "quorla://legacy-migration" + fragment, "quorla", true},
        {"path", "quorla:/legacy-migration" + fragment, "quorla", true},
        {"path after an empty host", "quorla:///legacy-migration" + fragment, "quorla", true},
        {"path percent-encoded", "quorla:/legacy%2Dmigration" + fragment, "quorla", true},
        {"scheme in another case", "QUORLA://legacy-migration" + fragment, "Quorla", true},
        {"the application's identifier", "APP.quorla.quorla://legacy-migration" + fragment, bundle,
         true},
        {"an empty query", "quorla://legacy-migration?" + fragment, "quorla", true},
        {"a path after the host", "quorla://legacy-migration/x" + fragment, "quorla", false},
        {"host and path", "quorla://legacy-migration/legacy-migration" + fragment, "quorla", false},
        {"another host", "quorla://other/legacy-migration" + fragment, "quorla", false},
        {"the host in another case", "quorla://Legacy-Migration" + fragment, "quorla", false},
        {"the path without /", "quorla:legacy-migration" + fragment, "quorla", false},
        {"a leading space", " quorla://legacy-migration" + fragment, "quorla", false},
        {"a query", "quorla://legacy-migration?a=1" + fragment, "quorla", false},
        {"a user", "quorla://u@legacy-migration" + fragment, "quorla", false},
        {"an empty user", "quorla://@legacy-migration" + fragment, "quorla", false},
        {"a port", "quorla://legacy-migration:1" + fragment, "quorla", false},
        {"another scheme", "other://legacy-migration" + fragment, "quorla", false},
        {"an empty scheme argument", "quorla://legacy-migration" + fragment, "", false},
    };
    for (const auto& [name, link, scheme, recognised] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MigrationLinks::isSchemeLink(link, scheme), recognised);
        EXPECT_EQ(MigrationLinks::resolveSchemeURL(link, scheme),
                  recognised ? std::optional(kInput) : std::nullopt);
    }
}

// This entry point takes no scheme argument. It accepts both the host and the path form and
// ignores the scheme's case, but refuses the application's identifier, which resolveSchemeURL
// takes when given it.
TEST(LegacyMigrationRouteLogicTest, DevelopmentLinksUseTheQuorlaScheme) {
    const std::string fragment(kFragment);

    EXPECT_EQ(MigrationLinks::resolveDevelopmentURL("quorla://legacy-migration" + fragment),
              kInput);
    EXPECT_EQ(MigrationLinks::resolveDevelopmentURL("Quorla:/legacy-migration" + fragment), kInput);
    EXPECT_EQ(
        MigrationLinks::resolveDevelopmentURL("app.quorla.Quorla://legacy-migration" + fragment),
        std::nullopt);
}

struct DotSegmentCase {
    std::string path;
    std::string result;
};

// A dot segment may be written with %2e in either case, but no other escape is decoded: "%41"
// stays as it is and "..." is an ordinary name.
TEST(LegacyMigrationRouteLogicTest, RemovingDotSegmentsKeepsEveryOtherSegmentAsWritten) {
    // In "/a//../b" the ".." removes the empty segment between the two slashes, not "a", which
    // leaves "/a/b". A dot segment at the end leaves its slash behind, so "/a/b/.." becomes "/a/".
    // A ".." with nothing before it is dropped, and an empty path becomes "/".
    const std::vector<DotSegmentCase> cases = {
        {"", "/"},
        {"/", "/"},
        {"/a/b", "/a/b"},
        {"/a/./b", "/a/b"},
        {"/a/../b", "/b"},
        {"/../b", "/b"},
        {"/a/b/..", "/a/"},
        {"/a/.", "/a/"},
        {"/a/%2E%2e/b", "/b"},
        {"/a/%2e/b", "/a/b"},
        {"/a/.../b", "/a/.../b"},
        {"//a", "//a"},
        {"/a//../b", "/a/b"},
        {"/A/%41", "/A/%41"},
    };
    for (const auto& [path, result] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(MigrationLinks::removingDotSegments(path), result);
    }
}

}  // namespace
}  // namespace quorla::app_logic
