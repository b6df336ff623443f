// How a user-configuration store stores snapshots and serves the stored configuration, as a suite
// over a store factory: a test file includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSyncRepository.h"
#include "LocalDBModel/SyncStore/UserConfig/UserConfigProjectionConverter.h"
#include "LocalDBModel/testing/SyncStore/UserConfig/UserConfigStoreUnderTest.h"

namespace quorla::local_db::testing::user_config_sync {

using firestore::UserConfig;
using firestore::UserConfigAccent;

// Fills every optional part, so a field lost between writing and reading shows up in a comparison.
// The seconds 5 and nanoseconds 6 differ so that swapping them would show too.
inline UserConfig fullConfig() {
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

// Same user and version as fullConfig, with the optional parts emptied. Applied after fullConfig,
// it shows that old values are cleared and not merged into the new row.
inline UserConfig minimalConfig() {
    UserConfig config = fullConfig();
    config.workspaceDisplay = {};
    config.taskRowDisplay = std::nullopt;
    config.announcementsConfirmedAt = std::nullopt;
    return config;
}

// Goes into both the raw inputs and the hand-made projection row. Its 7 and 8 differ from the 5
// and 6 in fullConfig, which keeps the two instants distinguishable.
inline const LocalSyncTimestamp kUpdatedAt{.nanoseconds = 8, .seconds = 7};

using ConfigRead = std::expected<std::optional<UserConfig>, LocalRepositoryReadError>;

// Builds a successful read. readAs(std::nullopt) means that the read worked and found no
// configuration, which is not equal to a read error.
inline ConfigRead readAs(std::optional<UserConfig> config) {
    return ConfigRead(std::in_place, std::move(config));
}

// Id, path and state are taken as given, so a test can make them disagree. The payload is the same
// text for every input, whatever the conversion holds.
inline LocalUserConfigRawDocumentInput rawInput(const char* documentId, const char* documentPath,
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

// The raw part names user "u1" whatever config.userId says. The case with another user's
// configuration relies on this mismatch.
inline ApplyLocalUserConfigSnapshotInput activeSnapshot(UserConfig config,
                                                        std::int64_t receivedAt = 100) {
    return {.conversion = {LocalSnapshotActive<UserConfig>{std::move(config)}},
            .raw = rawInput("u1", "userConfigs/u1", LocalSyncRecordState::active, receivedAt)};
}

class UserConfigSyncSuite : public ::testing::TestWithParam<UserConfigStoreFactory> {
protected:
    void SetUp() override {
        // GoogleTest makes a new fixture for each test, so the factory runs once per test and no
        // rows carry over. The driver has to come from this store before the repository is built
        // on it.
        store_ = GetParam()();
        driver_ = store_->driver();
        repository_ = LocalUserConfigSyncRepository(driver_);
    }

    std::unique_ptr<UserConfigStoreUnderTest> store_;
    std::shared_ptr<InstrumentedUserConfigDriver> driver_;
    // Holds a null driver just until SetUp replaces it, because the real driver exists only once
    // the factory has run.
    LocalUserConfigSyncRepository repository_{nullptr};
};

// Each case starts from an input that fits and breaks one rule. All cases share one store, which
// must still equal an empty state after every refusal.
TEST_P(UserConfigSyncSuite, RefusesInputsThatDoNotFitBeforeAnyStorage) {
    struct Case {
        const char* name;
        ApplyLocalUserConfigSnapshotInput input;
    };
    ApplyLocalUserConfigSnapshotInput withWorkspace = activeSnapshot(fullConfig());
    withWorkspace.raw.workspaceId = domain::WorkspaceId{"w"};
    ApplyLocalUserConfigSnapshotInput otherCase = activeSnapshot(fullConfig());
    // Differs from the accepted path in the case of its first letter alone, so paths must be
    // compared case-sensitively.
    otherCase.raw.documentPath = "UserConfigs/u1";
    ApplyLocalUserConfigSnapshotInput emptyId = activeSnapshot(fullConfig());
    emptyId.raw.documentId = "";
    // The path is shortened along with the id so that the two still agree, leaving the empty id as
    // the reason for refusal.
    emptyId.raw.documentPath = "userConfigs/";
    UserConfig otherUser = fullConfig();
    otherUser.userId = domain::UserId{"u2"};
    ApplyLocalUserConfigSnapshotInput activeButDeleted = activeSnapshot(fullConfig());
    activeButDeleted.raw.recordState = LocalSyncRecordState::deleted;
    ApplyLocalUserConfigSnapshotInput deletedButActive{
        .conversion = {LocalSnapshotDeleted{}},
        .raw = rawInput("u1", "userConfigs/u1", LocalSyncRecordState::active)};
    // Everything else in this input fits, so the refusal has to come from checking the palette
    // before the write, not from a later read.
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
        // Has to be an assertion that stops the test: calling error() on a successful result is
        // undefined behaviour.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code(), "LOCAL_SYNC_TRANSACTION_FAILED");
        EXPECT_EQ(store_->state(), UserConfigStoreState{});
    }
}

// Applies four snapshots to one document: full, failed, minimal and deleted. The same query is
// read after each, so its reader must fetch the current row every time and not keep an earlier
// result.
TEST_P(UserConfigSyncSuite, StoresRowsFailuresAndDeletionsAndTheLastSnapshotWins) {
    const auto query = repository_.observeUserConfig(domain::UserId{"u1"});
    int changes = 0;
    const auto subscription = query.subscribe([&changes] { ++changes; });
    EXPECT_EQ(query.reader(), readAs(std::nullopt));

    ASSERT_TRUE(repository_.applyUserConfigSnapshot(activeSnapshot(fullConfig())));
    EXPECT_EQ(query.reader(), readAs(fullConfig()));

    // The receive time of 900 differs from the default of 100, and it must reappear as
    // failedAtMilliseconds in the failure row.
    const ApplyLocalUserConfigSnapshotInput failed{
        .conversion = {LocalSnapshotFailed{.errorCode = "INVALID_FIRESTORE_DOCUMENT:display"}},
        .raw = rawInput("u1", "userConfigs/u1", LocalSyncRecordState::active, 900)};
    ASSERT_TRUE(repository_.applyUserConfigSnapshot(failed));
    const UserConfigStoreState afterFailure = store_->state();
    EXPECT_EQ(afterFailure.rawDocuments.at("userConfigs/u1"), rawDocumentRecord(failed.raw));
    EXPECT_EQ(afterFailure.syncFailures.at("userConfigs/u1"),
              (LocalUserConfigFailureRecord{.documentId = "u1",
                                            .documentPath = "userConfigs/u1",
                                            .entityKind = LocalUserConfigEntityKind::userConfig,
                                            .errorCode = "INVALID_FIRESTORE_DOCUMENT:display",
                                            .failedAtMilliseconds = 900,
                                            .projectionVersion = 1,
                                            .workspaceId = std::nullopt}));
    // A failed conversion replaces the raw document and records the failure, but the last good
    // configuration is still served.
    EXPECT_EQ(query.reader(), readAs(fullConfig()));

    // This snapshot carries the default receive time of 100, earlier than the failed one's 900,
    // and the same update time. It still takes effect, so the order of applying decides, and
    // success removes the failure row.
    ASSERT_TRUE(repository_.applyUserConfigSnapshot(activeSnapshot(minimalConfig())));
    EXPECT_EQ(query.reader(), readAs(minimalConfig()));
    EXPECT_TRUE(store_->state().syncFailures.empty());

    ASSERT_TRUE(repository_.applyUserConfigSnapshot(
        {.conversion = {LocalSnapshotDeleted{}},
         .raw = rawInput("u1", "userConfigs/u1", LocalSyncRecordState::deleted)}));
    // Deletion removes the configuration from reads but keeps the raw document, now marked
    // deleted.
    EXPECT_EQ(query.reader(), readAs(std::nullopt));
    EXPECT_EQ(store_->state().rawDocuments.at("userConfigs/u1").recordState,
              LocalSyncRecordState::deleted);
    subscription.unsubscribe();
    // One change for each of the four applied snapshots, including the failed one that left the
    // served configuration as it was. Subscribing itself adds none.
    EXPECT_EQ(changes, 4);
}

TEST_P(UserConfigSyncSuite, ReadsFailForUnreadableRowsAndDriverFailures) {
    UserConfigProjectionRecord versionTwo =
        UserConfigProjectionConverter::toProjection(fullConfig(), kUpdatedAt);
    // Starts from a valid row and changes just the version, so the version is what makes it
    // unreadable. setState places the row directly, without going through the repository.
    versionTwo.version = 2;
    store_->setState({.rawDocuments = {}, .syncFailures = {}, .userConfigs = {{"u1", versionTwo}}});
    const auto query = repository_.observeUserConfig(domain::UserId{"u1"});

    EXPECT_EQ(query.reader(), std::unexpected(LocalRepositoryReadError::queryFailed));
    // The action throws inside the driver on both reads and transactions. The repository must turn
    // the exception into an error value for each instead of letting it reach the caller.
    driver_->failWith([] { throw std::runtime_error("disk gone"); });
    EXPECT_EQ(query.reader(), std::unexpected(LocalRepositoryReadError::queryFailed));
    EXPECT_EQ(repository_.applyUserConfigSnapshot(activeSnapshot(fullConfig())),
              std::unexpected(LocalSyncWriteError{}));
}

}  // namespace quorla::local_db::testing::user_config_sync
