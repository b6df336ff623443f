/*
 * Checks how KeychainStore turns its asynchronous get, set and remove into backend calls, and how
 * backend statuses become values or errors. Most tests share one in-memory backend, which counts
 * calls, accepts planted values and can be told to fail. A gated backend wraps it to hold the
 * first write on a worker thread, which makes the order of overlapping writes visible. The
 * installation id store is tested on top of the same layers.
 */
#include "Secrets/KeychainStore.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // Declared before the store because members are initialised in declaration order and the store
    // takes this pointer.
    std::shared_ptr<InMemorySecretBackend> backend = std::make_shared<InMemorySecretBackend>();
    KeychainStore store{"app.quorla.Quorla", backend};
};

TEST_F(KeychainStoreTest, ReadsNothingForAMissingKeyAndRemovesItWithoutError) {
    EXPECT_EQ(runtime::runToCompletion(store.get("k")), std::nullopt);
    EXPECT_NO_THROW(runtime::runToCompletion(store.remove("k")));
    EXPECT_TRUE(backend->items().empty());
}

TEST_F(KeychainStoreTest, UpdatesAnExistingItemInPlaceAndAddsOnlyAMissingOne) {
    runtime::runToCompletion(store.set("k", "first"));
    runtime::runToCompletion(store.set("k", "second"));
    // A set tries an update first and adds only when the item is not found. The first set costs
    // one update and one add, the second one update, which gives 2 and 1.
    EXPECT_EQ(backend->updates(), 2);
    EXPECT_EQ(backend->adds(), 1);
    EXPECT_EQ(backend->items(), (std::map<InMemorySecretBackend::Key, std::string>{
                                    {{"app.quorla.Quorla", "k"}, "second"}}));
    EXPECT_EQ(runtime::runToCompletion(store.get("k")), "second");

    // Another instance of the same service sees the same item.
    KeychainStore other("app.quorla.Quorla", backend);
    EXPECT_EQ(runtime::runToCompletion(other.get("k")), "second");
    runtime::runToCompletion(other.remove("k"));
    EXPECT_EQ(runtime::runToCompletion(store.get("k")), std::nullopt);
}

TEST_F(KeychainStoreTest, RefusesBytesThatAreNotUtf8AndLeavesThemStored) {
    // Three kinds of ill-formed UTF-8: a byte that can never occur, a lead byte without its
    // continuation, and an encoded surrogate (U+D800).
    for (const std::string bytes : {"ok\xff", "\xc3", "\xed\xa0\x80"}) {
        backend->plant("app.quorla.Quorla", "k", bytes);
        try {
            (void)runtime::runToCompletion(store.get("k"));
            ADD_FAILURE() << "ill-formed bytes were read";
        } catch (const KeychainStoreError& error) {
            EXPECT_EQ(error, KeychainStoreError::invalidStoredValue());
        }
        // A refused read must neither delete nor rewrite the item.
        EXPECT_EQ(backend->items().at({"app.quorla.Quorla", "k"}), bytes);
    }
    // The last three bytes are a genuine U+FFFD. It is valid text, so a check that decodes
    // leniently and then looks for replacement characters would wrongly refuse it.
    backend->plant("app.quorla.Quorla", "k", "caf\xc3\xa9 \xef\xbf\xbd");
    EXPECT_EQ(runtime::runToCompletion(store.get("k")), "caf\xc3\xa9 \xef\xbf\xbd");
}

TEST_F(KeychainStoreTest, TurnsOtherStatusesIntoUnexpectedStatus) {
    struct Case {
        std::int32_t status;
        // In these three fields an empty optional means that the operation must finish without
        // throwing.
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
    // Catches only KeychainStoreError; an exception of another type escapes and fails the test.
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
        // The status stays in force for all three operations below. With item-not-found, get
        // yields nothing and remove succeeds, but set sees it from the update and again from the
        // add, so it throws.
        backend->failWith(testCase.status);
        EXPECT_EQ(errorOf([&] { (void)runtime::runToCompletion(store.get("k")); }),
                  testCase.getError);
        EXPECT_EQ(errorOf([&] { runtime::runToCompletion(store.set("k", "v")); }),
                  testCase.setError);
        EXPECT_EQ(errorOf([&] { runtime::runToCompletion(store.remove("k")); }),
                  testCase.removeError);
    }
    backend->failWith(std::nullopt);
    // Failures are switched off first; the empty map then shows that no failed set left an item
    // behind.
    EXPECT_TRUE(backend->items().empty());
}

// A backend whose first write waits until the test lets it go, as an unlock prompt does.
class GatedSecretBackend final : public SecretBackend {
public:
    explicit GatedSecretBackend(std::shared_ptr<InMemorySecretBackend> items)
        : items_(std::move(items)) {}

    // May be called once only, since a promise throws when set twice. Until it is called, the
    // first write blocks its worker thread.
    void open() { gate_.set_value(); }
    // Whether the first write has reached the backend within `limit`.
    [[nodiscard]] bool firstWriteArrives(std::chrono::seconds limit) const {
        // The limit turns a write that never arrives into a test failure instead of a hang.
        return arrived_.wait_for(limit) == std::future_status::ready;
    }
    [[nodiscard]] std::vector<std::string> writes() const {
        // The worker may be appending at the same moment, so the list is copied under the lock.
        const std::scoped_lock lock(mutex_);
        return writes_;
    }

    SecretReadResult read(const std::string& service, const std::string& account) override {
        return items_->read(service, account);
    }
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override {
        bool first = false;
        {
            // The lock covers only the check and the append. Waiting for the gate while holding it
            // would block writes(), which the test calls while the first write is held.
            const std::scoped_lock lock(mutex_);
            first = writes_.empty();
            writes_.push_back(data);
        }
        if (first) {
            // Signalled after the append, so a caller that saw the arrival also finds the value in
            // writes().
            arrival_.set_value();
            opened_.wait();
        }
        return items_->update(service, account, data);
    }
    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override {
        // Not recorded: each set begins with an update, so recording here too would list a new
        // item's value twice.
        return items_->add(service, account, data);
    }
    std::int32_t remove(const std::string& service, const std::string& account) override {
        return items_->remove(service, account);
    }

private:
    std::shared_ptr<InMemorySecretBackend> items_;
    std::promise<void> gate_;
    // Initialised from the promise above it, so the declaration order matters. The future can be
    // taken from the promise only once, hence the shared copy.
    std::shared_future<void> opened_ = gate_.get_future().share();
    std::promise<void> arrival_;
    std::shared_future<void> arrived_ = arrival_.get_future().share();
    mutable std::mutex mutex_;
    std::vector<std::string> writes_;
};

TEST_F(KeychainStoreTest, TakesTurnsInCallOrderBeforeAnyWorkerWaits) {
    const auto gated = std::make_shared<GatedSecretBackend>(backend);
    // Held by pointer so that the test can destroy the store while its writes are still pending.
    auto gatedStore = std::make_unique<KeychainStore>("app.quorla.Quorla", gated);

    auto first = gatedStore->set("k", "first");
    auto second = gatedStore->set("k", "second");
    // The write arrives although nothing has been run to completion yet, so set starts its work
    // when called. The assertion stops the test here if it does not.
    ASSERT_TRUE(gated->firstWriteArrives(std::chrono::seconds(10)));
    // The second write waits for its turn on the main thread, not on a worker.
    EXPECT_EQ(gated->writes(), std::vector<std::string>{"first"});
    // The work holds the backend itself: the store may go while it runs.
    gatedStore.reset();
    // Has to come before the waits below, because the first set cannot finish while the gate is
    // closed.
    gated->open();
    runtime::runToCompletion(std::move(first));
    runtime::runToCompletion(std::move(second));

    // The second value is last both in the call order and in the stored item.
    EXPECT_EQ(gated->writes(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(backend->item("app.quorla.Quorla", "k"), "second");
}

TEST_F(KeychainStoreTest, KeepsTheInstallationIdUnderItsKey) {
    KeychainInstallationIdStore installationIds(
        std::make_shared<KeychainStore>("app.quorla.Quorla", backend));
    EXPECT_EQ(runtime::runToCompletion(installationIds.get()), std::nullopt);
    runtime::runToCompletion(installationIds.set("4f6c..."));
    // The literal key pins the stored name; a changed name would make ids already saved look
    // missing.
    EXPECT_EQ(backend->item("app.quorla.Quorla", "task-app.installation-id.v1"), "4f6c...");
    EXPECT_EQ(runtime::runToCompletion(installationIds.get()), "4f6c...");
    // A failing backend must surface as an error, not as an absent id.
    backend->failWith(-25308);
    EXPECT_THROW(runtime::runToCompletion(installationIds.get()), KeychainStoreError);
}

TEST(KeychainStore, RefusesAnEmptyServiceName) {
    try {
        // The check sits in the constructor, so no store with an empty service can come into
        // being.
        KeychainStore store("", std::make_shared<InMemorySecretBackend>());
        FAIL() << "an empty service was accepted";
    } catch (const KeychainStoreError& error) {
        EXPECT_EQ(error, KeychainStoreError::bundleIdentifierUnavailable());
    }
}

}  // namespace
}  // namespace quorla::secrets
