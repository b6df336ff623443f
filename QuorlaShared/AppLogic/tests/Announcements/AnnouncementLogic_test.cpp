/*
 * Checks the decisions on when to fetch announcements, whether one is unread and whether its
 * balloon should appear. The current time and all stored state are passed in as arguments, so each
 * table row fully determines its answer and no clock is read. The unread rows ask both questions
 * of the same state, which shows that a balloon needs an unread announcement.
 */
#include "AppLogic/Announcements/AnnouncementLogic.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

using std::chrono::seconds;
using RefreshReason = AnnouncementRefreshReason;

// A fixed present moment; the fetch cases place their last fetch relative to it.
const std::chrono::system_clock::time_point kAnnouncementNow{seconds(1'700'000'000)};

struct FetchCase {
    std::string name;
    std::optional<std::chrono::system_clock::time_point> lastFetchedAt;
    RefreshReason reason;
    bool fetches;
};

TEST(AnnouncementLogicTest, ShouldFetchOnItsReasonsAndAfterTheRefreshInterval) {
    // The interval is 1800 seconds and its end counts: 1799 seconds after is too early, 1800 is
    // enough. Timer and foreground wait for it, while opening the screen or changing the language
    // fetches regardless. A last fetch in the future gives a negative age, which is below the
    // interval, so foreground does not fetch.
    const std::vector<FetchCase> cases = {
        {"timer, never fetched", std::nullopt, RefreshReason::timer, true},
        {"timer, 1799 s after", kAnnouncementNow - seconds(1799), RefreshReason::timer, false},
        {"timer, 1800 s after", kAnnouncementNow - seconds(1800), RefreshReason::timer, true},
        {"foreground, 1799 s after", kAnnouncementNow - seconds(1799), RefreshReason::foreground,
         false},
        {"foreground, 1 day after", kAnnouncementNow - seconds(86400), RefreshReason::foreground,
         true},
        {"foreground, last fetch in the future", kAnnouncementNow + seconds(3600),
         RefreshReason::foreground, false},
        {"timer, just fetched", kAnnouncementNow, RefreshReason::timer, false},
        {"screen opened, 1 s after", kAnnouncementNow - seconds(1), RefreshReason::screenOpened,
         true},
        {"language changed, in the future", kAnnouncementNow + seconds(1),
         RefreshReason::languageChanged, true},
    };
    for (const auto& [name, lastFetchedAt, reason, fetches] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AnnouncementLogic::shouldFetch(lastFetchedAt, kAnnouncementNow, reason), fetches);
    }
}

// The id is fixed because the balloon cases compare it with shownID: "latest" means already shown,
// "older" means another one was.
Announcement announcementAt(domain::Instant instant) {
    return Announcement{.id = "latest", .publishedAt = instant, .title = "", .body = ""};
}

struct UnreadCase {
    std::string name;
    std::optional<Announcement> latest;
    std::optional<domain::Instant> confirmedAt;
    std::optional<std::string> shownID;
    bool unread;
    bool balloon;
};

TEST(AnnouncementLogicTest, UnreadAndBalloonDecisions) {
    // The nonzero nanoseconds let the table test both parts of an instant. A confirmation at 99 s
    // and 999999999 ns is earlier than 100 s and 5 ns although its nanoseconds are larger, so
    // seconds must be compared first.
    const domain::Instant at{.seconds = 100, .nanoseconds = 5};
    const std::vector<UnreadCase> cases = {
        {"no announcement", std::nullopt, std::nullopt, std::nullopt, false, false},
        {"never confirmed", announcementAt(at), std::nullopt, std::nullopt, true, true},
        {"confirmed at the same time", announcementAt(at), at, std::nullopt, false, false},
        {"confirmed a nanosecond earlier", announcementAt(at),
         domain::Instant{.seconds = 100, .nanoseconds = 4}, std::nullopt, true, true},
        {"confirmed a second earlier, more nanoseconds", announcementAt(at),
         domain::Instant{.seconds = 99, .nanoseconds = 999999999}, std::nullopt, true, true},
        {"confirmed later", announcementAt(at), domain::Instant{.seconds = 101}, std::nullopt,
         false, false},
        {"balloon already shown", announcementAt(at), std::nullopt, "latest", true, false},
        {"balloon shown for another", announcementAt(at), std::nullopt, "older", true, true},
    };
    for (const auto& [name, latest, confirmedAt, shownID, unread, balloon] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AnnouncementLogic::hasUnread(latest, confirmedAt), unread);
        EXPECT_EQ(AnnouncementLogic::shouldShowBalloon(latest, confirmedAt, shownID), balloon);
    }
}

}  // namespace
}  // namespace quorla::app_logic
