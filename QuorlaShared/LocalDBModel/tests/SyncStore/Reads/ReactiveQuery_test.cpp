/*
 * Checks a query made of two functions, one that reads the current value and one that registers
 * for changes. The query counts rows through an instrumented driver over the in-memory one, so the
 * tests can commit changes and force failures. A notification carries no value; a subscriber has
 * to call the reader again. Registrations last until they are ended explicitly.
 */
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/testing/SyncStore/InMemoryLocalInitialSyncDriver.h"
#include "LocalDBModel/testing/SyncStore/InstrumentedSyncDriver.h"

namespace quorla::local_db {
namespace {

using testing::InMemoryLocalInitialSyncDriver;
using testing::InstrumentedSyncDriver;

// The number of pending clean-ups of user "u", read through the driver as a store query reads.
ReactiveQuery<std::size_t, LocalSyncReadError> pendingCleanupCount(
    const std::shared_ptr<InstrumentedSyncDriver>& driver) {
    // Both functions capture the shared pointer by value, so the driver lives at least as long as
    // the query.
    return {.reader = [driver]() -> std::expected<std::size_t, LocalSyncReadError> {
                try {
                    return driver->readPendingWorkspaceArtifactCleanups(domain::UserId{"u"}).size();
                } catch (...) {
                    // The reader reports failure through its result. Any exception becomes the one
                    // read error, and its message, such as "disk gone", is dropped.
                    return std::unexpected(LocalSyncReadError{});
                }
            },
            .subscriber =
                [driver](std::function<void()> onChange) {
                    return driver->subscribe(std::move(onChange));
                }};
}

void insertCleanup(LocalInitialSyncDriver& driver, const char* workspaceId) {
    driver.transaction([&](LocalInitialSyncTransaction& transaction) {
        transaction.insertPendingWorkspaceArtifactCleanup(domain::UserId{"u"},
                                                          domain::WorkspaceId{workspaceId});
    });
}

class ReactiveQueryTest : public ::testing::Test {
protected:
    std::shared_ptr<InstrumentedSyncDriver> driver_ = std::make_shared<InstrumentedSyncDriver>(
        std::make_shared<InMemoryLocalInitialSyncDriver>());
    // Members are initialised in order of declaration, so this one must stay below driver_, which
    // it uses.
    ReactiveQuery<std::size_t, LocalSyncReadError> query_ = pendingCleanupCount(driver_);
};

TEST_F(ReactiveQueryTest, ReadsTheCommittedStateThroughItsReaderEveryTime) {
    const auto before = query_.reader();
    insertCleanup(*driver_, "w1");
    const auto after = query_.reader();
    // The failure is set after the second read, so the three results show an empty store, one
    // committed row and an error. The earlier results are plain values and do not change with the
    // store.
    driver_->failWith([] { throw std::runtime_error("disk gone"); });
    const auto failed = query_.reader();

    EXPECT_EQ(before, 0U);
    EXPECT_EQ(after, 1U);
    EXPECT_EQ(failed, std::unexpected(LocalSyncReadError{}));
}

TEST_F(ReactiveQueryTest, CallsBackAfterCommitsUntilUnsubscribed) {
    int changes = 0;
    const ReactiveQuerySubscription subscription = query_.subscribe([&] { ++changes; });

    insertCleanup(*driver_, "w1");
    // The count is saved before unsubscribing, so the checks can tell one call during the
    // subscription from none after it.
    const int changesWhileSubscribed = changes;
    subscription.unsubscribe();
    insertCleanup(*driver_, "w2");

    EXPECT_EQ(changesWhileSubscribed, 1);
    EXPECT_EQ(changes, 1);
}

// The handle's destructor does not end the registration, so a caller that drops it can no longer
// stop the callbacks. The callback here refers to a local variable, which is still alive when the
// commit calls it.
TEST_F(ReactiveQueryTest, DroppingASubscriptionLeavesTheCallbackRegistered) {
    int changes = 0;
    {
        const auto dropped = query_.subscribe([&] { ++changes; });
    }

    insertCleanup(*driver_, "w1");

    EXPECT_EQ(changes, 1);
}

// Copies share one registration. Three requests over two handles run the end function once, so a
// late or repeated unsubscribe does nothing.
TEST(ReactiveQuerySubscriptionTest, EndsTheRegistrationOnceWhicheverCopyAsks) {
    int unsubscribed = 0;
    const ReactiveQuerySubscription subscription([&] { ++unsubscribed; });
    const ReactiveQuerySubscription copy = subscription;

    subscription.unsubscribe();
    subscription.unsubscribe();
    copy.unsubscribe();

    EXPECT_EQ(unsubscribed, 1);
}

}  // namespace
}  // namespace quorla::local_db
