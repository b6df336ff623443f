/*
 * Runs settleInstallationIdentifier against a real file-backed store in a temporary folder, then
 * against a store that fails on purpose. The first test opens the store twice over one folder, so
 * the second run can learn the identifier only from what the first one left on disk. The second
 * test fails the read and then the write, and checks that the error reaches the caller and how
 * many writes were tried.
 */
#include "Quorla/AppEnvironment/InstallationIdentifier.h"

#include <filesystem>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/KeychainInstallationIdStore.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/SecureStoreKeys.h"

namespace quorla::app {
namespace installation_identifier_test {

constexpr char kService[] = "app.quorla.Quorla.dev";

// The identifier store one start of the application opens over the secrets folder.
secrets::KeychainInstallationIdStore storeOver(const std::filesystem::path& folder) {
    return secrets::KeychainInstallationIdStore(std::make_shared<secrets::KeychainStore>(
        kService, std::make_shared<secrets::FileSecretBackend>(folder)));
}

TEST(InstallationIdentifierTest, TheFirstStartStoresANewLowerCaseIdentifierThatLaterStartsKeep) {
    QTemporaryDir home;
    const std::filesystem::path folder = home.filePath(QStringLiteral("secrets")).toStdString();
    auto first = storeOver(folder);

    const std::string made = runtime::runToCompletion(settleInstallationIdentifier(first));

    // regex_match has to cover the whole string, so braces, upper-case digits or a trailing
    // newline would fail. The fixed 4 and the [89ab] are the version and variant digits of a
    // random UUID.
    EXPECT_TRUE(std::regex_match(
        made, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << made;
    // Reads the folder through a backend of its own, past the identifier store, so the check also
    // covers the service and key the value is filed under.
    secrets::FileSecretBackend::Items items;
    ASSERT_EQ(secrets::FileSecretBackend(folder).readAll(items), 0);
    EXPECT_EQ(items[kService][std::string(secrets::SecureStoreKeys::installationId)], made);

    auto later = storeOver(folder);
    EXPECT_EQ(runtime::runToCompletion(settleInstallationIdentifier(later)), made);
}

// A store whose read or write fails as told, counting the writes.
class FailingInstallationIdStore final : public app_logic::InstallationIdStore {
public:
    explicit FailingInstallationIdStore(bool readFails) : readFails_(readFails) {}

    QCoro::Task<std::optional<std::string>> get() override {
        if (readFails_) {
            throw std::runtime_error("read failed");
        }
        // An empty result means nothing is stored yet, which sends the caller on to set().
        co_return std::nullopt;
    }
    QCoro::Task<void> set(std::string) override {
        ++writes;
        throw std::runtime_error("write failed");
        // Never reached, but it makes the function a coroutine: the exception then travels in the
        // task and surfaces when that is awaited, not at the call.
        co_return;
    }

    int writes = 0;

private:
    bool readFails_;
};

TEST(InstallationIdentifierTest, AFailedReadOrWriteEndsItUnchanged) {
    FailingInstallationIdStore unreadable(true);
    EXPECT_THROW(runtime::runToCompletion(settleInstallationIdentifier(unreadable)),
                 std::runtime_error);
    // A failed read must not pass for an empty store, because a write here could replace an
    // identifier that exists.
    EXPECT_EQ(unreadable.writes, 0);

    FailingInstallationIdStore unwritable(false);
    EXPECT_THROW(runtime::runToCompletion(settleInstallationIdentifier(unwritable)),
                 std::runtime_error);
    EXPECT_EQ(unwritable.writes, 1);
}

}  // namespace installation_identifier_test
}  // namespace quorla::app
