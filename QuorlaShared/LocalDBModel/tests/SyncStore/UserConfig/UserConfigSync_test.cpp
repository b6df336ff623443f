#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncRepository.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionConverter.h"
#include "LocalDBModel/testing/SyncStore/InMemoryLocalUserConfigSyncDriver.h"

namespace quorla::local_db {
namespace {

using firestore::UserConfig;
using firestore::UserConfigAccent;
using testing::InMemoryUserConfigState;

UserConfig fullConfig() {
    return UserConfig{
        .userId = domain::UserId{"u1"},
        .version = 1,
        .completedTaskVisibility = domain::CompletedTaskVisibility::day7,
        .display = {.surfacePalette = "warm", .accent = UserConfigAccent::preset("teal")},
        .workspaceDisplay = {{"W1",
                              {.surfacePalette = "rose",
                               .accent = UserConfigAccent::srgb("#A0b1C2")}}},
        .taskRowDisplay = firestore::TaskRowDisplayConfig::defaultValue(),
        .announcementsConfirmedAt = domain::Instant{.seconds = 5, .nanoseconds = 6}};
}

UserConfig minimalConfig() {
    UserConfig config = fullConfig();
    config.workspaceDisplay = {};
    config.taskRowDisplay = std::nullopt;
    config.announcementsConfirmedAt = std::nullopt;
    return config;
}

const LocalSyncTimestamp kUpdatedAt{.nanoseconds = 8, .seconds = 7};

using ConfigRead = std::expected<std::optional<UserConfig>, LocalRepositoryReadError>;

ConfigRead readAs(std::optional<UserConfig> config) {
    return ConfigRead(std::in_place, std::move(config));
}

TEST(UserConfigProjectionConverterTest, WritesCompactSortedTextsAndReadsThemBack) {
    const UserConfigProjectionRecord full =
        UserConfigProjectionConverter::toProjection(fullConfig(), kUpdatedAt);
    const UserConfigProjectionRecord minimal =
        UserConfigProjectionConverter::toProjection(minimalConfig(), kUpdatedAt);

    EXPECT_EQ(full.uid, domain::CanonicalText{"u1"});
    EXPECT_EQ(full.displayJson.value,
              R"({"accent":{"kind":"preset","name":"teal"},"surfacePalette":"warm"})");
    EXPECT_EQ(full.workspaceDisplayJson.value,
              R"({"W1":{"surfacePalette":"rose","accent":{"kind":"srgb","hex":"#A0b1C2"}}})");
    EXPECT_EQ(full.updatedAt.value, R"({"nanoseconds":8,"seconds":7})");
    EXPECT_TRUE(full.taskRowDisplayJson.value.starts_with(R"({"hiddenItems":[],"order":[")"));
    EXPECT_EQ(full.announcementsConfirmedAt,
              domain::CanonicalText{R"({"nanoseconds":6,"seconds":5})"});
    EXPECT_EQ(minimal.workspaceDisplayJson.value, "{}");
    EXPECT_EQ(minimal.taskRowDisplayJson.value, "{}");
    EXPECT_EQ(minimal.announcementsConfirmedAt, std::nullopt);
    EXPECT_EQ(UserConfigProjectionConverter::fromProjection(full), fullConfig());
    EXPECT_EQ(UserConfigProjectionConverter::fromProjection(minimal), minimalConfig());
}

TEST(UserConfigProjectionConverterTest, RefusesARowThatFailsAnyCheck) {
    const UserConfigProjectionRecord valid =
        UserConfigProjectionConverter::toProjection(fullConfig(), kUpdatedAt);
    struct Case {
        const char* name;
        void (*change)(UserConfigProjectionRecord&);
    };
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
             row.announcementsConfirmedAt = R"({"nanoseconds":0,"seconds":999999999999})";
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        UserConfigProjectionRecord row = valid;
        each.change(row);
        EXPECT_EQ(UserConfigProjectionConverter::fromProjection(row),
                  std::unexpected(LocalRepositoryReadError::queryFailed));
    }
}

LocalUserConfigRawDocumentInput rawInput(const char* documentId, const char* documentPath,
                                         LocalSyncRecordState state,
                                         std::int64_t receivedAt = 100) {
    return LocalUserConfigRawDocumentInput{.documentId = documentId,
                                           .documentPath = documentPath,
                                           .entityKind = LocalUserConfigEntityKind::userConfig,
                                           .receivedAtMilliseconds = receivedAt,
                                           .recordState = state,
                                           .taggedPayload = "payload",
                                           .updatedAt = kUpdatedAt,
                                           .workspaceId = std::nullopt};
}

ApplyLocalUserConfigSnapshotInput activeSnapshot(UserConfig config, std::int64_t receivedAt = 100) {
    return {.conversion = {LocalSnapshotActive<UserConfig>{std::move(config)}},
            .raw = rawInput("u1", "userConfigs/u1", LocalSyncRecordState::active, receivedAt)};
}

class LocalUserConfigSyncRepositoryTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::InMemoryLocalUserConfigSyncDriver> driver_ =
        std::make_shared<testing::InMemoryLocalUserConfigSyncDriver>();
    LocalUserConfigSyncRepository repository_{driver_};
};

TEST_F(LocalUserConfigSyncRepositoryTest, RefusesInputsThatDoNotFitBeforeAnyStorage) {
    struct Case {
        const char* name;
        ApplyLocalUserConfigSnapshotInput input;
    };
    ApplyLocalUserConfigSnapshotInput withWorkspace = activeSnapshot(fullConfig());
    withWorkspace.raw.workspaceId = domain::WorkspaceId{"w"};
    ApplyLocalUserConfigSnapshotInput otherCase = activeSnapshot(fullConfig());
    otherCase.raw.documentPath = "UserConfigs/u1";
    ApplyLocalUserConfigSnapshotInput emptyId = activeSnapshot(fullConfig());
    emptyId.raw.documentId = "";
    emptyId.raw.documentPath = "userConfigs/";
    UserConfig otherUser = fullConfig();
    otherUser.userId = domain::UserId{"u2"};
    ApplyLocalUserConfigSnapshotInput activeButDeleted = activeSnapshot(fullConfig());
    activeButDeleted.raw.recordState = LocalSyncRecordState::deleted;
    ApplyLocalUserConfigSnapshotInput deletedButActive{
        .conversion = {LocalSnapshotDeleted{}},
        .raw = rawInput("u1", "userConfigs/u1", LocalSyncRecordState::active)};
    UserConfig unlistedPalette = fullConfig();
    unlistedPalette.display.surfacePalette = "blue";
    const std::vector<Case> cases{
        {"a workspace", withWorkspace},
        {"a path of another letter case", otherCase},
        {"an empty document id", emptyId},
        {"another user's configuration", activeSnapshot(otherUser)},
        {"an active configuration with a deleted state", activeButDeleted},
        {"a deletion with an active state", deletedButActive},
        {"a row that would not read back", activeSnapshot(unlistedPalette)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto result = repository_.applyUserConfigSnapshot(each.input);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code(), "LOCAL_SYNC_TRANSACTION_FAILED");
        EXPECT_EQ(driver_->state(), InMemoryUserConfigState{});
    }
}

TEST_F(LocalUserConfigSyncRepositoryTest, StoresRowsFailuresAndDeletionsAndTheLastSnapshotWins) {
    const auto query = repository_.observeUserConfig(domain::UserId{"u1"});
    int changes = 0;
    const auto subscription = query.subscribe([&changes] { ++changes; });
    EXPECT_EQ(query.reader(), readAs(std::nullopt));

    ASSERT_TRUE(repository_.applyUserConfigSnapshot(activeSnapshot(fullConfig())));
    EXPECT_EQ(query.reader(), readAs(fullConfig()));

    const ApplyLocalUserConfigSnapshotInput failed{
        .conversion = {LocalSnapshotFailed{.errorCode = "INVALID_FIRESTORE_DOCUMENT:display"}},
        .raw = rawInput("u1", "userConfigs/u1", LocalSyncRecordState::active, 900)};
    ASSERT_TRUE(repository_.applyUserConfigSnapshot(failed));
    const InMemoryUserConfigState afterFailure = driver_->state();
    EXPECT_EQ(afterFailure.rawDocuments.at("userConfigs/u1"), rawDocumentRecord(failed.raw));
    EXPECT_EQ(afterFailure.syncFailures.at("userConfigs/u1"),
              (LocalUserConfigFailureRecord{.documentId = "u1",
                                            .documentPath = "userConfigs/u1",
                                            .entityKind = LocalUserConfigEntityKind::userConfig,
                                            .errorCode = "INVALID_FIRESTORE_DOCUMENT:display",
                                            .failedAtMilliseconds = 900,
                                            .projectionVersion = 1,
                                            .workspaceId = std::nullopt}));
    EXPECT_EQ(query.reader(), readAs(fullConfig()));

    ASSERT_TRUE(repository_.applyUserConfigSnapshot(activeSnapshot(minimalConfig())));
    EXPECT_EQ(query.reader(), readAs(minimalConfig()));
    EXPECT_TRUE(driver_->state().syncFailures.empty());

    ASSERT_TRUE(repository_.applyUserConfigSnapshot(
        {.conversion = {LocalSnapshotDeleted{}},
         .raw = rawInput("u1", "userConfigs/u1", LocalSyncRecordState::deleted)}));
    EXPECT_EQ(query.reader(), readAs(std::nullopt));
    EXPECT_EQ(driver_->state().rawDocuments.at("userConfigs/u1").recordState,
              LocalSyncRecordState::deleted);
    subscription.unsubscribe();
    EXPECT_EQ(changes, 4);
}

TEST_F(LocalUserConfigSyncRepositoryTest, ReadsFailForUnreadableRowsAndDriverFailures) {
    UserConfigProjectionRecord versionTwo =
        UserConfigProjectionConverter::toProjection(fullConfig(), kUpdatedAt);
    versionTwo.version = 2;
    driver_->setState(
        {.rawDocuments = {}, .syncFailures = {}, .userConfigs = {{"u1", versionTwo}}});
    const auto query = repository_.observeUserConfig(domain::UserId{"u1"});

    EXPECT_EQ(query.reader(), std::unexpected(LocalRepositoryReadError::queryFailed));
    driver_->failWith([] { throw std::runtime_error("disk gone"); });
    EXPECT_EQ(query.reader(), std::unexpected(LocalRepositoryReadError::queryFailed));
    EXPECT_EQ(repository_.applyUserConfigSnapshot(activeSnapshot(fullConfig())),
              std::unexpected(LocalSyncWriteError{}));
}

}  // namespace
}  // namespace quorla::local_db
