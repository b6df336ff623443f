/*
 * Checks the announcement feed parser on JSON texts put together by small helpers. Failure has
 * three reaches: a malformed document is refused as a whole with invalidFeed, an entry that breaks
 * a rule is left out while its neighbours stay, and an unusable image is removed from an entry
 * that is kept. Further tests cover the order of the result, the nesting limit and the timestamp
 * grammar, the last by calling publishedAt directly.
 */
#include "AppLogic/Announcements/AnnouncementFeedParser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Announcements/AnnouncementFeedError.h"

namespace quorla::app_logic {
namespace {

// An entry that passes every rule, with the extra members spliced in before its closing brace.
std::string entry(const std::string& id, const std::string& extra = "",
                  const std::string& publishedAt = "2024-01-01T00:00:00Z") {
    // The arguments are pasted in unescaped, so id and publishedAt must already be valid inside a
    // JSON string, and extra must bring its own leading comma. With extra set to ,"id":"x" the
    // object ends in "body":"B","id":"x"}, which is how the repeated-key cases are made.
    return R"({"id":")" + id + R"(","publishedAt":")" + publishedAt +
           R"(","title":"T","body":"B")" + extra + "}";
}

// Joins ready-made JSON values without checking them, so a case may pass something that is no
// entry at all, such as [].
std::string feedOf(const std::vector<std::string>& entries) {
    std::string text = R"({"announcements":[)";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += (i == 0 ? "" : ",") + entries[i];
    }
    return text + "]}";
}

std::vector<std::string> announcementIds(const AnnouncementFeed& feed) {
    std::vector<std::string> result;
    for (const auto& announcement : feed.announcements) {
        result.push_back(announcement.id);
    }
    return result;
}

// False means either that the text was parsed or that the error was a different value. An
// exception of another type is not caught here and fails the calling test.
bool refuses(std::string_view text) {
    try {
        static_cast<void>(AnnouncementFeedParser::parse(text));
    } catch (AnnouncementFeedError error) {
        return error == AnnouncementFeedError::invalidFeed;
    }
    return false;
}

TEST(AnnouncementFeedParserTest, RefusesDocumentsThatAreNotOneFeedObject) {
    const std::vector<std::string> cases = {
        "",
        "[]",
        R"({"other":[]})",
        R"({"announcements":{}})",
        R"({"announcements":[],"announcements":[]})",
        R"({"announcements":[],"\u0061nnouncements":[]})",
        R"({"announcements":[]} {})",
        R"({"announcements":[],})",
        R"({"announcements":[1,]})",
        R"({"announcements":[})",
        R"({"announcements":[]})"
        "\xff",
        R"({"announcements" [])",
        R"({announcements:[]})",
        R"({"announcements":[], "x": "\q"})",
        R"({"announcements":[], "x": tru})",
        R"({"announcements":[], "x": "unclosed})",
        "\xef\xbb\xbf"
        R"({"announcements":[]})",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(refuses(text));
    }
}

TEST(AnnouncementFeedParserTest, ReadsAnEmptyFeedAndIgnoresUnknownMembers) {
    EXPECT_EQ(AnnouncementFeedParser::parse(R"({"announcements":[]})"), AnnouncementFeed{});
    // A repeated key is tolerated here because it sits in an unknown member outside the
    // announcements array. The same repeat inside an entry costs that entry its place, as the
    // entry cases show.
    EXPECT_EQ(
        AnnouncementFeedParser::parse(" {\"announcements\" : [ ] ,\"v\":{\"a\":1,\"a\":2}}\n"),
        AnnouncementFeed{});
}

TEST(AnnouncementFeedParserTest, ReadsEveryFieldOfAnEntryAsWritten) {
    const auto feed = AnnouncementFeedParser::parse(
        R"({"announcements":[{"id":"a1","publishedAt":"2024-01-01T00:00:00.5Z","title":"",)"
        R"("body":"Hello\nworld","image":{"url":"https://cdn.example/i.png","width":320,)"
        R"("height":180.5},"linkURL":"HTTPS://a/b","extra":[1]}]})");

    // The fraction .5 becomes 500000000 nanoseconds, and the \n in the body arrives as a real line
    // break. An empty title is valid, and the link keeps its capital scheme since nothing is
    // normalised.
    const Announcement expected{
        .id = "a1",
        .publishedAt = {.seconds = 1704067200, .nanoseconds = 500000000},
        .title = "",
        .body = "Hello\nworld",
        .image =
            AnnouncementImage{.url = "https://cdn.example/i.png", .width = 320, .height = 180.5},
        .linkURL = "HTTPS://a/b"};
    EXPECT_EQ(feed, AnnouncementFeed{.announcements = {expected}});
}

// One JSON entry, given as text, and whether the parser keeps it between two valid neighbours.
struct EntryCase {
    std::string name;
    std::string entry;
    bool kept;
};

TEST(AnnouncementFeedParserTest, LeavesOutEntriesThatBreakARuleAndKeepsTheirNeighbours) {
    const std::vector<EntryCase> cases = {
        {"repeated id", entry("x", R"(,"id":"x")"), false},
        {"repeated id written with an escape", entry("x", R"(,"\u0069d":"y")"), false},
        {"image repeating url",
         entry("x", R"(,"image":{"url":"https://a/i","url":"https://a/i","width":1,"height":1})"),
         false},
        {"repeat deep inside an unknown member", entry("x", R"(,"m":[{"k":[{"a":1,"a":1}]}])"),
         false},
        {"numeric id", R"({"id":5,"publishedAt":"2024-01-01T00:00:00Z","title":"T","body":"B"})",
         false},
        {"empty id", entry(""), false},
        {"id of spaces", entry("  "), true},
        {"not an object", "[]", false},
        {"missing body", R"({"id":"x","publishedAt":"2024-01-01T00:00:00Z","title":"T"})", false},
        {"numeric title", R"({"id":"x","publishedAt":"2024-01-01T00:00:00Z","title":1,"body":""})",
         false},
        {"refused timestamp", entry("x", "", "2024-01-01 00:00:00Z"), false},
        {"null link", entry("x", R"(,"linkURL":null)"), false},
        {"http link", entry("x", R"(,"linkURL":"http://a")"), false},
        {"numeric link", entry("x", R"(,"linkURL":1)"), false},
        {"capital https link", entry("x", R"(,"linkURL":"HTTPS://a/b")"), true},
        {"image width 0", entry("x", R"(,"image":{"url":"https://a/i","width":0,"height":1})"),
         true},
    };
    for (const auto& [name, tested, kept] : cases) {
        SCOPED_TRACE(name);
        // The tested entry stands between two valid ones, so a failure that reached past it would
        // show. A kept case must use the default publishedAt: all three times are then equal and
        // feed order holds, while another time would move the entry out of the middle.
        const auto feed =
            AnnouncementFeedParser::parse(feedOf({entry("before"), tested, entry("after")}));
        // The case holds no id of its own, so the expected one is read by parsing the tested entry
        // alone.
        const std::vector<std::string> expected =
            kept ? std::vector<std::string>{"before",
                                            announcementIds(
                                                AnnouncementFeedParser::parse(feedOf({tested})))[0],
                                            "after"}
                 : std::vector<std::string>{"before", "after"};
        EXPECT_EQ(announcementIds(feed), expected);
    }
}

// These images are wrong in value, type or scheme, or lack a member, and the entry survives them.
// An image that repeats a key is different: it breaks the rule on repeated keys and takes the
// entry with it, as the entry cases show. A null image is forgiven here, whereas a null linkURL is
// not.
TEST(AnnouncementFeedParserTest, AnUnusableImageOnlyDropsTheImage) {
    const std::vector<std::string> images = {
        R"("image":{"url":"https://a/i","width":0,"height":1})",
        R"("image":{"url":"https://a/i","width":1,"height":-2})",
        R"("image":{"url":"https://a/i","width":"1","height":1})",
        R"("image":{"url":"http://a/i","width":1,"height":1})",
        R"("image":{"width":1,"height":1})",
        R"("image":null)",
        R"("image":"https://a/i")",
    };
    for (const auto& image : images) {
        SCOPED_TRACE(image);
        const auto feed = AnnouncementFeedParser::parse(feedOf({entry("x", "," + image)}));
        // Stops the test if the entry itself was dropped, since the next line indexes the first
        // announcement.
        ASSERT_EQ(feed.announcements.size(), 1u);
        EXPECT_EQ(feed.announcements[0].image, std::nullopt);
    }
}

TEST(AnnouncementFeedParserTest, OrdersLatestFirstAndKeepsFeedOrderForEqualTimes) {
    // The time 09:00 at +09:00 is 00:00Z, so same-2 is the same instant as same-1 and must stay
    // behind it, as in the feed. The entry named newest is later by a single nanosecond, so the
    // sort has to compare nanoseconds too.
    const auto feed = AnnouncementFeedParser::parse(feedOf({
        entry("old", "", "2024-01-01T00:00:00Z"),
        entry("same-1", "", "2024-01-02T00:00:00Z"),
        entry("newest", "", "2024-01-02T00:00:00.000000001Z"),
        entry("same-2", "", "2024-01-02T09:00:00+09:00"),
    }));

    EXPECT_EQ(announcementIds(feed),
              (std::vector<std::string>{"newest", "same-1", "same-2", "old"}));
}

TEST(AnnouncementFeedParserTest, RefusesNestingDeeperThanTheWalkAllows) {
    // The enclosing object is a level as well: 511 arrays make a depth of 512, which is accepted,
    // and 512 arrays make 513, which is refused. The text of 100000 levels must end in the same
    // ordinary refusal.
    const auto nested = [](int levels) {
        return R"({"announcements":[],"x":)" + std::string(levels, '[') + std::string(levels, ']') +
               "}";
    };

    EXPECT_EQ(AnnouncementFeedParser::parse(nested(511)), AnnouncementFeed{});
    EXPECT_TRUE(refuses(nested(512)));
    EXPECT_TRUE(refuses(nested(100000)));
}

// A timestamp and the instant it stands for, or none when the text is refused.
struct TimestampCase {
    std::string text;
    std::optional<domain::Instant> instant;
};

TEST(AnnouncementFeedParserTest, PublishedAtFollowsTheTimestampRule) {
    // The offset is subtracted to reach UTC: 23:30 at -00:30 is midnight, so 2023-12-31 becomes
    // 1704067200. Times before 1970 are negative. The year 2000 has a 29 February and 1900 has
    // not, because a century is a leap year only when 400 divides it. A fraction may have nine
    // digits but not ten, second 60 is refused, T and Z must be capitals, and digits must be
    // ASCII.
    const std::vector<TimestampCase> cases = {
        {"2024-02-29T12:00:00Z", domain::Instant{.seconds = 1709208000}},
        {"2024-01-01T09:00:00+09:00", domain::Instant{.seconds = 1704067200}},
        {"2023-12-31T23:30:00-00:30", domain::Instant{.seconds = 1704067200}},
        {"2024-01-01T00:00:00.5Z",
         domain::Instant{.seconds = 1704067200, .nanoseconds = 500000000}},
        {"2024-01-01T00:00:00.123456789Z",
         domain::Instant{.seconds = 1704067200, .nanoseconds = 123456789}},
        {"1969-12-31T23:59:59Z", domain::Instant{.seconds = -1}},
        {"0000-02-29T00:00:00Z", domain::Instant{.seconds = -62162121600}},
        {"9999-12-31T23:59:59Z", domain::Instant{.seconds = 253402300799}},
        {"2000-02-29T00:00:00Z", domain::Instant{.seconds = 951782400}},
        {"1900-02-29T00:00:00Z", std::nullopt},
        {"2023-02-29T12:00:00Z", std::nullopt},
        {"2024-01-01T23:59:60Z", std::nullopt},
        {"2024-01-01T24:00:00Z", std::nullopt},
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-04-31T00:00:00Z", std::nullopt},
        {"2024-01-00T00:00:00Z", std::nullopt},
        {"2024-01-01T00:00:00z", std::nullopt},
        {"2024-01-01t00:00:00Z", std::nullopt},
        {"2024-01-01T00:00:00.1234567890Z", std::nullopt},
        {"2024-01-01T00:00:00.Z", std::nullopt},
        {"2024-01-01T00:00:00Z\n", std::nullopt},
        {"2024-01-01T00:00:00", std::nullopt},
        {"2024-01-01T00:00:00+24:00", std::nullopt},
        {"2024-01-01T00:00:00+09:60", std::nullopt},
        {"2024-01-01T00:00:00+0900", std::nullopt},
        {"\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4-01-01T00:00:00Z", std::nullopt},
        {"+2024-01-01T00:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, instant] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AnnouncementFeedParser::publishedAt(text), instant);
    }
}

}  // namespace
}  // namespace quorla::app_logic
