/*
 * Tests how a backend is picked between the Secret Service and a file, and how that choice is
 * remembered in a marker file beside the secrets. An in-memory keyring stands in for the service,
 * and a flag decides whether it answers. Calling choose() repeatedly on one root plays successive
 * starts of the program: the marker and the secrets file carry over from one call to the next. The
 * cases are a first choice, a later move from file to keyring, a failed move, and a keyring that
 * stops answering.
 */
#include "Secrets/SecretBackendChoice.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecretServiceBackend.h"
#include "Secrets/testing/InMemorySecretBackend.h"
#include "Secrets/testing/TemporaryUserDataRoot.h"

namespace quorla::secrets {
namespace {

namespace fs = std::filesystem;
using testing::InMemorySecretBackend;

constexpr char kChoiceService[] = "app.quorla.Quorla";

class SecretBackendChoiceTest : public ::testing::Test {
protected:
    // The choice with `keyring` standing for the Secret Service, answering or not.
    std::shared_ptr<SecretBackend> choose(bool answers) {
        // The flag controls only the probe; failWith on the keyring controls its operations. The
        // same keyring object is handed out each time, so comparing pointers shows whether it was
        // chosen.
        return chooseSecretBackend(root.path(), {.answers = [answers] { return answers; },
                                                 .backend = [this] { return keyring; }});
    }

    [[nodiscard]] std::string marker() const {
        // A marker that does not exist reads as an empty string.
        std::ifstream input(root.secretsFolder() / "backend");
        return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    }

    testing::TemporaryUserDataRoot root;
    std::shared_ptr<InMemorySecretBackend> keyring = std::make_shared<InMemorySecretBackend>();
};

TEST_F(SecretBackendChoiceTest, TakesTheFileWithoutASecretServiceAndRemembersIt) {
    const auto chosen = choose(false);

    const auto file = std::dynamic_pointer_cast<FileSecretBackend>(chosen);
    // The lines below dereference the pointer, so the test must stop here if the cast failed.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->file(), root.secretsFolder() / "secrets.json");
    EXPECT_EQ(marker(), "file");
    EXPECT_EQ(fs::status(root.secretsFolder() / "backend").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// The file was used while no Secret Service ran; once one answers, the items move into it.
TEST_F(SecretBackendChoiceTest, MovesTheFilesItemsIntoASecretServiceThatAnswersLater) {
    {
        // The items are written through the file backend, and the scope ends its use before the
        // next choice.
        KeychainStore store(kChoiceService, choose(false));
        runtime::runToCompletion(store.set("task-app.installation-id.v1", "4f6c"));
        runtime::runToCompletion(store.set("other", "kept"));
    }
    // Both sides now hold "other". The file's "kept" must replace the keyring's "older", as the
    // file was the backend in use.
    keyring->plant(kChoiceService, "other", "older");

    const auto chosen = choose(true);

    EXPECT_EQ(chosen, keyring);
    EXPECT_EQ(keyring->items(), (std::map<InMemorySecretBackend::Key, std::string>{
                                    {{kChoiceService, "task-app.installation-id.v1"}, "4f6c"},
                                    {{kChoiceService, "other"}, "kept"}}));
    // The file goes away and the marker changes only in the case where the items have arrived; the
    // next test shows the opposite.
    EXPECT_FALSE(fs::exists(root.secretsFolder() / "secrets.json"));
    EXPECT_EQ(marker(), "secret-service");
}

TEST_F(SecretBackendChoiceTest, KeepsTheFileAndItsItemsWhenTheMoveFails) {
    {
        KeychainStore store(kChoiceService, choose(false));
        runtime::runToCompletion(store.set("k", "v"));
    }
    // The service answers the probe but refuses the operations, so the choice gets as far as the
    // move and fails there.
    keyring->failWith(kSecretServiceStatusLocked);

    const auto file = std::dynamic_pointer_cast<FileSecretBackend>(choose(true));

    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->read(kChoiceService, "k"),
              (SecretReadResult{.status = kSecretStatusSuccess, .data = "v"}));
    // With the marker still at "file" and the items in place, this is the same state from which
    // the previous test's move starts.
    EXPECT_EQ(marker(), "file");
}

// The Secret Service was used; a session where it does not answer fails its operations rather
// than reading every item as missing from an empty file.
TEST_F(SecretBackendChoiceTest, StaysWithTheSecretServiceOnceChosenEvenWhenItDoesNotAnswer) {
    // On a fresh root there is nothing to move, so this call only selects the keyring and records
    // it.
    EXPECT_EQ(choose(true), keyring);
    keyring->failWith(kSecretServiceStatusUnavailable);

    const auto chosen = choose(false);

    EXPECT_EQ(chosen, keyring);
    KeychainStore store(kChoiceService, chosen);
    // An error, not an empty result: a caller told that the installation id is missing could take
    // this for a first start.
    EXPECT_THROW((void)runtime::runToCompletion(store.get("task-app.installation-id.v1")),
                 KeychainStoreError);
    EXPECT_FALSE(fs::exists(root.secretsFolder() / "secrets.json"));
    EXPECT_EQ(marker(), "secret-service");
}

}  // namespace
}  // namespace quorla::secrets
