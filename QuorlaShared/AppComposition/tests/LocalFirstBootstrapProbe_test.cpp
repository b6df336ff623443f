/*
 * Checks the order in which the bootstrap probe looks for an answer: the account data already
 * open, then the current user's own local database, and the server only if neither knows the
 * account. A ready answer from the server is followed by connecting the account, and the outcome
 * of that connection becomes the result. The fixture joins real account data with a fake opener
 * and a fake server probe, whose recorded calls show who decided. Promises used as gates hold an
 * opening halfway, so that tests can act while it is under way.
 */
#include "AppComposition/LocalFirstBootstrapProbe.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/testing/AccountDataHarness.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/testing/Bootstrap/BootstrapPrinting.h"
#include "AppLogic/testing/Bootstrap/FakeBootstrapProbing.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace local_first_bootstrap_probe_test {

using app_logic::BootstrapFailureReason;
using app_logic::BootstrapResult;
using app_logic::BootstrapRetryReason;
using app_logic::InitialAccountSyncError;
using app_logic::testing::noWorkspacesState;
using app_logic::testing::readyState;
using rpc_contract::BootstrapLocale;
using runtime::runToCompletion;
using runtime::runUntilIdle;

// The one result for a missing user, a changed user and denied access.
const BootstrapResult kRejected =
    BootstrapResult::failed(BootstrapFailureReason::authenticationRejected);

// The probe reads its own current user, so a test can change it without the controller noticing.
class LocalFirstBootstrapProbeTest : public ::testing::Test {
protected:
    // For tests that only need the final result; those that act during the probe call probe_
    // directly and keep its task.
    [[nodiscard]] BootstrapResult probe() {
        return runToCompletion(probe_.probe(BootstrapLocale::ja, {}));
    }

    testing::AccountDataHarness accountData_;
    // Read through the callback below each time the probe asks, so changing it takes effect even
    // in the middle of a probe.
    std::optional<std::string> current_ = "u1";
    std::shared_ptr<app_logic::testing::FakeBootstrapProbing> authoritative_ =
        std::make_shared<app_logic::testing::FakeBootstrapProbing>();
    // Must stay the last member: members are built in order of declaration, and this one takes the
    // address of the store and the fake server probe.
    LocalFirstBootstrapProbe probe_{&accountData_.store, [this] { return current_; },
                                    authoritative_};
};

// Data already shown for the current user settles the probe by itself. A failing sync does not
// matter, as the local data can still be used.
TEST_F(LocalFirstBootstrapProbeTest, LocalDataOfTheCurrentUserIsReadyAtOnce) {
    struct Case {
        const char* name;
        local_db::LocalInitialTaskListState local;
        bool syncFailing;
    };
    const std::vector<Case> cases = {
        {"ready", readyState("u1"), false},
        {"no workspaces", noWorkspacesState("u1"), false},
        {"ready while sync fails", readyState("u1"), true},
    };
    for (const auto& [name, local, syncFailing] : cases) {
        SCOPED_TRACE(name);
        accountData_.connect("u1", local);
        if (syncFailing) {
            // Reports the failure the way a sync pass would, through the callbacks handed over at
            // the latest opening.
            runToCompletion(accountData_.opener.callbacks.back().syncFailed(
                InitialAccountSyncError{.reason = InitialAccountSyncError::Reason::offline}));
            runUntilIdle();
            ASSERT_TRUE(accountData_.store.state().syncFailure.has_value());
        }

        EXPECT_EQ(probe(), BootstrapResult::ready("u1"));
        EXPECT_EQ(authoritative_->probes.count(), 0u);
        // The harness's own connect is not in this list, so an empty list means that the probe
        // opened nothing.
        EXPECT_TRUE(accountData_.opener.openedUsers.empty());
    }
}

// Without usable open data the probe opens the current user's database itself, also when another
// user's data has to give way.
TEST_F(LocalFirstBootstrapProbeTest, TheCurrentUsersOwnDatabaseDecidesBeforeTheServer) {
    struct Case {
        const char* name;
        // The account open before the probe, if any.
        const char* openUser;
    };
    const Case cases[] = {
        {"nothing open yet", nullptr},
        {"another user's data open", "u2"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.openUser != nullptr) {
            accountData_.connect(row.openUser, readyState(row.openUser));
        }
        // Set after the other user was connected, so the opening made by the probe is the one that
        // finds u1.
        accountData_.opener.store->setTaskList(readyState("u1"));

        EXPECT_EQ(probe(), BootstrapResult::ready("u1"));

        EXPECT_EQ(authoritative_->probes.count(), 0u) << "the network decided";
        EXPECT_EQ(accountData_.opener.openedUsers, std::vector<std::string>{"u1"});
        EXPECT_EQ(accountData_.store.state().local, readyState("u1"));
        // The next case needs to start with nothing open, and the list of openings would otherwise
        // go on growing.
        runToCompletion(accountData_.controller->disconnect());
        accountData_.opener.openedUsers.clear();
    }
}

TEST_F(LocalFirstBootstrapProbeTest, AnOpeningStillUnderWayIsAwaitedNotTheServer) {
    // The account start began the opening; the probe's first look finds it loading.
    accountData_.opener.store->setTaskList(readyState("u1"));
    // With a gate in place, an opening stops there until the gate is resolved.
    accountData_.opener.openGate.emplace();
    // The copy refers to the same promise as the opener's, so resolving it lets the opening go on.
    auto gate = *accountData_.opener.openGate;
    auto starting = accountData_.controller->connect("u1", false);
    runUntilIdle();
    ASSERT_EQ(accountData_.store.state().local, local_db::LocalInitialTaskListState::loading());

    auto probing = probe_.probe(BootstrapLocale::en, {});
    runUntilIdle();
    // The loop is idle and the probe still has no answer, so it is waiting for the opening and has
    // not turned to the server.
    EXPECT_EQ(authoritative_->probes.count(), 0u);
    gate.resolve();

    EXPECT_EQ(runToCompletion(std::move(probing)), BootstrapResult::ready("u1"));
    // The first connect has to end too, before the fixture it works on is taken down.
    runToCompletion(std::move(starting));
    EXPECT_EQ(authoritative_->probes.count(), 0u);
    EXPECT_EQ(accountData_.opener.openedUsers, std::vector<std::string>{"u1"}) << "opened once";
}

// The only path that needs all the steps: look locally, ask the server, then connect the account
// that the server has set up.
TEST_F(LocalFirstBootstrapProbeTest, ADatabaseWithoutTheUsersAccountAsksTheServerAndConnects) {
    accountData_.opener.store->setTaskList(local_db::LocalInitialTaskListState::noAccount());
    auto probing = probe_.probe(BootstrapLocale::ja, {});
    // Waiting for the call proves that the local look is over, so the data set below cannot be
    // taken for its result.
    ASSERT_TRUE(runtime::runUntil([&] { return authoritative_->probes.count() == 1u; }));
    EXPECT_EQ(std::get<0>(authoritative_->probes.calls()[0]), BootstrapLocale::ja);

    // The server's first setup, then the initial sync brings the account.
    accountData_.opener.store->setTaskList(readyState("u1"));
    // Answered only after the local data has changed, because the probe connects as soon as it has
    // the answer.
    authoritative_->probes.answer(BootstrapResult::ready("u1"));

    EXPECT_EQ(runToCompletion(std::move(probing)), BootstrapResult::ready("u1"));
    EXPECT_EQ(accountData_.opener.openedUsers, std::vector<std::string>{"u1"});
    EXPECT_EQ(accountData_.store.state().local, readyState("u1"));
}

// Having no workspaces is a valid local answer, so the result is ready even if the sync pass fails
// for being offline.
TEST_F(LocalFirstBootstrapProbeTest, AnAccountWithoutWorkspacesIsKnownLocallyOnlineOrOffline) {
    using Reason = InitialAccountSyncError::Reason;
    struct Case {
        const char* name;
        std::optional<Reason> passFailure;
    };
    const Case cases[] = {
        {"online", std::nullopt},
        {"offline", Reason::offline},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Shown as loading until a pass has ended; a server asked offline could not answer.
        accountData_.opener.store->setTaskList(noWorkspacesState("u1"));
        *accountData_.opener.syncFailure = row.passFailure;
        // Prepared as a trap: if the probe did ask the server, it would return this retry and not
        // ready.
        authoritative_->probes.answer(BootstrapResult::retryable(BootstrapRetryReason::offline));

        EXPECT_EQ(probe(), BootstrapResult::ready("u1"));

        EXPECT_EQ(authoritative_->probes.count(), 0u) << "the network decided";
        EXPECT_EQ(accountData_.opener.openedUsers, std::vector<std::string>{"u1"});
        // Resets the account for the next case, which must go through an opening and a pass of its
        // own.
        runToCompletion(accountData_.controller->disconnect());
        accountData_.opener.openedUsers.clear();
    }
}

// Only a ready answer leads to a connection; the others are handed back unchanged, with the
// version and address of a blocked one intact.
TEST_F(LocalFirstBootstrapProbeTest, AnAnswerOtherThanReadyIsReturnedWithoutConnecting) {
    accountData_.opener.store->setTaskList(local_db::LocalInitialTaskListState::noAccount());
    const std::vector<BootstrapResult> answers = {
        BootstrapResult::blocked(
            {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "https://example.invalid/app"}),
        BootstrapResult::retryable(BootstrapRetryReason::offline),
        BootstrapResult::failed(BootstrapFailureReason::configuration),
    };
    // The cases share one fixture on purpose, so the counts at the end cover all three probes
    // together.
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.status());
        authoritative_->probes.answer(answer);

        EXPECT_EQ(probe(), answer);
    }
    // Only the first look opened the user's database (without an account in it); no answer
    // was followed by a pass of its own.
    runUntilIdle();
    EXPECT_EQ(accountData_.opener.openedUsers, std::vector<std::string>{"u1"});
    EXPECT_EQ(std::ranges::count(*accountData_.opener.log, std::string("u1.synchronize")), 1);
}

// Without a user there is no database to look into, so the server is asked directly. Its ready
// answer still cannot be used, as there is nobody to connect.
TEST_F(LocalFirstBootstrapProbeTest, WithoutACurrentUserAReadyAnswerIsRejected) {
    current_.reset();
    authoritative_->probes.answer(BootstrapResult::ready("u1"));

    EXPECT_EQ(probe(), kRejected);
    EXPECT_EQ(authoritative_->probes.count(), 1u);
    EXPECT_TRUE(accountData_.opener.openedUsers.empty());
}

// The reason for a failed pass decides the result: offline can be retried as such, denied access
// is a rejection, and the remaining reasons count as a service that is unavailable.
TEST_F(LocalFirstBootstrapProbeTest, AFailedConnectionBecomesTheResultOfItsCode) {
    using Reason = InitialAccountSyncError::Reason;
    struct Case {
        Reason reason;
        BootstrapResult expected;
    };
    const BootstrapResult unavailable =
        BootstrapResult::retryable(BootstrapRetryReason::serviceUnavailable);
    // With no account in the database the local look cannot settle the probe, so every case gets
    // as far as the connection.
    accountData_.opener.store->setTaskList(local_db::LocalInitialTaskListState::noAccount());
    const std::vector<Case> cases = {
        {Reason::offline, BootstrapResult::retryable(BootstrapRetryReason::offline)},
        {Reason::accessDenied, kRejected},
        {Reason::syncFailed, unavailable},
        {Reason::invalidDocument, unavailable},
        {Reason::stopped, unavailable},
    };
    for (const auto& [reason, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(reason));
        *accountData_.opener.syncFailure = reason;
        // The server says ready each time, so a result other than ready must come from the
        // connection.
        authoritative_->probes.answer(BootstrapResult::ready("u1"));

        EXPECT_EQ(probe(), expected);
        // Ends the failed connection, so that the next reason is met by a new one.
        runToCompletion(accountData_.controller->disconnect());
    }
}

TEST_F(LocalFirstBootstrapProbeTest, AnOpeningThatFailsIsAnUnavailableService) {
    accountData_.opener.failOpening = true;
    // The server's ready does not help if the database cannot be opened; the result is a retry and
    // not a final failure.
    authoritative_->probes.answer(BootstrapResult::ready("u1"));

    EXPECT_EQ(probe(), BootstrapResult::retryable(BootstrapRetryReason::serviceUnavailable));
}

// The user is compared again after the waiting, so data opened for u1 is never reported as ready
// to u2.
TEST_F(LocalFirstBootstrapProbeTest, AUserChangeDuringTheConnectionIsRejected) {
    accountData_.opener.openGate.emplace();
    auto gate = *accountData_.opener.openGate;
    authoritative_->probes.answer(BootstrapResult::ready("u1"));
    auto probing = probe_.probe(BootstrapLocale::en, {});
    runUntilIdle();
    // Makes sure that the opening for u1 has begun and is held at the gate before the user
    // changes.
    ASSERT_EQ(accountData_.opener.openedUsers, std::vector<std::string>{"u1"});

    // From here on the callback gives u2, while the opening under way is still the one for u1.
    current_ = "u2";
    gate.resolve();

    EXPECT_EQ(runToCompletion(std::move(probing)), kRejected);
}

}  // namespace local_first_bootstrap_probe_test
}  // namespace quorla::app_composition
