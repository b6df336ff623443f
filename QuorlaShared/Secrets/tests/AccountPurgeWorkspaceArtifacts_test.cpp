/*
 * Checks that the purge driver passes its work on to the two deletions it is given and lets their
 * failures through. The fixture joins it to a real `KeychainStore` over an in-memory backend and
 * to a cache deletion that records its arguments. Tests then look at the backend's items and at
 * the recorded paths.
 */
#include "Secrets/AccountPurgeWorkspaceArtifacts.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecureStoreKeys.h"
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::secrets {
namespace {

using runtime::runToCompletion;

class AccountPurgeWorkspaceArtifactsTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::InMemorySecretBackend> backend =
        std::make_shared<testing::InMemorySecretBackend>();
    std::shared_ptr<KeychainStore> store = std::make_shared<KeychainStore>("app", backend);
    std::vector<std::vector<std::string>> deletedCaches;
    // Read when a deletion runs, not when the driver is built, so a test can switch it midway.
    bool cacheFails = false;
    AccountPurgeWorkspaceArtifacts driver{
        [this](std::string key) { return store->remove(std::move(key)); },
        [this](std::vector<std::string> segments) -> QCoro::Task<void> {
            // Throws before anything is recorded, so a failed deletion leaves `deletedCaches` as
            // it was.
            if (cacheFails) {
                throw std::runtime_error("cache busy");
            }
            deletedCaches.push_back(std::move(segments));
            co_return;
        }};
};

TEST_F(AccountPurgeWorkspaceArtifactsTest, DigestsTheUtf8BytesAsIs) {
    EXPECT_EQ(runToCompletion(driver.digestSHA256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(runToCompletion(driver.digestSHA256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The same visible letter, composed as C3 A9 and decomposed as 65 CC 81: the digests must
    // differ, so no Unicode normalization may come before hashing.
    EXPECT_NE(runToCompletion(driver.digestSHA256("\xc3\xa9")),
              runToCompletion(driver.digestSHA256("e\xcc\x81")));
}

TEST_F(AccountPurgeWorkspaceArtifactsTest, ForwardsDeletionsAndTheirFailures) {
    const auto grant = SecureStoreKeys::workspaceAttachmentGrant("u", "w");
    runtime::runToCompletion(store->set(grant, "grant"));
    runToCompletion(driver.deleteSecureStoreItem(grant));
    // The second deletion finds no item and must still succeed, so a purge can be repeated.
    runToCompletion(driver.deleteSecureStoreItem(grant));
    EXPECT_TRUE(backend->items().empty());

    runToCompletion(driver.deleteCacheDirectory({"a", "b"}));
    EXPECT_EQ(deletedCaches, (std::vector<std::vector<std::string>>{{"a", "b"}}));
    cacheFails = true;
    EXPECT_THROW(runToCompletion(driver.deleteCacheDirectory({"a"})), std::runtime_error);
    // With a status other than success or item-not-found, the store's error has to reach the
    // caller of the driver.
    backend->failWith(-25308);
    EXPECT_THROW(runToCompletion(driver.deleteSecureStoreItem(grant)), KeychainStoreError);

    // The cache hooks touch nothing, whatever the identifiers.
    runToCompletion(
        driver.prepareCacheDirectoryDeletion(domain::UserId{"u"}, domain::WorkspaceId{"w"}));
    runToCompletion(
        driver.didAttemptCacheDirectoryDeletion(domain::UserId{""}, domain::WorkspaceId{""}));
    // Still the one entry from the successful deletion of "a", "b": neither the failed deletion
    // nor the hooks added another.
    EXPECT_EQ(deletedCaches.size(), 1U);
}

}  // namespace
}  // namespace quorla::secrets
