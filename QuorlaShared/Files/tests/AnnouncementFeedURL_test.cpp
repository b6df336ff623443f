/*
 * Checks how a feed URL is built from an optional base and a language, and how a cache key is
 * derived from that URL. A table drives one call per row, and std::nullopt stands for a refused
 * base. The second test then takes a finished URL as input.
 */
#include "Files/AnnouncementFeedURL.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::files {
namespace {

TEST(AnnouncementFeedURLTest, AppendsTheFeedPathToAnHTTPSBase) {
    struct Case {
        std::optional<std::string> base;
        std::string language;
        std::optional<std::string> url;
    };
    // The feed path goes between the base's own path and its query, and a trailing slash on the
    // base is not doubled. The language is encoded as one path segment: the slashes in "a b/../c%"
    // become %2F, so the dots cannot climb out of the folder. Plain http passes in the two
    // loopback rows but not for a named host.
    const std::vector<Case> cases = {
        {"https://assets.example.com", "ja",
         "https://assets.example.com/announcements/v1/apple/ja.json"},
        {"https://assets.example.com/", "ja",
         "https://assets.example.com/announcements/v1/apple/ja.json"},
        {"https://assets.example.com/base/", "zh-Hans",
         "https://assets.example.com/base/announcements/v1/apple/zh-Hans.json"},
        {"https://assets.example.com:8443/base?v=1", "en",
         "https://assets.example.com:8443/base/announcements/v1/apple/en.json?v=1"},
        {"https://assets.example.com", "a b/../c%",
         "https://assets.example.com/announcements/v1/apple/a%20b%2F..%2Fc%25.json"},
        {"http://127.0.0.1:8080/base", "ja",
         "http://127.0.0.1:8080/base/announcements/v1/apple/ja.json"},
        {"http://[::1]", "en", "http://[::1]/announcements/v1/apple/en.json"},
        {"http://assets.example.com", "ja", std::nullopt},
        {"HTTPS://assets.example.com", "ja", std::nullopt},
        {"ftp://assets.example.com", "ja", std::nullopt},
        {"https:///announcements", "ja", std::nullopt},
        {"https:assets.example.com", "ja", std::nullopt},
        {"https://assets example.com", "ja", std::nullopt},
        {"", "ja", std::nullopt},
        {std::nullopt, "ja", std::nullopt},
    };
    for (const auto& [base, language, url] : cases) {
        SCOPED_TRACE(base.value_or("(none)") + " " + language);

        EXPECT_EQ(announcementFeedURL(base, language), url);
    }
}

TEST(AnnouncementFeedURLTest, KeysTheCacheByTheWholeFeedURL) {
    // The URL enters the key verbatim, so another base or language gets its own cache entry.
    EXPECT_EQ(announcementCacheKey("https://assets.example.com/announcements/v1/apple/ja.json"),
              "announcements.v1.https://assets.example.com/announcements/v1/apple/ja.json");
}

}  // namespace
}  // namespace quorla::files
