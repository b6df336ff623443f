/*
 * Runs the file-backed secret store against a real folder under a temporary root, directly and
 * through a KeychainStore, then inspects what is left on disk. Only the file links one backend
 * instance to the next, so opening the folder again shows what was really saved. The cases cover
 * normal use with permissions, recovery from unusable contents, and a folder that cannot be
 * created.
 */
#include "Secrets/FileSecretBackend.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/testing/TemporaryUserDataRoot.h"

namespace quorla::secrets {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

class FileSecretBackendTest : public ::testing::Test {
protected:
    [[nodiscard]] fs::path folder() const { return root_.secretsFolder(); }

private:
    testing::TemporaryUserDataRoot root_;
};

TEST_F(FileSecretBackendTest, KeepsItemsAcrossInstancesWithOwnerOnlyPermissions) {
    // A folder left wider than owner-only is tightened by the first write.
    fs::create_directories(folder());
    fs::permissions(folder(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    {
        auto backend = std::make_shared<FileSecretBackend>(folder());
        KeychainStore store("app.quorla.Quorla", backend);
        EXPECT_EQ(runtime::runToCompletion(store.get("k")), std::nullopt);
        runtime::runToCompletion(store.remove("k"));
        runtime::runToCompletion(store.set("k", "first"));
        runtime::runToCompletion(store.set("k", "second"));
        runtime::runToCompletion(store.set("k2", "other"));
        runtime::runToCompletion(store.remove("k2"));
        // Goes straight to the backend because KeychainStore reads only UTF-8. The explicit length
        // of 3 keeps the zero byte and the x after it; a plain literal would end after the first
        // byte.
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

TEST_F(FileSecretBackendTest, SetsADamagedFileAsideOnceAndStartsEmpty) {
    fs::create_directories(folder());
    FileSecretBackend backend(folder());
    // Four kinds of damage: no JSON at all, an array instead of an object, a number as the value,
    // and a string value that the backend cannot use.
    const std::vector<std::string> damaged{"not json", "[]", R"({"s":{"k":1}})",
                                           R"({"s":{"k":"***"}})"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the read below. Truncation replaces the good file left by the previous round.
        std::ofstream(backend.file(), std::ios::trunc) << text;

        EXPECT_EQ(backend.read("s", "k").status, kSecretStatusItemNotFound);
        EXPECT_EQ(backend.add("s", "k", "v"), kSecretStatusSuccess);
        EXPECT_EQ(backend.read("s", "k"),
                  (SecretReadResult{.status = kSecretStatusSuccess, .data = "v"}));
    }
    std::vector<std::string> asideTexts;
    for (const auto& entry : fs::directory_iterator(folder())) {
        if (entry.path().filename().string().starts_with("secrets.json.damaged-")) {
            EXPECT_EQ(fs::status(entry.path()).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write);
            asideTexts.push_back(contentsOf(entry.path()));
        }
    }
    // Directory order is unspecified, so both lists are sorted. Equal lists mean four files for
    // four rounds: the read and the add in one round do not set the same text aside twice.
    std::ranges::sort(asideTexts);
    auto expected = damaged;
    std::ranges::sort(expected);
    EXPECT_EQ(asideTexts, expected);
}

TEST_F(FileSecretBackendTest, ReportsAFolderThatCannotBeMade) {
    std::ofstream(folder()) << "a file where the folder should be";
    FileSecretBackend backend(folder() / "inner");
    // A missing folder just means a missing item for a read. The write has to create the folder,
    // which is impossible below a regular file.
    EXPECT_EQ(backend.read("s", "k").status, kSecretStatusItemNotFound);
    EXPECT_EQ(backend.add("s", "k", "v"), kFileSecretStatusUnwritable);
}

}  // namespace
}  // namespace quorla::secrets
