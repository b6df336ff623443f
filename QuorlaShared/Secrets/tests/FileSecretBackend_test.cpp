#include "Secrets/FileSecretBackend.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Secrets/KeychainStore.h"

namespace quorla::secrets {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

class FileSecretBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root_ = fs::temp_directory_path() /
                ("quorla-secrets-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    [[nodiscard]] fs::path folder() const { return root_ / "Secrets"; }

private:
    fs::path root_;
};

TEST_F(FileSecretBackendTest, KeepsItemsAcrossInstancesWithOwnerOnlyPermissions) {
    // A folder left wider than owner-only is tightened by the first write.
    fs::create_directories(folder());
    fs::permissions(folder(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    {
        auto backend = std::make_shared<FileSecretBackend>(folder());
        KeychainStore store("app.quorla.Quorla", backend);
        EXPECT_EQ(store.getNow("k"), std::nullopt);
        store.removeNow("k");
        store.setNow("first", "k");
        store.setNow("second", "k");
        store.setNow("other", "k2");
        store.removeNow("k2");
        EXPECT_EQ(backend->add("other.service", "k", std::string("\xff\0x", 3)),
                  kSecretStatusSuccess);
    }
    FileSecretBackend reopened(folder());
    EXPECT_EQ(reopened.read("app.quorla.Quorla", "k"),
              (SecretReadResult{.status = kSecretStatusSuccess, .data = "second"}));
    EXPECT_EQ(reopened.read("app.quorla.Quorla", "k2").status, kSecretStatusItemNotFound);
    EXPECT_EQ(
        reopened.read("other.service", "k"),
        (SecretReadResult{.status = kSecretStatusSuccess, .data = std::string("\xff\0x", 3)}));
    EXPECT_EQ(fs::status(folder()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(reopened.file()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(contentsOf(reopened.file()).find("second"), std::string::npos)
        << "values are not stored as plain text";
}

TEST_F(FileSecretBackendTest, LeavesADamagedFileAsItIs) {
    fs::create_directories(folder());
    FileSecretBackend backend(folder());
    for (const char* text : {"not json", "[]", R"({"s":{"k":1}})", R"({"s":{"k":"***"}})"}) {
        SCOPED_TRACE(text);
        std::ofstream(backend.file(), std::ios::trunc) << text;
        EXPECT_EQ(backend.read("s", "k").status, kFileSecretStatusDamaged);
        EXPECT_EQ(backend.add("s", "k", "v"), kFileSecretStatusDamaged);
        EXPECT_EQ(backend.remove("s", "k"), kFileSecretStatusDamaged);
        EXPECT_EQ(contentsOf(backend.file()), text);
    }
}

TEST_F(FileSecretBackendTest, ReportsAFolderThatCannotBeMade) {
    std::ofstream(folder()) << "a file where the folder should be";
    FileSecretBackend backend(folder() / "inner");
    EXPECT_EQ(backend.read("s", "k").status, kSecretStatusItemNotFound);
    EXPECT_EQ(backend.add("s", "k", "v"), kFileSecretStatusUnwritable);
}

}  // namespace
}  // namespace quorla::secrets
