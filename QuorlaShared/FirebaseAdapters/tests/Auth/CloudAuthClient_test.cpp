/*
 * Runs the cloud auth client against the fixture's identity peer, a clock moved by hand and an
 * in-memory secret store. The first group of tests covers requests, token refresh, stored records
 * and observers with a client that reads its record while it is being made. The second group uses
 * a keyring whose reads can be held, to check what happens when the user changes while a read
 * waits. Work on the store may run on a worker, so tests finish the offloaded work, and let the
 * loop go idle where reports matter, before they look at the outcome. To see what was stored, they
 * make another client on the same store or read the item itself.
 */
#include "FirebaseAdapters/Auth/CloudAuthClient.h"

#include <functional>
#include <vector>

#include <QTimer>

#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Auth/AuthServiceError.h"
#include "FirebaseAdapters/tests/Auth/CloudAuthTest.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecretServiceBackend.h"
#include "Secrets/testing/InMemorySecretBackend.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::AuthenticationUser;

constexpr double kHourMilliseconds = 3600 * 1000;

// The code of the AuthServiceError `task` ends with; none when it ends otherwise.
template <class T>
std::optional<int> serviceErrorCode(QCoro::Task<T> task) {
    // Errors of other types are not caught and fail the calling test; none therefore means that
    // the task succeeded.
    try {
        runtime::runToCompletion(std::move(task));
    } catch (const AuthServiceError& error) {
        return error.code();
    }
    return std::nullopt;
}

using CloudAuthClientTest = CloudAuthTest;

TEST_F(CloudAuthClientTest, RequestsCarryTheKeyAndTheServicesBodies) {
    const auto user = runtime::runToCompletion(client->signInAnonymously({}));
    // The true forces a refresh although the token is new; with false the kept token would be
    // returned and no second request sent.
    runtime::runToCompletion(client->idToken(user.uid, true, {}));

    const auto requests = peer_->takeIdentityRequests();

    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].path, "/v1/accounts:signUp");
    // Compares the whole query, so an extra parameter would fail as well as a missing key.
    EXPECT_EQ(requests[0].query, (std::map<std::string, std::string>{{"key", "test-api-key"}}));
    EXPECT_EQ(nlohmann::json::parse(requests[0].body),
              (nlohmann::json{{"returnSecureToken", true}}));
    EXPECT_EQ(requests[1].path, "/v1/token");
    EXPECT_EQ(requests[1].contentType, "application/x-www-form-urlencoded");
    // The rest of the refresh token is the peer's choice, so just the start of the body is fixed.
    EXPECT_TRUE(requests[1].body.starts_with("grant_type=refresh_token&refresh_token=rt-"));
}

TEST_F(CloudAuthClientTest, TheTokenIsKeptUntilFiveMinutesBeforeItExpires) {
    const auto user = runtime::runToCompletion(client->signInAnonymously({}));
    const auto first = runtime::runToCompletion(client->idToken(user.uid, false, {}));
    forgetIdentityRequests();

    // One hour less five minutes is 3300000 ms. At 3299999 ms the first token is still returned
    // without a request, and the one millisecond added below makes the next call refresh it.
    clock.advanceBy(kHourMilliseconds - 5 * 60 * 1000 - 1);
    EXPECT_EQ(runtime::runToCompletion(client->idToken(user.uid, false, {})), first);
    EXPECT_TRUE(peer_->takeIdentityRequests().empty());

    clock.advanceBy(1);
    const auto second = runtime::runToCompletion(client->idToken(user.uid, false, {}));
    EXPECT_NE(second, first);
    EXPECT_EQ(peer_->takeIdentityRequests().size(), 1U);
    EXPECT_EQ(makeClient()->currentUser(), client->currentUser()) << "the new tokens are stored";
}

TEST_F(CloudAuthClientTest, ARefreshRefusedForAnEndedSessionSignsTheUserOut) {
    for (const char* refusal :
         {"TOKEN_EXPIRED", "INVALID_REFRESH_TOKEN", "USER_NOT_FOUND", "USER_DISABLED"}) {
        SCOPED_TRACE(refusal);
        // Each refusal ends the session, so every round needs a new user.
        const auto user = runtime::runToCompletion(client->signInAnonymously({}));
        std::vector<std::optional<AuthenticationUser>> reports;
        const auto stop =
            client->observeUser([&](const auto& reported) { reports.push_back(reported); });
        // Delivers the observer's first report while the user is still signed in; without it the
        // list below could lack the user.
        runtime::runUntilIdle();
        peer_->scriptIdentity(
            "/v1/token",
            {{{"status", 400}, {"body", {{"error", {{"code", 400}, {"message", refusal}}}}}}});

        EXPECT_EQ(serviceErrorCode(client->idToken(user.uid, true, {})),
                  kAuthErrorUserTokenExpired);
        // The stored record may be removed on a worker, so this comes before a new client reads
        // the store.
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();

        EXPECT_EQ(client->currentUser(), std::nullopt);
        EXPECT_EQ(reports, (std::vector<std::optional<AuthenticationUser>>{user, std::nullopt}));
        EXPECT_EQ(makeClient()->currentUser(), std::nullopt);
        // The observer refers to this round's list and must be gone before the list is.
        stop();
    }
}

TEST_F(CloudAuthClientTest, OtherRefreshRefusalsKeepTheUser) {
    const auto user = runtime::runToCompletion(client->signInAnonymously({}));
    peer_->scriptIdentity("/v1/token",
                          {{{"status", 503}, {"body", {{"error", {{"message", "UNAVAILABLE"}}}}}}});

    EXPECT_EQ(serviceErrorCode(client->idToken(user.uid, true, {})), kAuthErrorInternalError);
    // A failure of the service says nothing about the session, so the user stays signed in and a
    // later refresh can still work.
    EXPECT_EQ(client->currentUser(), user);
}

TEST_F(CloudAuthClientTest, ASignInThatCannotBeStoredFailsAndChangesNothing) {
    auto store = std::make_shared<secrets::testing::InMemorySecretBackend>();
    const auto failing = makeClient(std::nullopt, store);
    // Set after the client exists, so its first read succeeds and the sign-in is what meets the
    // failing store.
    store->failWith(-1);

    EXPECT_EQ(serviceErrorCode(failing->signInAnonymously({})), kAuthErrorKeychainError);
    EXPECT_EQ(failing->currentUser(), std::nullopt);
}

TEST_F(CloudAuthClientTest, AnUnreadableRecordIsKeptAndNobodyIsSignedIn) {
    // The update finds no item, which shows that the store starts out empty; the add then plants a
    // record whose uid is a number instead of text.
    ASSERT_EQ(backend->update(kAccessGroup, kCloudAuthUserKey, "{\"uid\":7}"),
              secrets::kSecretStatusItemNotFound);
    ASSERT_EQ(backend->add(kAccessGroup, kCloudAuthUserKey, "{\"uid\":7}"),
              secrets::kSecretStatusSuccess);

    EXPECT_EQ(makeClient()->currentUser(), std::nullopt);
    // The bytes must be unchanged: a record that cannot be read is neither deleted nor
    // overwritten.
    EXPECT_EQ(backend->read(kAccessGroup, kCloudAuthUserKey).data, "{\"uid\":7}");
}

TEST_F(CloudAuthClientTest, ObserversHearTheCurrentUserOnALaterTurnThenEveryChange) {
    std::vector<std::optional<AuthenticationUser>> reports;
    const auto stop = client->observeUser([&](const auto& user) { reports.push_back(user); });
    // observeUser() must not call the observer before it returns, as the caller does not have its
    // stop function yet.
    EXPECT_TRUE(reports.empty());
    runtime::runUntilIdle();
    EXPECT_EQ(reports, (std::vector<std::optional<AuthenticationUser>>{std::nullopt}));

    const auto user = runtime::runToCompletion(client->signInAnonymously({}));
    // A refresh changes the tokens but not the user, so it must not add a report.
    runtime::runToCompletion(client->idToken(user.uid, true, {}));
    stop();
    // Comes after stop(), so the sign-out must not be reported either.
    client->signOut();
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();

    EXPECT_EQ(reports, (std::vector<std::optional<AuthenticationUser>>{std::nullopt, user}));
}

// A keyring waiting for its unlock prompt, as InMemorySecretBackend::holdReads() makes it wait.
class CloudAuthBackgroundReadTest : public CloudAuthTest {
protected:
    void SetUp() override {
        CloudAuthTest::SetUp();
        // A returning user's record, as the last run stored it.
        stored = runtime::runToCompletion(makeClient(std::nullopt, keyring)->signInAnonymously({}));
        // The record has to be in the keyring before it is copied below.
        runtime::finishOffloadedWork();
        record = keyring->item(kAccessGroup, kCloudAuthUserKey).value_or("");
        // From here on reads wait. A test that makes a client with the default first read must
        // release them first, or its own thread would wait.
        keyring->holdReads();
    }

    void TearDown() override {
        // Done before the base class tears down, so that no worker is left waiting in a read.
        keyring->releaseReads();
        CloudAuthTest::TearDown();
    }

    // The client is returned before its record is read; storedUserRead() tells when the read has
    // ended and throws if the store failed.
    [[nodiscard]] std::shared_ptr<CloudAuthClient> makeReadingClient() {
        return makeClient(std::nullopt, keyring, CloudAuthClient::FirstRead::inBackground);
    }

    // A store apart from the fixture's own, so holding its reads does not stop clients made on
    // that one.
    std::shared_ptr<secrets::testing::InMemorySecretBackend> keyring =
        std::make_shared<secrets::testing::InMemorySecretBackend>();
    AuthenticationUser stored;
    std::string record;
};

TEST_F(CloudAuthBackgroundReadTest,
       TheCallerGoesOnWhileTheKeyringWaitsThenTheStoredUserIsSignedIn) {
    const auto reading = makeReadingClient();
    std::vector<std::optional<AuthenticationUser>> reports;
    const auto stop = reading->observeUser([&](const auto& user) { reports.push_back(user); });
    bool read = false;
    const auto waiting = runtime::spawn([&]() -> QCoro::Task<void> {
        co_await reading->storedUserRead();
        read = true;
    });

    // The read waits on a worker while this thread runs its loop.
    runtime::runUntilIdle();
    // Waits up to ten seconds of real time for the worker to reach the keyring, because an idle
    // loop does not show that the worker has started.
    ASSERT_TRUE(keyring->readWaitsWithin(std::chrono::seconds(10)));
    runtime::runUntilIdle();
    EXPECT_FALSE(read);
    EXPECT_EQ(reading->currentUser(), std::nullopt);

    keyring->releaseReads();
    ASSERT_TRUE(runtime::runUntil([&] { return read; }));
    EXPECT_EQ(reading->currentUser(), stored);
    // The observer first hears that nobody is signed in, since the read is still waiting, and
    // hears of the stored user once it ends.
    EXPECT_EQ(reports, (std::vector<std::optional<AuthenticationUser>>{std::nullopt, stored}));
    stop();
}

TEST_F(CloudAuthBackgroundReadTest, WhatChangedTheUserDuringTheReadWins) {
    struct Case {
        const char* name;
        // Changes the user while the read waits; the task it leaves runs after the read.
        std::function<QCoro::Task<void>(CloudAuthClient&)> change;
        bool signedInAnew;
    };
    const Case cases[] = {
        {"a sign-out",
         [](CloudAuthClient& client) -> QCoro::Task<void> {
             client.signOut();
             co_return;
         },
         false},
        {"an anonymous sign-in",
         [](CloudAuthClient& client) -> QCoro::Task<void> {
             (void)co_await client.signInAnonymously({});
         },
         true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The row before has replaced or removed the record, so each one starts from the returning
        // user's again.
        keyring->plant(kAccessGroup, kCloudAuthUserKey, record);
        keyring->holdReads();
        const auto reading = makeReadingClient();
        runtime::runUntilIdle();
        ASSERT_TRUE(keyring->readWaitsWithin(std::chrono::seconds(10)));
        // A QCoro task starts running when it is called, so the change begins while the read is
        // still held. It is awaited only after the release, as it may itself have to wait for the
        // read.
        auto change = row.change(*reading);
        keyring->releaseReads();
        runtime::runToCompletion(std::move(change));
        runtime::finishOffloadedWork();

        const auto user = reading->currentUser();
        EXPECT_EQ(user.has_value(), row.signedInAnew);
        if (user) {
            // The held read returns the old record after the change, and its user must not replace
            // the new one.
            EXPECT_NE(user->uid, stored.uid);
        }
        // A client made afresh must agree with the running one, so the old record may not survive
        // in the keyring either.
        EXPECT_EQ(makeClient(std::nullopt, keyring)->currentUser(), user) << "what is stored";
    }
}

TEST_F(CloudAuthBackgroundReadTest, ARefreshLooksAtTheStoredUserWithoutHoldingTheCaller) {
    struct Case {
        const char* name;
        bool signOutMeanwhile;
    };
    const Case cases[] = {{"the user stays", false}, {"a sign-out while the keyring waits", true}};
    // Wakes the loop, so a wait notices what the keyring's worker did.
    QTimer tick;
    tick.start(10);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // This client reads its record while it is being made, on the test's thread, so the hold
        // left by SetUp or by the row before must be lifted first.
        keyring->releaseReads();
        keyring->plant(kAccessGroup, kCloudAuthUserKey, record);
        const auto signedIn = makeClient(std::nullopt, keyring);
        ASSERT_EQ(signedIn->currentUser(), stored);
        // Held again once the client has its user, so the next read to wait is the one the refresh
        // makes.
        keyring->holdReads();
        bool ended = false;
        std::optional<int> failure;
        const auto refreshing = runtime::spawn([&]() -> QCoro::Task<void> {
            try {
                (void)co_await signedIn->idToken(stored.uid, true, {});
            } catch (const AuthServiceError& error) {
                failure = error.code();
            }
            ended = true;
        });
        // Asks without waiting and lets the loop run in between; a blocking wait here would stop
        // the loop that the refresh needs to get as far as the keyring.
        ASSERT_TRUE(runtime::runUntil(
            [&] { return keyring->readWaitsWithin(std::chrono::milliseconds(0)); }));
        EXPECT_FALSE(ended);
        if (row.signOutMeanwhile) {
            signedIn->signOut();
        }

        keyring->releaseReads();
        ASSERT_TRUE(runtime::runUntil([&] { return ended; }));
        runtime::finishOffloadedWork();
        if (row.signOutMeanwhile) {
            // The refresh finds its user gone and must fail; storing its new tokens would sign the
            // old user in again at the next start.
            EXPECT_EQ(failure, kAuthErrorUserTokenExpired);
            EXPECT_EQ(keyring->item(kAccessGroup, kCloudAuthUserKey), std::nullopt)
                << "the old user written back";
        } else {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_NE(keyring->item(kAccessGroup, kCloudAuthUserKey), record)
                << "the new tokens are stored";
        }
    }
}

TEST_F(CloudAuthBackgroundReadTest, AStoreThatFailsOrARecordThatDoesNotReadSignsNobodyIn) {
    struct Case {
        const char* name;
        std::function<void(secrets::testing::InMemorySecretBackend&)> damage;
        // Whether the read's end says the store failed.
        bool storeFailed;
    };
    const Case cases[] = {
        {"a failing store",
         [](secrets::testing::InMemorySecretBackend& store) { store.failWith(-1); }, true},
        {"an unreadable record",
         [](secrets::testing::InMemorySecretBackend& store) {
             store.plant(kAccessGroup, kCloudAuthUserKey, "{\"uid\":7}");
         },
         false},
    };
    // Nothing needs to wait in this test, so the hold from SetUp is lifted.
    keyring->releaseReads();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Comes before the client is made, because making it starts the read.
        row.damage(*keyring);
        const auto reading = makeReadingClient();
        bool failed = false;
        try {
            runtime::runToCompletion(reading->storedUserRead());
        } catch (const secrets::KeychainStoreError&) {
            failed = true;
        }

        // A failing store reaches the waiter as an error, while an unreadable record ends the read
        // normally with nobody signed in.
        EXPECT_EQ(failed, row.storeFailed);
        EXPECT_EQ(reading->currentUser(), std::nullopt);
        // Repairs the store, so the next row's result comes from its own damage alone.
        keyring->failWith(std::nullopt);
    }
}

TEST_F(CloudAuthBackgroundReadTest, AReadTheKeyringRefusedIsReadAgainByTheNextWait) {
    keyring->releaseReads();
    keyring->plant(kAccessGroup, kCloudAuthUserKey, record);
    // The keyring is locked before the client exists, so the background read itself is the first
    // to be refused.
    keyring->failWith(secrets::kSecretServiceStatusLocked);
    const auto reading = makeReadingClient();
    EXPECT_THROW(runtime::runToCompletion(reading->storedUserRead()), secrets::KeychainStoreError);
    EXPECT_EQ(reading->currentUser(), std::nullopt);
    // This wait reads again instead of repeating a kept result, and is refused because the lock is
    // still on.
    EXPECT_THROW(runtime::runToCompletion(reading->storedUserRead()), secrets::KeychainStoreError)
        << "still locked";

    // Unlocked meanwhile: the stored user is signed in, and a read that ended well is not redone.
    keyring->failWith(std::nullopt);
    runtime::runToCompletion(reading->storedUserRead());
    EXPECT_EQ(reading->currentUser(), stored);
    // Locked once more to show that the finished read is kept: another read would throw here.
    keyring->failWith(secrets::kSecretServiceStatusLocked);
    EXPECT_NO_THROW(runtime::runToCompletion(reading->storedUserRead()));
    EXPECT_EQ(reading->currentUser(), stored);
    keyring->failWith(std::nullopt);
}

}  // namespace
}  // namespace quorla::firebase_adapters
