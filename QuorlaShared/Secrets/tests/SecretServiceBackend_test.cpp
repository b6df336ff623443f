/*
 * Runs the Secret Service backend against a real keyring on a private session bus, then checks the
 * probe and the default backend choice on different buses. The fixture points each test at the bus
 * with a service and gives it a service name of its own. The tests go from the rules seen through
 * KeychainStore to the raw statuses, to giving up, and to bytes that are not text. The last two
 * need no fixture and switch the bus address per scope.
 */
#include "Secrets/SecretServiceBackend.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecretBackendChoice.h"
#include "Secrets/testing/PrivateSessionBus.h"
#include "Secrets/testing/TemporaryUserDataRoot.h"

namespace quorla::secrets {
namespace {

using testing::PrivateSessionBus;
using testing::SessionBusAddress;

// Passed to each probe as its limit, including those that are expected to find nothing.
constexpr std::chrono::milliseconds kProbeTimeout{2000};

// Items outlive a test in the keyring of the process's bus, so each test names its own service.
std::string freshService() {
    std::random_device random;
    // Two random numbers are joined to make a clash with a name used earlier on the same bus very
    // unlikely.
    return "app.quorla.Quorla.test" + std::to_string(random()) + std::to_string(random());
}

class SecretServiceBackendTest : public ::testing::Test {
protected:
    // Members are initialised before SetUp runs, so the backend object exists before the bus
    // address is set. Its first call comes later, from the test body.
    void SetUp() override { address_.emplace(PrivateSessionBus::withSecretService().address()); }

    std::string service = freshService();
    std::shared_ptr<SecretServiceBackend> backend = std::make_shared<SecretServiceBackend>();

private:
    // Optional because it is filled only in SetUp. It is declared last and so destroyed first,
    // before the backend.
    std::optional<SessionBusAddress> address_;
};

TEST_F(SecretServiceBackendTest, KeepsTheStoreRulesThroughTheKeyring) {
    KeychainStore store(service, backend);

    EXPECT_EQ(runtime::runToCompletion(store.get("k")), std::nullopt);
    EXPECT_NO_THROW(runtime::runToCompletion(store.remove("k")));
    runtime::runToCompletion(store.set("k", "first"));
    runtime::runToCompletion(store.set("k", "second"));
    runtime::runToCompletion(store.set("k2", "other"));

    // A new backend and store over the same service see the same items, one per key.
    KeychainStore reopened(service, std::make_shared<SecretServiceBackend>());
    EXPECT_EQ(runtime::runToCompletion(reopened.get("k")), "second");
    EXPECT_EQ(runtime::runToCompletion(reopened.get("k2")), "other");
    // The same backend and key under another service finds nothing, so the service name is part of
    // an item's identity.
    KeychainStore fresh(freshService(), backend);
    EXPECT_EQ(runtime::runToCompletion(fresh.get("k")), std::nullopt);
    runtime::runToCompletion(reopened.remove("k2"));
    // The removal went through the other backend; this store must see it and not answer from an
    // older read.
    EXPECT_EQ(runtime::runToCompletion(store.get("k2")), std::nullopt);
    EXPECT_EQ(runtime::runToCompletion(store.get("k")), "second");
}

TEST_F(SecretServiceBackendTest, AnswersStatusesOfTheBackendPort) {
    const std::string bytes("\xff\0x", 3);

    // An update never creates the item. KeychainStore relies on this status to know when to add.
    EXPECT_EQ(backend->update(service, "k", "v"), kSecretStatusItemNotFound);
    EXPECT_EQ(backend->read(service, "k").status, kSecretStatusItemNotFound);
    EXPECT_EQ(backend->add(service, "k", bytes), kSecretStatusSuccess);
    EXPECT_EQ(backend->read(service, "k"),
              (SecretReadResult{.status = kSecretStatusSuccess, .data = bytes}));
    // An empty value is still a stored value: the read below succeeds with no data instead of
    // reporting a missing item.
    EXPECT_EQ(backend->update(service, "k", ""), kSecretStatusSuccess);
    EXPECT_EQ(backend->read(service, "k"),
              (SecretReadResult{.status = kSecretStatusSuccess, .data = ""}));
    EXPECT_EQ(backend->remove(service, "k"), kSecretStatusSuccess);
    // The second removal reports not found; KeychainStore turns that status into a quiet success.
    EXPECT_EQ(backend->remove(service, "k"), kSecretStatusItemNotFound);
}

TEST_F(SecretServiceBackendTest, AfterGivingUpNoCallReachesTheKeyringAndNothingGoesElsewhere) {
    // Asserted, because the checks at the end need this item in the keyring.
    ASSERT_EQ(backend->add(service, "kept", "v"), kSecretStatusSuccess);
    EXPECT_EQ(backend->waitingSinceMilliseconds(), std::nullopt) << "no call waits";

    // Affects this backend object for all later calls; the one created below still reaches the
    // keyring.
    backend->giveUp();

    EXPECT_EQ(backend->add(service, "k", "secret"), kSecretServiceStatusUnavailable);
    EXPECT_EQ(backend->update(service, "kept", "w"), kSecretServiceStatusUnavailable);
    EXPECT_EQ(backend->read(service, "kept").status, kSecretServiceStatusUnavailable);
    EXPECT_EQ(backend->remove(service, "kept"), kSecretServiceStatusUnavailable);
    // Refused calls return without being counted as waiting.
    EXPECT_EQ(backend->waitingSinceMilliseconds(), std::nullopt);
    // The keyring holds what it held; the refused value was written nowhere.
    SecretServiceBackend other;
    // Still "v": the update to "w" was refused before it could change anything.
    EXPECT_EQ(other.read(service, "kept"),
              (SecretReadResult{.status = kSecretStatusSuccess, .data = "v"}));
    EXPECT_EQ(other.read(service, "k").status, kSecretStatusItemNotFound);
}

TEST_F(SecretServiceBackendTest, LeavesBytesThatAreNotUtf8Stored) {
    // Added through the backend, which takes arbitrary bytes; the UTF-8 rule belongs to
    // KeychainStore.
    ASSERT_EQ(backend->add(service, "k", "ok\xff"), kSecretStatusSuccess);
    KeychainStore store(service, backend);

    EXPECT_THROW(
        {
            try {
                (void)runtime::runToCompletion(store.get("k"));
            } catch (const KeychainStoreError& error) {
                EXPECT_EQ(error, KeychainStoreError::invalidStoredValue());
                // Thrown again so that the outer check sees it. The inner handler compares the
                // exact error, the outer one requires that something was thrown at all.
                throw;
            }
        },
        KeychainStoreError);
    EXPECT_EQ(backend->read(service, "k").data, "ok\xff");
}

TEST(SecretServiceProbe, AnswersOnlyWhereAServiceRuns) {
    {
        // Each block holds its own address, which ends with the scope before the next one is set.
        const SessionBusAddress address(PrivateSessionBus::withSecretService().address());
        EXPECT_TRUE(secretServiceAnswers(kProbeTimeout));
    }
    {
        // A working bus with no Secret Service on it; the block after this one has no bus to
        // connect to.
        const SessionBusAddress address(PrivateSessionBus::bare().address());
        EXPECT_FALSE(secretServiceAnswers(kProbeTimeout));
    }
    {
        const SessionBusAddress address("unix:path=/nonexistent/quorla-bus");
        EXPECT_FALSE(secretServiceAnswers(kProbeTimeout));
    }
}

TEST(SecretBackendChoice, TakesTheDesktopsSecretServiceWhenOneRunsElseTheFile) {
    {
        // A root of its own: with a shared one, the marker written here would keep the second
        // choice on the Secret Service although the bare bus has none.
        const testing::TemporaryUserDataRoot root;
        const SessionBusAddress address(PrivateSessionBus::withSecretService().address());
        // No probe is passed, so the result depends on the bus that the address points to.
        EXPECT_NE(std::dynamic_pointer_cast<SecretServiceBackend>(chooseSecretBackend(root.path())),
                  nullptr);
    }
    const testing::TemporaryUserDataRoot root;
    const SessionBusAddress address(PrivateSessionBus::bare().address());
    const auto file =
        std::dynamic_pointer_cast<FileSecretBackend>(chooseSecretBackend(root.path()));
    ASSERT_NE(file, nullptr);
    // The path is spelled out rather than taken from the helper, which pins the folder name on
    // disk.
    EXPECT_EQ(file->file(), root.path() / "Secrets" / "secrets.json");
}

}  // namespace
}  // namespace quorla::secrets
