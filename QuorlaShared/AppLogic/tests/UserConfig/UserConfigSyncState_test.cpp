/*
 * Exercises the state that holds one user's configuration while a local edit waits for the server.
 * Snapshots enter through receive, edits through change and server answers through confirm;
 * effectiveConfig then gives the pending configuration if there is one, else the synchronised one,
 * else a default built on the cached display. The order of calls matters: a snapshot that arrives
 * between change and confirm is stored but stays hidden until the change is settled. The
 * configurations are told apart by palette, so an expected value shows which call it came from.
 */
#include "AppLogic/UserConfig/UserConfigSyncState.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirestoreContract/testing/UserConfigSamples.h"

namespace quorla::app_logic {
namespace {

using firestore::UserConfig;
using firestore::UserConfigAccent;
using firestore::UserDisplayConfig;
using Paths = std::vector<std::string>;

const domain::UserId kSyncUser{"user-1"};
// Differs from the palettes that the tests pass to configWith, so finding "warm" in a result means
// that neither a snapshot nor a change has replaced the initial display.
const UserDisplayConfig kCachedDisplay{.surfacePalette = "warm",
                                       .accent = UserConfigAccent::preset("teal")};

// A valid configuration of `user` told apart by its palette.
UserConfig configWith(std::string palette, domain::UserId user = kSyncUser) {
    // Everything but the user and the palette comes from the shared sample, so two results with
    // equal arguments compare equal and a refused one is refused for its user or its palette.
    UserConfig config = firestore::testing::fullUserConfig();
    config.userId = std::move(user);
    config.display.surfacePalette = std::move(palette);
    return config;
}

domain::Instant updateTime(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return {.seconds = seconds, .nanoseconds = nanoseconds};
}

// Baseline with neither a pending change nor a synchronised value. Tests also compare against it
// to prove that a call left no trace.
UserConfigSyncState freshState() {
    return UserConfigSyncState(kSyncUser, kCachedDisplay, std::nullopt);
}

// What effectiveConfig must give when nothing is pending or synchronised: fixed defaults for the
// user, with the display taken from the cache instead of a default display.
UserConfig defaultConfig() {
    return UserConfig{
        .userId = kSyncUser,
        .version = 1,
        .completedTaskVisibility = domain::CompletedTaskVisibility::day3,
        .display = kCachedDisplay,
        .workspaceDisplay = {},
    };
}

TEST(UserConfigSyncStateTest, StartsWithNothingSynchronisedAndOnlyTheUsersPendingChange) {
    const PendingUserConfig own("a1", configWith("sage"), {"display.surfacePalette"});
    // Same id, palette and path as the own change; just the user differs. The constructor must
    // drop it entirely, which the comparison with freshState checks.
    const PendingUserConfig foreign("a1", configWith("sage", domain::UserId{"user-2"}),
                                    {"display.surfacePalette"});

    const UserConfigSyncState withOwn(kSyncUser, kCachedDisplay, own);
    const UserConfigSyncState withForeign(kSyncUser, kCachedDisplay, foreign);

    EXPECT_EQ(withOwn.pending(), own);
    // The pending configuration is shown at once, although nothing has been synchronised yet.
    EXPECT_EQ(withOwn.effectiveConfig(), own.config);
    EXPECT_EQ(withForeign, freshState());
    EXPECT_EQ(withForeign.pending(), std::nullopt);
    EXPECT_EQ(withForeign.synchronized(), std::nullopt);
    EXPECT_EQ(withForeign.synchronizedUpdatedAt(), std::nullopt);
    EXPECT_FALSE(withForeign.receivedWhilePending());
    EXPECT_EQ(withForeign.effectiveConfig(), defaultConfig());
}

// A snapshot is refused if it belongs to another user or if both times are known and its own is
// earlier. An equal time is accepted, and a time missing on either side counts as not older.
TEST(UserConfigSyncStateTest, ReceiveTakesSnapshotsThatAreNotOlder) {
    struct Case {
        std::string name;
        std::optional<domain::Instant> storedTime;
        std::optional<UserConfig> snapshot;
        std::optional<domain::Instant> time;
        bool taken;
    };
    // Seconds decide before nanoseconds: 9 s and 999999999 ns is older than 10 s and 0 ns,
    // although its nanoseconds are larger. With equal seconds, 4 ns is older than 5 ns.
    const std::vector<Case> cases = {
        {.name = "later",
         .storedTime = updateTime(10),
         .snapshot = configWith("sage"),
         .time = updateTime(10, 1),
         .taken = true},
        {.name = "same time",
         .storedTime = updateTime(10, 5),
         .snapshot = configWith("sage"),
         .time = updateTime(10, 5),
         .taken = true},
        {.name = "earlier nanoseconds",
         .storedTime = updateTime(10, 5),
         .snapshot = configWith("sage"),
         .time = updateTime(10, 4),
         .taken = false},
        {.name = "earlier seconds",
         .storedTime = updateTime(10),
         .snapshot = configWith("sage"),
         .time = updateTime(9, 999999999),
         .taken = false},
        {.name = "without a time",
         .storedTime = updateTime(10),
         .snapshot = configWith("sage"),
         .time = std::nullopt,
         .taken = true},
        {.name = "stored without a time",
         .storedTime = std::nullopt,
         .snapshot = configWith("sage"),
         .time = updateTime(1),
         .taken = true},
        {.name = "another user",
         .storedTime = updateTime(10),
         .snapshot = configWith("sage", domain::UserId{"user-2"}),
         .time = updateTime(11),
         .taken = false},
        {.name = "document gone",
         .storedTime = updateTime(10),
         .snapshot = std::nullopt,
         .time = updateTime(11),
         .taken = true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        UserConfigSyncState state = freshState();
        // Puts "cool" in place as the stored value, with or without a time, so the second receive
        // has something to be compared with.
        ASSERT_TRUE(state.receive(configWith("cool"), each.storedTime));
        const UserConfigSyncState before = state;

        const bool changed = state.receive(each.snapshot, each.time);

        EXPECT_EQ(changed, each.taken);
        if (!each.taken) {
            // Compares the whole state, so a refused snapshot may not move the stored time or the
            // cached display either.
            EXPECT_EQ(state, before);
        } else if (each.snapshot) {
            EXPECT_EQ(state.synchronized(), each.snapshot);
            EXPECT_EQ(state.synchronizedUpdatedAt(), each.time);
            EXPECT_EQ(state.cachedDisplay(), each.snapshot->display);
            EXPECT_EQ(state.effectiveConfig(), *each.snapshot);
        } else {
            EXPECT_EQ(state.synchronized(), std::nullopt);
            // The passed time of 11 s is not kept: without a configuration there is no update time
            // to hold on to.
            EXPECT_EQ(state.synchronizedUpdatedAt(), std::nullopt);
            // The display of the last configuration stays cached for the default.
            UserConfig expected = defaultConfig();
            expected.display = configWith("cool").display;
            EXPECT_EQ(state.effectiveConfig(), expected);
        }
    }
}

// The cached display stays "warm" while the change is pending and moves to "brown" on
// confirmation, together with the effective configuration.
TEST(UserConfigSyncStateTest, ASnapshotWhilePendingIsKeptButNotShown) {
    UserConfigSyncState state = freshState();
    const auto pending = state.change(configWith("sage"), "a1", {"display.surfacePalette"});
    ASSERT_TRUE(pending);

    // False here does not mean refused: the snapshot is stored, but the pending "sage" still
    // decides what is shown. A caller can't read the result as "the snapshot was ignored".
    EXPECT_FALSE(state.receive(configWith("brown"), updateTime(20)));
    EXPECT_TRUE(state.receivedWhilePending());
    EXPECT_EQ(state.synchronized(), configWith("brown"));
    EXPECT_EQ(state.cachedDisplay(), kCachedDisplay);
    EXPECT_EQ(state.effectiveConfig(), configWith("sage"));

    // Without an update time the server's value cannot be placed after that snapshot.
    EXPECT_TRUE(state.confirm(*pending, UserConfigUpdateResult::updated({configWith("sage")})));
    // The change is settled even though the server's "sage" loses to "brown"; confirm returns true
    // because the pending change ended, not because its value was kept.
    EXPECT_EQ(state.pending(), std::nullopt);
    EXPECT_EQ(state.synchronized(), configWith("brown"));
    EXPECT_EQ(state.synchronizedUpdatedAt(), updateTime(20));
    EXPECT_EQ(state.cachedDisplay(), configWith("brown").display);
    EXPECT_FALSE(state.receivedWhilePending());
    EXPECT_EQ(state.effectiveConfig(), configWith("brown"));
}

TEST(UserConfigSyncStateTest, ChangeIsRefusedWithoutPathsForAnotherUserOrWhenInvalid) {
    struct Case {
        std::string name;
        UserConfig config;
        Paths paths;
    };
    // Each case breaks one condition and meets the other two, so a refusal can be traced to that
    // condition.
    const std::vector<Case> cases = {
        {"no path", configWith("sage"), {}},
        {"another user", configWith("sage", domain::UserId{"user-2"}), {"display.surfacePalette"}},
        {"unlisted palette", configWith("plaid"), {"display.surfacePalette"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        UserConfigSyncState state = freshState();
        // Leaves a change "a0" pending first, so the test also proves that a refused change does
        // not replace or clear the one already waiting.
        ASSERT_TRUE(state.change(configWith("cool"), "a0", {"display.accent"}));
        const UserConfigSyncState before = state;

        EXPECT_EQ(state.change(each.config, "a1", each.paths), std::nullopt);
        EXPECT_EQ(state, before);
    }
}

TEST(UserConfigSyncStateTest, ASecondChangeReplacesTheFirstWithBothPaths) {
    UserConfigSyncState state = freshState();
    const auto first = state.change(configWith("sage"), "a1", {"taskRowDisplay"});
    ASSERT_TRUE(first);

    // The second call names taskRowDisplay again, and the resulting pending change holds each path
    // once, under the new id "a2".
    const auto second =
        state.change(configWith("brown"), "a2", {"display.accent", "taskRowDisplay"});

    ASSERT_TRUE(second);
    EXPECT_EQ(*second,
              PendingUserConfig("a2", configWith("brown"), {"display.accent", "taskRowDisplay"}));
    EXPECT_EQ(state.pending(), second);
    // A late answer to the replaced "a1" must not settle "a2"; otherwise the newer edit would
    // vanish before the server had answered it.
    EXPECT_FALSE(state.confirm(*first, UserConfigUpdateResult::updated({configWith("sage")})));
    EXPECT_EQ(state.pending(), second);
}

TEST(UserConfigSyncStateTest, ConfirmLeavesThePendingChangeOnFailureOrAnUnusableValue) {
    struct Case {
        std::string name;
        UserConfigUpdateResult result;
    };
    // The last two cases report success but carry a value that can't be stored, and they count
    // like a failure: the edit stays pending and visible.
    const std::vector<Case> cases = {
        {"failed", UserConfigUpdateResult::failed()},
        {"failed with notice", UserConfigUpdateResult::failedWithNotice()},
        {"another user's value",
         UserConfigUpdateResult::updated({configWith("sage", domain::UserId{"user-2"})})},
        {"invalid value", UserConfigUpdateResult::updated({configWith("plaid")})},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        UserConfigSyncState state = freshState();
        const auto pending = state.change(configWith("sage"), "a1", {"display.surfacePalette"});
        ASSERT_TRUE(pending);
        const UserConfigSyncState before = state;

        EXPECT_FALSE(state.confirm(*pending, each.result));
        EXPECT_EQ(state, before);
    }
    // With nothing pending, even a valid answer is refused, and its configuration is not taken in
    // as a synchronised value.
    UserConfigSyncState idle = freshState();
    const PendingUserConfig never("a1", configWith("sage"), {"display.surfacePalette"});
    EXPECT_FALSE(idle.confirm(never, UserConfigUpdateResult::updated({configWith("sage")})));
    EXPECT_EQ(idle, freshState());
}

// If the stored time is missing, the server value wins. If both times are known, it wins unless it
// is earlier. If just the server time is missing, it wins unless a snapshot arrived while the
// change was pending. For example, a snapshot at 12 s beats a server value at 11 s, while a stored
// 10 s loses to it.
TEST(UserConfigSyncStateTest, ConfirmKeepsTheNewerOfServerValueAndMeanwhileSnapshot) {
    struct Case {
        std::string name;
        // A snapshot "brown" received before the change, with this time (none: no snapshot).
        std::optional<domain::Instant> earlierSnapshotTime;
        // Whether a snapshot "cool" arrived while the change was pending, and its time.
        bool meanwhileSnapshot = false;
        std::optional<domain::Instant> meanwhileSnapshotTime = std::nullopt;
        std::optional<domain::Instant> serverTime = std::nullopt;
        bool serverValueKept = false;
    };
    const std::vector<Case> cases = {
        {.name = "nothing synchronised",
         .earlierSnapshotTime = std::nullopt,
         .meanwhileSnapshot = false,
         .serverTime = updateTime(5),
         .serverValueKept = true},
        {.name = "synchronised without a time",
         .earlierSnapshotTime = std::nullopt,
         .meanwhileSnapshot = true,
         .meanwhileSnapshotTime = std::nullopt,
         .serverTime = std::nullopt,
         .serverValueKept = true},
        {.name = "server value later",
         .earlierSnapshotTime = updateTime(10),
         .meanwhileSnapshot = false,
         .serverTime = updateTime(11),
         .serverValueKept = true},
        {.name = "server value at the same time",
         .earlierSnapshotTime = updateTime(10),
         .meanwhileSnapshot = false,
         .serverTime = updateTime(10),
         .serverValueKept = true},
        {.name = "server value earlier than a meanwhile snapshot",
         .earlierSnapshotTime = updateTime(10),
         .meanwhileSnapshot = true,
         .meanwhileSnapshotTime = updateTime(12),
         .serverTime = updateTime(11),
         .serverValueKept = false},
        {.name = "server value without a time, nothing meanwhile",
         .earlierSnapshotTime = updateTime(10),
         .meanwhileSnapshot = false,
         .serverTime = std::nullopt,
         .serverValueKept = true},
        {.name = "server value without a time after a meanwhile snapshot",
         .earlierSnapshotTime = updateTime(10),
         .meanwhileSnapshot = true,
         .meanwhileSnapshotTime = updateTime(12),
         .serverTime = std::nullopt,
         .serverValueKept = false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        UserConfigSyncState state = freshState();
        // Has to run before change: with nothing pending, receive reports true, whereas the "cool"
        // snapshot below must report false because the change hides it.
        if (each.earlierSnapshotTime) {
            ASSERT_TRUE(state.receive(configWith("brown"), each.earlierSnapshotTime));
        }
        const auto pending = state.change(configWith("sage"), "a1", {"display.surfacePalette"});
        ASSERT_TRUE(pending);
        if (each.meanwhileSnapshot) {
            ASSERT_FALSE(state.receive(configWith("cool"), each.meanwhileSnapshotTime));
        }
        // Read after the meanwhile snapshot, so this is "cool" where one arrived, otherwise
        // "brown", or empty if nothing was synchronised.
        const std::optional<UserConfig> previous = state.synchronized();
        const std::optional<domain::Instant> previousTime = state.synchronizedUpdatedAt();

        ASSERT_TRUE(state.confirm(
            *pending, UserConfigUpdateResult::updated(
                          {.config = configWith("sage"), .updatedAt = each.serverTime})));

        // The empty previous value occurs in the "nothing synchronised" case, where the server
        // value is kept, so the dereference is not evaluated there.
        const UserConfig shown = each.serverValueKept ? configWith("sage") : *previous;
        EXPECT_EQ(state.synchronized(), shown);
        // A kept server value brings its own time, even a missing one: with a stored 10 s and no
        // server time, the state ends without a time instead of keeping 10 s.
        EXPECT_EQ(state.synchronizedUpdatedAt(),
                  each.serverValueKept ? each.serverTime : previousTime);
        EXPECT_EQ(state.cachedDisplay(), shown.display);
        EXPECT_EQ(state.effectiveConfig(), shown);
        EXPECT_EQ(state.pending(), std::nullopt);
        EXPECT_FALSE(state.receivedWhilePending());
    }
}

}  // namespace
}  // namespace quorla::app_logic
