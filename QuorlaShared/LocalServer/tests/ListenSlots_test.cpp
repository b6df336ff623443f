// Which Listen stream gives way for a new one: the newest caller always gets a place, taken from
// whoever holds the most.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/Documents/ListenSlots.h"

namespace quorla::local_server {
namespace {

// `count` streams of `account`, made by `peerUid`.
struct Streams {
    std::string account;
    // Empty when the connection's user is not known; one case below shows that such streams are
    // counted together as one user's.
    std::optional<std::uint32_t> peerUid;
    int count = 1;
};

struct Case {
    const char* name;
    // `streams` bounds all the places together, `perAccount` those of a single account. Either one
    // can make a stream give way.
    ListenSlots::Limits limits;
    // Opened in this order, before the newcomer.
    std::vector<Streams> open;
    ListenHolder newcomer;
    // The positions (from 0, in opening order) of the streams that give way.
    std::vector<std::uint64_t> givingWay;
};

// Fills the slots as each case describes, then opens one more stream and checks which one gives
// way.
TEST(ListenSlotsTest, TheNewestStreamTakesThePlaceOfTheOldestOfWhoeverHoldsTheMost) {
    constexpr std::uint32_t kAlice = 1000;
    constexpr std::uint32_t kBob = 1001;
    // In the last case the five places are full, with Alice holding positions 0 and 1 and Bob 2, 3
    // and 4. Bob holds the most, and his largest account is "shared" with two streams, so its
    // oldest stream of his, position 2, gives way, although position 0 is older in the same
    // account.
    const std::vector<Case> cases = {
        {.name = "places left: nobody gives way",
         .limits = {.streams = 4, .perAccount = 2},
         .open = {{"a", kAlice, 2}, {"b", kBob, 1}},
         .newcomer = {"c", kBob},
         .givingWay = {}},
        {.name = "four accounts of one user at their cap: a fifth takes the oldest of them",
         .limits = {.streams = 8, .perAccount = 2},
         .open = {{"a", kAlice, 2}, {"b", kAlice, 2}, {"c", kAlice, 2}, {"d", kAlice, 2}},
         .newcomer = {"e", kAlice},
         .givingWay = {0}},
        {.name = "another user's newcomer takes from the user holding the most, not its own",
         .limits = {.streams = 6, .perAccount = 4},
         .open = {{"b", kBob, 1},
                  {"a1", kAlice, 1},
                  {"a2", kAlice, 1},
                  {"a3", kAlice, 1},
                  {"a4", kAlice, 1},
                  {"b", kBob, 1}},
         .newcomer = {"b", kBob},
         .givingWay = {1}},
        {.name = "a user's many small accounts give way before another user's one larger account",
         .limits = {.streams = 7, .perAccount = 4},
         .open = {{"b", kBob, 3},
                  {"a1", kAlice, 1},
                  {"a2", kAlice, 1},
                  {"a3", kAlice, 1},
                  {"a4", kAlice, 1}},
         .newcomer = {"c", kBob},
         .givingWay = {3}},
        {.name = "within the user holding the most, its largest account gives way",
         .limits = {.streams = 6, .perAccount = 4},
         .open = {{"small", kAlice, 1}, {"large", kAlice, 3}, {"b", kBob, 2}},
         .newcomer = {"c", kBob},
         .givingWay = {1}},
        {.name = "the newcomer of the largest holder gives up a stream of its own",
         .limits = {.streams = 5, .perAccount = 4},
         .open = {{"b", kBob, 1}, {"a1", kAlice, 2}, {"a2", kAlice, 2}},
         .newcomer = {"a3", kAlice},
         .givingWay = {1}},
        {.name = "connections of no known user hold as one user",
         .limits = {.streams = 5, .perAccount = 4},
         .open = {{"b", kBob, 2},
                  {"u1", std::nullopt, 1},
                  {"u2", std::nullopt, 1},
                  {"u3", std::nullopt, 1}},
         .newcomer = {"b2", kBob},
         .givingWay = {2}},
        {.name = "an account at its cap gives up its oldest though places are left",
         .limits = {.streams = 10, .perAccount = 2},
         .open = {{"b", kBob, 1}, {"a", kAlice, 2}},
         .newcomer = {"a", kAlice},
         .givingWay = {1}},
        {.name = "an account of two users, holding more than either, gives way where it holds more",
         .limits = {.streams = 5, .perAccount = 5},
         .open = {{"shared", kAlice, 2}, {"shared", kBob, 2}, {"c", kBob, 1}},
         .newcomer = {"d", 1002},
         .givingWay = {2}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ListenSlots slots(entry.limits);
        // Ids are given out from 0 in opening order, so the ids that take() returns are the very
        // positions the cases name.
        std::uint64_t next = 0;
        for (const auto& streams : entry.open) {
            for (int index = 0; index < streams.count; ++index) {
                // Filling up must not displace anyone, or the newcomer would meet a different
                // layout than the case describes.
                ASSERT_TRUE(slots.take(next++, {streams.account, streams.peerUid}).empty());
            }
        }

        const auto givingWay = slots.take(next, entry.newcomer);

        EXPECT_EQ(givingWay, entry.givingWay);
        // `next` is the number opened before the newcomer. In the second case that is 8 + 1 - 1 =
        // 8 places held, and in the first 3 + 1 - 0 = 4.
        EXPECT_EQ(slots.size(), next + 1 - givingWay.size());
    }
}

TEST(ListenSlotsTest, AStreamThatGaveWayGivesNoPlaceBackWhenItEnds) {
    ListenSlots slots({.streams = 2, .perAccount = 2});
    ASSERT_TRUE(slots.take(1, {"a", 1000}).empty());
    ASSERT_TRUE(slots.take(2, {"a", 1000}).empty());
    // Both places belong to account "a", so its older stream, 1, makes room, leaving 2 and 3.
    ASSERT_EQ(slots.take(3, {"b", 1001}), std::vector<std::uint64_t>{1});

    // The stream that gave way ends later: the places stay with those that hold them.
    slots.release(1);
    EXPECT_EQ(slots.size(), 2U);
    // Had the release of stream 1 freed a place, nobody would need to give way here. Since both
    // are still held, the older holder, 2, goes, leaving 3 and 4.
    EXPECT_EQ(slots.take(4, {"b", 1001}), std::vector<std::uint64_t>{2});
    // One that ends on its own gives its place back.
    slots.release(3);
    // Stream 3 still held its place when it ended, so only 4 was left and the newcomer fits
    // without displacing it.
    EXPECT_TRUE(slots.take(5, {"c", 1002}).empty());
    EXPECT_EQ(slots.size(), 2U);
}

}  // namespace
}  // namespace quorla::local_server
