/*
 * Tests the single pending user-config change kept as JSON in a KeychainStore. One key serves all
 * users, so load and purge compare the user inside the record with the one asked for, and clear
 * compares the whole record. Records are checked both when saved and when read back. Operations
 * started together run in call order, and the tests look at the in-memory backend to see what
 * really remained.
 */
#include "Secrets/UserConfigPendingState.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecureStoreKeys.h"
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::secrets {
namespace {

using app_logic::PendingUserConfig;
using runtime::runToCompletion;

// Has to match the user id inside the sample config, or load and purge would treat the record as
// someone else's.
const domain::UserId kOwner{"user-1"};
const domain::UserId kOther{"user-2"};
const std::string kPendingService = "app.quorla.Quorla";
const std::string kPendingKey{SecureStoreKeys::userConfigPending};

// Calls with the same id build equal records, so tests can compare against a fresh one instead of
// keeping a copy.
PendingUserConfig pendingChange(std::string id = "attempt-1") {
    return PendingUserConfig(std::move(id), firestore::testing::fullUserConfig(),
                             {"display", "completedTaskVisibility"});
}

class UserConfigPendingStateTest : public ::testing::Test {
protected:
    [[nodiscard]] std::optional<std::string> stored() const {
        return backend->item(kPendingService, kPendingKey);
    }

    std::shared_ptr<testing::InMemorySecretBackend> backend =
        std::make_shared<testing::InMemorySecretBackend>();
    UserConfigPendingState state{std::make_shared<KeychainStore>(kPendingService, backend)};
};

TEST_F(UserConfigPendingStateTest, KeepsOneRecordForTheUserInsideIt) {
    EXPECT_EQ(runToCompletion(state.load(kOwner)), std::nullopt);
    runToCompletion(state.save(pendingChange()));
    // Compares parsed JSON, so whitespace in the stored text does not matter.
    EXPECT_EQ(nlohmann::ordered_json::parse(*stored()), nlohmann::ordered_json(pendingChange()));
    EXPECT_EQ(runToCompletion(state.load(kOwner)), pendingChange());
    // Another user's record reads as nothing, not as an error, and stays stored.
    EXPECT_EQ(runToCompletion(state.load(kOther)), std::nullopt);

    runToCompletion(state.purge(kOther));
    EXPECT_TRUE(stored().has_value());
    runToCompletion(state.purge(kOwner));
    EXPECT_EQ(stored(), std::nullopt);
    // Purging an empty store succeeds, as does clearing one in the next test.
    runToCompletion(state.purge(kOwner));
}

TEST_F(UserConfigPendingStateTest, ClearsOnlyTheEqualRecord) {
    runToCompletion(state.save(pendingChange()));
    auto reordered = pendingChange();
    // The id and config stay equal and only the order of the two field names differs, which is
    // enough to make the records unequal.
    std::swap(reordered.updatedFields[0], reordered.updatedFields[1]);
    for (const auto& other : {pendingChange("attempt-2"), reordered}) {
        runToCompletion(state.clear(other));
        EXPECT_TRUE(stored().has_value());
    }
    runToCompletion(state.clear(pendingChange()));
    EXPECT_EQ(stored(), std::nullopt);
    runToCompletion(state.clear(pendingChange()));
}

TEST_F(UserConfigPendingStateTest, RefusesAnUnusableRecordToSaveAndKeepsTheStoredOne) {
    runToCompletion(state.save(pendingChange()));
    const auto before = stored();
    auto invalidConfig = pendingChange("attempt-2");
    // The id is fine here, so the refusal must come from checking the config itself.
    invalidConfig.config.version = 2;
    auto notUtf8 = pendingChange("attempt-\xff");
    // Three separate reasons to refuse: an empty id, a config with the wrong version, and an id
    // that is not UTF-8.
    for (const auto& refused : {pendingChange(""), invalidConfig, notUtf8}) {
        SCOPED_TRACE(refused.id);
        EXPECT_THROW(runToCompletion(state.save(refused)), UserConfigPendingStateError);
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(UserConfigPendingStateTest, ReportsAnUnusableStoredRecordAndPurgeDropsIt) {
    auto emptyId = nlohmann::ordered_json(pendingChange());
    emptyId["id"] = "";
    // Broken JSON, a complete record that fails only on its empty id, and valid JSON of the wrong
    // shape.
    for (const auto& text : {std::string("{"), emptyId.dump(), std::string("[]")}) {
        SCOPED_TRACE(text);
        backend->plant(kPendingService, kPendingKey, text);
        EXPECT_THROW(runToCompletion(state.load(kOwner)), UserConfigPendingStateError);
        // Clear cannot tell whether the stored record equals its argument, so it throws and leaves
        // the text alone.
        EXPECT_THROW(runToCompletion(state.clear(pendingChange())), UserConfigPendingStateError);
        EXPECT_EQ(stored(), text);
        // Even the other user's purge removes it, because the owner of an unusable record cannot
        // be established. For a readable record the same call would keep it.
        runToCompletion(state.purge(kOther));
        EXPECT_EQ(stored(), std::nullopt);
    }
}

TEST_F(UserConfigPendingStateTest, RunsBodiesInCallOrderAndAFailureBlocksNothing) {
    // Each body waits for the worker thread; unordered, the clear could read before the save.
    auto save = state.save(pendingChange());
    // Started before the save has been waited for. It removes the record only if it runs second.
    auto clear = state.clear(pendingChange());
    runToCompletion(std::move(save));
    runToCompletion(std::move(clear));
    EXPECT_EQ(stored(), std::nullopt);

    // All three are started before any is awaited. The first one fails, yet the save and load
    // behind it must still take their turns.
    auto refused = state.save(pendingChange(""));
    auto saved = state.save(pendingChange());
    auto loaded = state.load(kOwner);
    EXPECT_THROW(runToCompletion(std::move(refused)), UserConfigPendingStateError);
    runToCompletion(std::move(saved));
    EXPECT_EQ(runToCompletion(std::move(loaded)), pendingChange());
}

TEST_F(UserConfigPendingStateTest, PassesStoreFailuresThrough) {
    runToCompletion(state.save(pendingChange()));
    backend->failWith(-25308);
    // The store's own error type comes through, so callers can tell a failing store from an
    // unusable record.
    EXPECT_THROW(runToCompletion(state.load(kOwner)), KeychainStoreError);
    // Purge tolerates an unusable record but not a failed store call, since success would claim a
    // removal that did not happen.
    EXPECT_THROW(runToCompletion(state.purge(kOwner)), KeychainStoreError);
    backend->failWith(std::nullopt);
    EXPECT_TRUE(stored().has_value());
}

}  // namespace
}  // namespace quorla::secrets
