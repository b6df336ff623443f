/*
 * Checks that parsing the pending members of a stored workspace body keeps the entries with a
 * usable join time, turns blank names into none and returns the members in a fixed order. The
 * helpers build one entry and wrap a map of entries under legacyMigration.pendingMembers; the
 * tests pass such bodies to the parser and compare what comes back. A damaged entry costs only
 * itself, while a damaged container gives an empty list.
 */
#include "FirestoreContract/Documents/WorkspacePendingMembers.h"

#include <gtest/gtest.h>

#include "DocumentTestValues.h"

namespace quorla::firestore::document_test {
namespace {
using domain::WorkspacePendingMember;

FirestoreValue pendingEntry(FirestoreValue joinedAt, std::optional<FirestoreValue> displayName) {
    FirestoreMap entry{{"joinedAt", std::move(joinedAt)}};
    // Without a name the key is left out altogether, which is a different input from a name of the
    // wrong type; the parser must give no name for either, and still keep the member.
    if (displayName) {
        entry.set("displayName", *displayName);
    }
    return FirestoreValue{std::move(entry)};
}

FirestoreMap bodyWithPending(FirestoreMap pending) {
    return FirestoreMap{{"legacyMigration", FirestoreValue{FirestoreMap{
                                                {"pendingMembers", FirestoreValue{pending}}}}}};
}

TEST(WorkspacePendingMembersTest, KeepsValidEntriesInJoinOrder) {
    // Names of white space alone come back as none, U+0085 and U+3000 included, yet " x " keeps
    // its spaces. Nanoseconds of 1000000000 are one past the largest fraction, 999999999, so that
    // entry is dropped.
    const FirestoreMap pending{
        {"late", pendingEntry(timestampValue(30), text("Late"))},
        {"a", pendingEntry(timestampValue(10, 5), text("  "))},
        {"B", pendingEntry(timestampMap(10, 5), text(" x "))},
        {"early", pendingEntry(timestampValue(10, 4), text("\u0085\u3000"))},
        {"\U0001F600", pendingEntry(timestampValue(30), std::nullopt)},
        {"\uFF5E", pendingEntry(timestampValue(30), integer(3))},
        {"bad nanoseconds", pendingEntry(timestampMap(10, 1000000000), text("Skipped"))},
        {"no time", FirestoreValue{FirestoreMap{{"displayName", text("Skipped")}}}},
        {"not a map", text("Skipped")},
    };

    const auto members = parseWorkspacePendingMembers(bodyWithPending(pending));

    // Same instant: "B" (U+0042) before "a"; U+1F600 is the surrogate D83D in UTF-16, so it comes
    // before U+FF5E although its UTF-8 bytes sort after them.
    EXPECT_EQ(members, (std::vector<WorkspacePendingMember>{
                           {"early", std::nullopt, {10, 4}},
                           {"B", " x ", {10, 5}},
                           {"a", std::nullopt, {10, 5}},
                           {"late", "Late", {30, 0}},
                           {"\U0001F600", std::nullopt, {30, 0}},
                           {"\uFF5E", std::nullopt, {30, 0}},
                       }));
}

TEST(WorkspacePendingMembersTest, MalformedContainersGiveNoMembers) {
    const FirestoreMap withMember{{"m", pendingEntry(timestampValue(1), text("M"))}};
    const FirestoreMap bodies[] = {
        FirestoreMap{},
        FirestoreMap{{"legacyMigration", integer(1)}},
        FirestoreMap{{"legacyMigration", timestampValue(1)}},
        FirestoreMap{{"legacyMigration", FirestoreValue{FirestoreMap{}}}},
        FirestoreMap{{"legacyMigration",
                      FirestoreValue{FirestoreMap{{"pendingMembers", timestampValue(1)}}}}},
        FirestoreMap{
            {"legacyMigration",
             FirestoreValue{FirestoreMap{{"pendingMembers", FirestoreValue{FirestoreArray{}}}}}}},
    };
    for (std::size_t row = 0; row < std::size(bodies); ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(parseWorkspacePendingMembers(bodies[row]).empty());
    }
    // Shows that a member is found through this same nesting, so the empty results above cannot
    // come from a parser that reads nothing.
    EXPECT_EQ(parseWorkspacePendingMembers(bodyWithPending(withMember)).size(), 1U);
}

}  // namespace
}  // namespace quorla::firestore::document_test
