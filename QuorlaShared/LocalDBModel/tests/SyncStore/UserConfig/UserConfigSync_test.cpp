/*
 * Checks how a user's display settings are turned into a stored row of JSON texts and back, then
 * runs a shared sync suite with the in-memory store. The first test fixes the exact texts and the
 * round trip. The second spoils a valid row in one column at a time and expects the same read
 * error for each, so a row is either read in full or refused.
 */
#include "LocalDBModel/testing/SyncStore/UserConfig/UserConfigSyncSuite.h"

#include <gtest/gtest.h>

#include <vector>

#include "LocalDBModel/testing/SyncStore/UserConfig/InMemoryUserConfigStore.h"

namespace quorla::local_db::testing::user_config_sync {
namespace {

TEST(UserConfigProjectionConverterTest, WritesCompactSortedTextsAndReadsThemBack) {
    const UserConfigProjectionRecord full =
        UserConfigProjectionConverter::toProjection(fullConfig(), kUpdatedAt);
    const UserConfigProjectionRecord minimal =
        UserConfigProjectionConverter::toProjection(minimalConfig(), kUpdatedAt);

    EXPECT_EQ(full.uid, domain::CanonicalText{"u1"});
    EXPECT_EQ(full.displayJson.value,
              R"({"accent":{"kind":"preset","name":"teal"},"surfacePalette":"warm"})");
    // This text is not in key order, unlike the display text above: surfacePalette comes before
    // accent, and kind before hex. The colour keeps its mixed letter case.
    EXPECT_EQ(full.workspaceDisplayJson.value,
              R"({"W1":{"surfacePalette":"rose","accent":{"kind":"srgb","hex":"#A0b1C2"}}})");
    EXPECT_EQ(full.updatedAt.value, R"({"nanoseconds":8,"seconds":7})");
    // Only the beginning is compared, which is enough to show that an empty hiddenItems is written
    // out and comes before order.
    EXPECT_TRUE(full.taskRowDisplayJson.value.starts_with(R"({"hiddenItems":[],"order":[")"));
    EXPECT_EQ(full.announcementsConfirmedAt,
              domain::CanonicalText{R"({"nanoseconds":6,"seconds":5})"});
    // Missing settings are stored in two ways: the two maps become "{}", while the announcement
    // time stays absent.
    EXPECT_EQ(minimal.workspaceDisplayJson.value, "{}");
    EXPECT_EQ(minimal.taskRowDisplayJson.value, "{}");
    EXPECT_EQ(minimal.announcementsConfirmedAt, std::nullopt);
    EXPECT_EQ(UserConfigProjectionConverter::fromProjection(full), fullConfig());
    EXPECT_EQ(UserConfigProjectionConverter::fromProjection(minimal), minimalConfig());
}

TEST(UserConfigProjectionConverterTest, RefusesARowThatFailsAnyCheck) {
    // The previous test reads this same row back successfully, so a refusal below can come only
    // from the change the case makes.
    const UserConfigProjectionRecord valid =
        UserConfigProjectionConverter::toProjection(fullConfig(), kUpdatedAt);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(UserConfigProjectionRecord&);
    };
    // The large update time is 2^53, one more than the greatest value allowed. The empty override
    // under "a/b" shows that keys are checked as well as values.
    const std::vector<Case> cases{
        {"empty uid", [](auto& row) { row.uid = ""; }},
        {"unknown accent kind",
         [](auto& row) {
             row.displayJson = R"({"accent":{"kind":"neon"},"surfacePalette":"warm"})";
         }},
        {"overrides not a map", [](auto& row) { row.workspaceDisplayJson = "[]"; }},
        {"update time without nanoseconds", [](auto& row) { row.updatedAt = R"({"seconds":7})"; }},
        {"update time beyond 2^53-1",
         [](auto& row) { row.updatedAt = R"({"nanoseconds":0,"seconds":9007199254740992})"; }},
        {"version 2", [](auto& row) { row.version = 2; }},
        {"unlisted palette",
         [](auto& row) {
             row.displayJson = R"({"accent":{"kind":"ink"},"surfacePalette":"blue"})";
         }},
        {"unlisted override palette",
         [](auto& row) { row.workspaceDisplayJson = R"({"W1":{"surfacePalette":"blue"}})"; }},
        {"invalid override accent",
         [](auto& row) {
             row.workspaceDisplayJson = R"({"W1":{"accent":{"kind":"srgb","hex":"red"}}})";
         }},
        {"override key with a slash",
         [](auto& row) { row.workspaceDisplayJson = R"({"a/b":{}})"; }},
        {"task-row display not a map", [](auto& row) { row.taskRowDisplayJson = "[]"; }},
        {"announcement time out of range",
         [](auto& row) {
             // This number is far below 2^53, so refusing it takes a narrower range than the one
             // that stops the update time above.
             row.announcementsConfirmedAt = R"({"nanoseconds":0,"seconds":999999999999})";
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case changes its own copy, so the faults do not add up from one case to the next.
        UserConfigProjectionRecord row = valid;
        each.change(row);
        EXPECT_EQ(UserConfigProjectionConverter::fromProjection(row),
                  std::unexpected(LocalRepositoryReadError::queryFailed));
    }
}

INSTANTIATE_TEST_SUITE_P(InMemory, UserConfigSyncSuite,
                         ::testing::Values(InMemoryUserConfigStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing::user_config_sync
