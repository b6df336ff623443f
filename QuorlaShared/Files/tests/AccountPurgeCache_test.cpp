/*
 * Checks deleteWorkspaceScope against real files in a temporary folder that is new for each test.
 * scopeSegments gives the segments passed to the call and scopeFolder turns the same segments into
 * the path to fill and inspect, so the two cannot drift apart. The tests cover what is removed,
 * what must survive, which segments are refused and which base is used when none is given.
 */
#include "Files/AccountPurgeCache.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "Files/AttachmentFileStoreError.h"
#include "FilesTestSupport.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/BundleInfo.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;

const std::string kPurgedAccount(64, 'a');
const std::string kPurgedWorkspace(64, 'b');

std::vector<std::string> scopeSegments(const std::string& workspace = kPurgedWorkspace) {
    return {
        "task-app-workspace-artifacts", "v1", "accounts", kPurgedAccount, "workspaces", workspace};
}

fs::path scopeFolder(const fs::path& base, const std::string& workspace = kPurgedWorkspace) {
    auto path = base;
    for (const auto& segment : scopeSegments(workspace)) {
        path /= segment;
    }
    return path;
}

class AccountPurgeCacheTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against an invalid folder.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    [[nodiscard]] fs::path base() const { return fs::path(folder_.path().toStdString()); }

private:
    QTemporaryDir folder_;
};

TEST_F(AccountPurgeCacheTest, RemovesTheScopeWithItsFilesAndNothingBeside) {
    const std::string other(64, 'c');
    testing::writeFile(scopeFolder(base()) / "x.pdf", "x");
    testing::writeFile(scopeFolder(base()) / "d" / "y.pdf", "y");
    testing::writeFile(scopeFolder(base(), other) / "kept.pdf", "k");

    AccountPurgeCache::deleteWorkspaceScope(scopeSegments(), base());

    EXPECT_FALSE(fs::exists(scopeFolder(base())));
    // Only the workspace's own folder goes; the "workspaces" folder above it and the sibling scope
    // stay.
    EXPECT_TRUE(fs::is_directory(scopeFolder(base()).parent_path()));
    EXPECT_EQ(testing::readFile(scopeFolder(base(), other) / "kept.pdf"), "k");
}

// Here even the base is missing, so deletion must neither throw nor create it on the way.
TEST_F(AccountPurgeCacheTest, SucceedsWhenNothingIsThereAndCreatesNothing) {
    AccountPurgeCache::deleteWorkspaceScope(scopeSegments(), base() / "missing");

    EXPECT_FALSE(fs::exists(base() / "missing"));
}

TEST_F(AccountPurgeCacheTest, RefusesSegmentsThatAreNotOnePlainSegment) {
    testing::writeFile(scopeFolder(base()) / "x.pdf", "x");
    testing::writeFile(base() / "outside", "o");
    // Covers parent and current folder names, an empty segment, a separator inside a segment, an
    // embedded NUL and an empty list, which would name the base itself. The explicit length of 4
    // keeps the text after the NUL.
    const std::vector<std::vector<std::string>> refused = {
        {"task-app-workspace-artifacts", "v1", "accounts", kPurgedAccount, "workspaces", ".."},
        {"..", "outside"},
        {"task-app-workspace-artifacts", ".", "v1"},
        {"task-app-workspace-artifacts", ""},
        {"task-app-workspace-artifacts/v1"},
        {std::string("v1\0x", 4)},
        {},
    };
    for (const auto& segments : refused) {
        SCOPED_TRACE(::testing::PrintToString(segments));

        // From this base, {"..", "outside"} names the `outside` file written above. The folder
        // does not exist, so the refusal must also come when there is nothing to delete.
        EXPECT_EQ(testing::thrownError<AttachmentFileStoreError>(
                      [&] { AccountPurgeCache::deleteWorkspaceScope(segments, base() / "x"); }),
                  AttachmentFileStoreError::invalidScope);
        EXPECT_EQ(testing::thrownError<AttachmentFileStoreError>(
                      [&] { AccountPurgeCache::deleteWorkspaceScope(segments, base()); }),
                  AttachmentFileStoreError::invalidScope);
    }
    // A refusal must come before any deletion, so both files are still intact after all the cases.
    EXPECT_EQ(testing::readFile(scopeFolder(base()) / "x.pdf"), "x");
    EXPECT_EQ(testing::readFile(base() / "outside"), "o");
}

TEST_F(AccountPurgeCacheTest, DefaultsToTheGroupsCachesFolderWithoutCreatingIt) {
    // Redirects the cache home into the temporary folder, so the default base never touches the
    // user's real cache.
    const testing::ScopedEnvironmentVariable cacheHome("XDG_CACHE_HOME", (base() / "xdg").string());
    const auto group = runtime::appGroupIdentifier(runtime::BundleInfo::main());
    ASSERT_TRUE(group);

    // The first call finds nothing and must leave the cache home uncreated. The second has a file
    // to remove, which shows that the default base is the group's folder under the cache home.
    AccountPurgeCache::deleteWorkspaceScope(scopeSegments(), std::nullopt);
    EXPECT_FALSE(fs::exists(base() / "xdg"));
    testing::writeFile(scopeFolder(base() / "xdg" / *group) / "x.pdf", "x");
    AccountPurgeCache::deleteWorkspaceScope(scopeSegments(), std::nullopt);

    EXPECT_FALSE(fs::exists(scopeFolder(base() / "xdg" / *group)));
}

}  // namespace
}  // namespace quorla::files
