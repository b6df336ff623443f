/*
 * Checks how one profile update attempt per user and workspace is kept in the secure store. Saving
 * writes a JSON record with a digest of the fingerprint, the operation id and the profile source;
 * loading by fingerprint gives the id back only for the same fingerprint, and clearing removes the
 * record only when the id matches. The tests use the real keychain store with an in-memory backend
 * below it and a call counter above it, so they can compare raw items, plant broken ones and count
 * accesses. The current user is asked for at each call, which lets a test switch users under one
 * store.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceSharingProfileUpdateAttemptStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "AppComposition/WorkspaceSharing/WorkspaceProfileUpdateAttemptStoreError.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"
#include "AppLogic/testing/SecureStore/CountingSecureStore.h"
#include "AppLogic/testing/WorkspaceSharing/WorkspaceProfileSourcePrinting.h"
#include "LocalDBModel/Core/Sha256.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecureStoreKeys.h"
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::app_composition {
namespace workspace_sharing_profile_update_attempt_store_test {

using app_logic::StoredWorkspaceProfileUpdateAttempt;
using app_logic::WorkspaceProfileUpdateSource;
using Source = WorkspaceProfileUpdateSource;
using Avatar = app_logic::EditableMembershipAvatar;
using StoreError = WorkspaceProfileUpdateAttemptStoreError;
namespace Logic = app_logic::WorkspaceProfileUpdateLogic;

const std::string kService = "app.quorla.Quorla";
const domain::WorkspaceId kWorkspace{"w1"};
const sync::LocalOperationId kFirstOperation{"op1"};
const sync::LocalOperationId kSecondOperation{"op2"};
const Source kNewProfile{Source::NewProfile{
    {.avatar = {Avatar::UploadedImage{"avatars/u1/a.jpg"}}, .displayName = "Ann"}}};
const Source kKeptAvatar{Source::PreserveAvatar{"Bo"}};

// The error of type Error that `task` ends with, or none when it ends otherwise.
template <class Error, class T>
std::optional<Error> attemptStoreError(QCoro::Task<T> task) {
    try {
        if constexpr (std::is_void_v<T>) {
            runtime::runToCompletion(std::move(task));
        } else {
            (void)runtime::runToCompletion(std::move(task));
        }
    } catch (const Error& error) {
        // Returned as a value so that a caller can compare the optional directly with the error it
        // expects.
        return error;
    } catch (...) {
        // An error of another type fails the test here, so the std::nullopt returned below is not
        // mistaken for a success.
        ADD_FAILURE() << "another error";
    }
    return std::nullopt;
}

// The real keychain store over an in-memory backend, seen through a counter.
struct AttemptStoreFixture {
    // Kept as a member so that a test can read or plant items below the keychain store, or build a
    // second store over the same items.
    std::shared_ptr<secrets::testing::InMemorySecretBackend> backend =
        std::make_shared<secrets::testing::InMemorySecretBackend>();
    std::shared_ptr<app_logic::testing::CountingSecureStore> counted =
        std::make_shared<app_logic::testing::CountingSecureStore>(
            std::make_shared<secrets::KeychainStore>(kService, backend));
    // The store's callback reads this member, so assigning it changes the current user for the
    // next call; std::nullopt means there is none.
    std::optional<domain::UserId> user = domain::UserId{"u1"};
    // The callback captures this, so the fixture must stay where it was built for as long as the
    // store is used.
    WorkspaceSharingProfileUpdateAttemptStore store{counted, [this] { return user; }};

    // Needs a user: reading through an empty optional is undefined behaviour. The test without a
    // user therefore looks at the backend's items directly and does not call key or item.
    [[nodiscard]] std::string key(const domain::WorkspaceId& workspaceId = kWorkspace) const {
        return secrets::SecureStoreKeys::workspaceProfileUpdateAttempt(user->value,
                                                                       workspaceId.value);
    }
    [[nodiscard]] std::optional<std::string> item(
        const domain::WorkspaceId& workspaceId = kWorkspace) const {
        return backend->item(kService, key(workspaceId));
    }
    void save(const std::string& fingerprint, const sync::LocalOperationId& operationId,
              const Source& source, const domain::WorkspaceId& workspaceId = kWorkspace) {
        runtime::runToCompletion(store.save(fingerprint, operationId, source, workspaceId));
    }
    std::optional<StoredWorkspaceProfileUpdateAttempt> pending(
        const domain::WorkspaceId& workspaceId = kWorkspace) {
        return runtime::runToCompletion(store.loadPending(workspaceId));
    }
    std::optional<sync::LocalOperationId> operation(const std::string& fingerprint) {
        return runtime::runToCompletion(store.load(fingerprint, kWorkspace));
    }
};

TEST(WorkspaceSharingProfileUpdateAttemptStoreTest, WithoutAUserNothingReachesTheStore) {
    AttemptStoreFixture fixture;
    fixture.user = std::nullopt;
    auto& store = fixture.store;

    EXPECT_EQ(attemptStoreError<StoreError>(store.loadPending(kWorkspace)),
              StoreError::currentAccountRequired);
    EXPECT_EQ(attemptStoreError<StoreError>(store.load("fp", kWorkspace)),
              StoreError::currentAccountRequired);
    EXPECT_EQ(
        attemptStoreError<StoreError>(store.save("fp", kFirstOperation, kKeptAvatar, kWorkspace)),
        StoreError::currentAccountRequired);
    EXPECT_EQ(attemptStoreError<StoreError>(store.clear(kFirstOperation, kWorkspace)),
              StoreError::currentAccountRequired);
    // The user is checked before the secure store is touched at all, so even the two loads leave
    // the counter at zero.
    EXPECT_EQ(fixture.counted->calls(), 0);
    EXPECT_TRUE(fixture.backend->items().empty());
}

TEST(WorkspaceSharingProfileUpdateAttemptStoreTest, SavesTheCompactRecordAndFindsItByFingerprint) {
    AttemptStoreFixture fixture;
    const auto fingerprint = Logic::fingerprint(kWorkspace, kNewProfile);

    fixture.save(fingerprint, kFirstOperation, kNewProfile);

    // The record holds the SHA-256 digest of the fingerprint, not its text.
    const auto digest = local_db::sha256LowerHex(fingerprint);
    // The exact text is compared: no spaces, and the members in alphabetical order at each level.
    // A changed encoding shows up here even if it would still decode.
    EXPECT_EQ(
        fixture.item(),
        R"({"fingerprintDigest":")" + digest +
            R"(","operationId":"op1","profileSource":{"kind":"NEW","profile":{"avatar":{"kind":"UPLOADED_IMAGE","objectKey":"avatars/u1/a.jpg"},"displayName":"Ann"}}})");
    EXPECT_EQ(fixture.operation(fingerprint), kFirstOperation);
    // Another profile source in the same workspace gives another fingerprint, so the stored id is
    // not returned for it.
    EXPECT_EQ(fixture.operation(Logic::fingerprint(kWorkspace, kKeptAvatar)), std::nullopt);
    // A single added space is enough to miss, since the digests are compared and the fingerprint
    // is not trimmed.
    EXPECT_EQ(fixture.operation(fingerprint + " "), std::nullopt);
    EXPECT_EQ(fixture.pending(),
              StoredWorkspaceProfileUpdateAttempt(digest, kFirstOperation, kNewProfile));
    // The workspace is part of the key, so w2 has no record although w1 has one.
    EXPECT_EQ(fixture.pending(domain::WorkspaceId{"w2"}), std::nullopt);

    // A store made later over the same items sees the record.
    WorkspaceSharingProfileUpdateAttemptStore later(
        std::make_shared<secrets::KeychainStore>(kService, fixture.backend),
        [] { return std::optional(domain::UserId{"u1"}); });
    EXPECT_EQ(runtime::runToCompletion(later.load(fingerprint, kWorkspace)), kFirstOperation);
}

TEST(WorkspaceSharingProfileUpdateAttemptStoreTest, ALaterSaveReplacesAndClearRemovesOnlyItsOwnId) {
    AttemptStoreFixture fixture;
    fixture.save("first", kFirstOperation, kKeptAvatar);
    // Same user and workspace, hence the same key: this save overwrites the first record, and the
    // lookup of "first" below finds nothing.
    fixture.save("second", kSecondOperation, kNewProfile);
    ASSERT_EQ(fixture.pending(),
              StoredWorkspaceProfileUpdateAttempt(local_db::sha256LowerHex("second"),
                                                  kSecondOperation, kNewProfile));
    EXPECT_EQ(fixture.operation("first"), std::nullopt);

    // The stored id is op2, so clearing op1 must leave the record alone. A late clear for an older
    // attempt cannot delete a newer one.
    runtime::runToCompletion(fixture.store.clear(kFirstOperation, kWorkspace));
    EXPECT_EQ(fixture.pending()->operationId, kSecondOperation);
    EXPECT_EQ(fixture.counted->removeCount, 0);

    runtime::runToCompletion(fixture.store.clear(kSecondOperation, kWorkspace));
    EXPECT_EQ(fixture.pending(), std::nullopt);
    EXPECT_TRUE(fixture.backend->items().empty());

    // Nothing stored: clear reads and removes nothing.
    runtime::runToCompletion(fixture.store.clear(kSecondOperation, kWorkspace));
    // The count is still the 1 from the clear that matched.
    EXPECT_EQ(fixture.counted->removeCount, 1);
}

TEST(WorkspaceSharingProfileUpdateAttemptStoreTest, ARecordThatDoesNotDecodeReadsAsNoneAndStays) {
    const std::string zeros(64, '0');
    // Each row breaks at another depth: text that is not JSON, an object without the members, a
    // digest of 63 characters instead of 64, and a digest of full length with an unknown source
    // kind.
    for (
        const std::string& stored :
        {std::string("not json"), std::string("{}"),
         R"({"fingerprintDigest":")" + std::string(63, '0') +
             R"(","operationId":"op1","profileSource":{"kind":"PRESERVE_AVATAR","displayName":null}})",
         R"({"fingerprintDigest":")" + zeros +
             R"(","operationId":"op1","profileSource":{"kind":"UNKNOWN"}})"}) {
        SCOPED_TRACE(stored);
        // A new fixture for each row, so that the remove count and the stored items start empty.
        AttemptStoreFixture fixture;
        fixture.backend->plant(kService, fixture.key(), stored);

        EXPECT_EQ(fixture.pending(), std::nullopt);
        EXPECT_EQ(fixture.operation("fp"), std::nullopt);
        // A record that does not decode has no id to match, so clear leaves it in place and
        // returns without an error.
        runtime::runToCompletion(fixture.store.clear(kFirstOperation, kWorkspace));
        EXPECT_EQ(fixture.counted->removeCount, 0);
        EXPECT_EQ(fixture.item(), stored);

        // The unreadable record does not block the key: a save replaces it and the new id is
        // found.
        fixture.save("fp", kSecondOperation, kKeptAvatar);
        EXPECT_EQ(fixture.operation("fp"), kSecondOperation);
    }
}

TEST(WorkspaceSharingProfileUpdateAttemptStoreTest,
     KeysDifferPerUserAndWorkspaceAndMatchTheCatalogue) {
    struct Case {
        std::string userId;
        std::string workspaceId;
        std::string scope;
    };
    const std::vector<Case> cases{
        {"u1", "w1", R"(["u1","w1"])"},
        {"u2", "w1", R"(["u2","w1"])"},
        {"u1", "w2", R"(["u1","w2"])"},
        {"a\"b/c", "\u000B\u00E9", "[\"a\\\"b/c\",\"\\u000b\u00E9\"]"},
    };
    AttemptStoreFixture fixture;
    std::set<std::string> keys;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.scope);
        fixture.user = domain::UserId{row.userId};
        const std::string expected =
            "task-app.workspace-profile-update-attempt.v1." + local_db::sha256LowerHex(row.scope);
        const domain::WorkspaceId workspaceId{row.workspaceId};

        fixture.save("fp", kFirstOperation, kKeptAvatar, workspaceId);

        EXPECT_TRUE(fixture.backend->item(kService, expected).has_value());
        // The expected key is built here by hand, so the store and the shared key function are
        // each checked against the same text.
        EXPECT_EQ(
            secrets::SecureStoreKeys::workspaceProfileUpdateAttempt(row.userId, row.workspaceId),
            expected);
        // 45 characters of prefix plus 64 hex digits, however long the ids are.
        EXPECT_EQ(expected.size(), 109U);
        keys.insert(expected);
    }
    EXPECT_EQ(keys.size(), cases.size());
    // The rows share one fingerprint and one operation id, so four separate items show that the
    // key alone keeps them apart.
    EXPECT_EQ(fixture.backend->items().size(), cases.size());

    // Another user's record of the same workspace is not this user's.
    fixture.user = domain::UserId{"u3"};
    EXPECT_EQ(fixture.pending(domain::WorkspaceId{"w1"}), std::nullopt);
    // The operation id is the same one stored for u1 and u2 in w1. Only the user in the key
    // protects their records from this clear.
    runtime::runToCompletion(fixture.store.clear(kFirstOperation, domain::WorkspaceId{"w1"}));
    EXPECT_EQ(fixture.backend->items().size(), cases.size());
}

TEST(WorkspaceSharingProfileUpdateAttemptStoreTest, StoreErrorsPassThroughAndBadTextWritesNothing) {
    AttemptStoreFixture fixture;
    auto& store = fixture.store;

    // The byte 0xFF never occurs in UTF-8, so this id cannot go into the JSON record. The error
    // has to come before the write, which the set count of zero confirms.
    EXPECT_EQ(attemptStoreError<StoreError>(
                  store.save("fp", sync::LocalOperationId{"op\xFF"}, kKeptAvatar, kWorkspace)),
              StoreError::invalidStoredValue);
    EXPECT_EQ(fixture.counted->setCount, 0);
    EXPECT_TRUE(fixture.backend->items().empty());

    // These bytes are not valid UTF-8, and the keychain store itself refuses them. That is an
    // error for the caller, unlike text that can be read but does not decode, which counts as no
    // record.
    fixture.backend->plant(kService, fixture.key(), "{\xFF}");
    EXPECT_EQ(attemptStoreError<secrets::KeychainStoreError>(store.loadPending(kWorkspace)),
              secrets::KeychainStoreError::invalidStoredValue());
    EXPECT_EQ(
        attemptStoreError<secrets::KeychainStoreError>(store.clear(kFirstOperation, kWorkspace)),
        secrets::KeychainStoreError::invalidStoredValue());
    // The refused clear has left the item as it was.
    EXPECT_EQ(fixture.item(), "{\xFF}");

    const auto failure = secrets::KeychainStoreError::unexpectedStatus(-25308);
    // The status stays in force for the three calls below. Loading, saving and clearing must each
    // pass the keychain error on with its status, neither turned into a StoreError nor read as a
    // missing record.
    fixture.backend->failWith(-25308);
    EXPECT_EQ(attemptStoreError<secrets::KeychainStoreError>(store.load("fp", kWorkspace)),
              failure);
    EXPECT_EQ(attemptStoreError<secrets::KeychainStoreError>(
                  store.save("fp", kFirstOperation, kKeptAvatar, kWorkspace)),
              failure);
    EXPECT_EQ(
        attemptStoreError<secrets::KeychainStoreError>(store.clear(kFirstOperation, kWorkspace)),
        failure);
}

}  // namespace workspace_sharing_profile_update_attempt_store_test
}  // namespace quorla::app_composition
