#include "Secrets/KeychainStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainInstallationIdStore.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::secrets {
namespace {

using testing::InMemorySecretBackend;

class KeychainStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemorySecretBackend> backend = std::make_shared<InMemorySecretBackend>();
    KeychainStore store{"app.quorla.Quorla", backend};
};

TEST_F(KeychainStoreTest, ReadsNothingForAMissingKeyAndRemovesItWithoutError) {
    EXPECT_EQ(runtime::runToCompletion(store.get("k")), std::nullopt);
    EXPECT_NO_THROW(runtime::runToCompletion(store.remove("k")));
    EXPECT_TRUE(backend->items().empty());
}

TEST_F(KeychainStoreTest, UpdatesAnExistingItemInPlaceAndAddsOnlyAMissingOne) {
    runtime::runToCompletion(store.set("first", "k"));
    runtime::runToCompletion(store.set("second", "k"));
    EXPECT_EQ(backend->updates(), 2);
    EXPECT_EQ(backend->adds(), 1);
    EXPECT_EQ(backend->items(), (std::map<InMemorySecretBackend::Key, std::string>{
                                    {{"app.quorla.Quorla", "k"}, "second"}}));
    EXPECT_EQ(runtime::runToCompletion(store.get("k")), "second");

    // Another instance of the same service sees the same item.
    KeychainStore other("app.quorla.Quorla", backend);
    EXPECT_EQ(other.getNow("k"), "second");
    other.removeNow("k");
    EXPECT_EQ(store.getNow("k"), std::nullopt);
}

TEST_F(KeychainStoreTest, RefusesBytesThatAreNotUtf8AndLeavesThemStored) {
    for (const std::string bytes : {"ok\xff", "\xc3", "\xed\xa0\x80"}) {
        backend->plant("app.quorla.Quorla", "k", bytes);
        try {
            (void)runtime::runToCompletion(store.get("k"));
            ADD_FAILURE() << "ill-formed bytes were read";
        } catch (const KeychainStoreError& error) {
            EXPECT_EQ(error, KeychainStoreError::invalidStoredValue());
        }
        EXPECT_EQ(backend->items().at({"app.quorla.Quorla", "k"}), bytes);
    }
    backend->plant("app.quorla.Quorla", "k", "caf\xc3\xa9 \xef\xbf\xbd");
    EXPECT_EQ(store.getNow("k"), "caf\xc3\xa9 \xef\xbf\xbd");
}

TEST_F(KeychainStoreTest, TurnsOtherStatusesIntoUnexpectedStatus) {
    struct Case {
        std::int32_t status;
        std::optional<KeychainStoreError> getError;
        std::optional<KeychainStoreError> setError;
        std::optional<KeychainStoreError> removeError;
    };
    const auto unexpected = KeychainStoreError::unexpectedStatus;
    const Case cases[] = {
        {-25308, unexpected(-25308), unexpected(-25308), unexpected(-25308)},
        // Not found after the update means the add also failed.
        {kSecretStatusItemNotFound, std::nullopt, unexpected(kSecretStatusItemNotFound),
         std::nullopt},
        {-1, unexpected(-1), unexpected(-1), unexpected(-1)},
    };
    const auto errorOf = [](auto operation) -> std::optional<KeychainStoreError> {
        try {
            operation();
        } catch (const KeychainStoreError& error) {
            return error;
        }
        return std::nullopt;
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.status);
        backend->failWith(testCase.status);
        EXPECT_EQ(errorOf([&] { (void)store.getNow("k"); }), testCase.getError);
        EXPECT_EQ(errorOf([&] { store.setNow("v", "k"); }), testCase.setError);
        EXPECT_EQ(errorOf([&] { store.removeNow("k"); }), testCase.removeError);
    }
    backend->failWith(std::nullopt);
    EXPECT_TRUE(backend->items().empty());
}

TEST_F(KeychainStoreTest, KeepsTheInstallationIdUnderItsKey) {
    KeychainInstallationIdStore installationIds(
        std::make_shared<KeychainStore>("app.quorla.Quorla", backend));
    EXPECT_EQ(runtime::runToCompletion(installationIds.get()), std::nullopt);
    runtime::runToCompletion(installationIds.set("4f6c..."));
    EXPECT_EQ(backend->item("app.quorla.Quorla", "task-app.installation-id.v1"), "4f6c...");
    EXPECT_EQ(runtime::runToCompletion(installationIds.get()), "4f6c...");
    backend->failWith(-25308);
    EXPECT_THROW(runtime::runToCompletion(installationIds.get()), KeychainStoreError);
}

TEST(KeychainStore, RefusesAnEmptyServiceName) {
    try {
        KeychainStore store("", std::make_shared<InMemorySecretBackend>());
        FAIL() << "an empty service was accepted";
    } catch (const KeychainStoreError& error) {
        EXPECT_EQ(error, KeychainStoreError::bundleIdentifierUnavailable());
    }
}

}  // namespace
}  // namespace quorla::secrets
