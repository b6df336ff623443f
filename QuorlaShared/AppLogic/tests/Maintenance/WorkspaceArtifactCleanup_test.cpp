/*
 * Checks the cleanup of a workspace's local artifacts: a secure-store grant and a cache directory,
 * both located by digests of the account and workspace ids. The first tests cover the pure step
 * that turns two digests into a key and path segments. The rest run the whole cleanup against a
 * fake driver that logs calls and fails on demand. Control goes from both digests to a valid
 * location and only then to the deletions, whose failures are collected in the result instead of
 * being thrown.
 */
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Maintenance/WorkspaceAccessArtifactCleanup.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupLogic.h"
#include "LocalDBModel/Core/Sha256.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using CleanupOperation = WorkspaceArtifactCleanupOperation;

// Upper-case input has to give the same location as lower-case input, so 64 times `A` appears as
// `a` in both the key and the path. Account and workspace use different letters so that swapping
// them would fail.
TEST(WorkspaceArtifactCleanupLogicTest, LocatesLowerCasedHexNamespaces) {
    const auto location =
        WorkspaceArtifactCleanupLogic::location(std::string(64, 'A'), std::string(64, 'b'));

    ASSERT_TRUE(location.has_value());
    EXPECT_EQ(location->attachmentGrantKey, "task-app.workspace-artifacts.v1.account." +
                                                std::string(64, 'a') + ".workspace." +
                                                std::string(64, 'b') + ".attachment-grant");
    EXPECT_EQ(location->cacheDirectorySegments,
              (std::vector<std::string>{"task-app-workspace-artifacts", "v1", "accounts",
                                        std::string(64, 'a'), "workspaces", std::string(64, 'b')}));
}

TEST(WorkspaceArtifactCleanupLogicTest, RefusesNamespacesThatAreNot64HexBytes) {
    const std::string valid(64, '0');
    // The wrong lengths 63, 65 and 0 fail on size. The other three are exactly 64 bytes long and
    // can only fail on their characters; the two-byte sequence after 62 letters shows that a byte
    // count alone is not enough.
    const std::string invalid[] = {std::string(63, 'a'),       std::string(65, 'a'),
                                   std::string(63, 'a') + "g", std::string(62, 'a') + "\xc3\xa9",
                                   std::string(63, 'a') + " ", ""};
    for (const auto& text : invalid) {
        SCOPED_TRACE(text);
        // Each bad text is tried in both positions beside a valid partner, so a check missing on
        // either argument shows up.
        EXPECT_FALSE(WorkspaceArtifactCleanupLogic::location(text, valid).has_value());
        EXPECT_FALSE(WorkspaceArtifactCleanupLogic::location(valid, text).has_value());
    }
}

// Records every call; each operation fails when its flag says so.
class FakeCleanupDriver final : public WorkspaceArtifactCleanupDriver {
public:
    // Matched against the text to be digested, such as `u1`, not against the resulting digest.
    std::set<std::string> failingDigests;
    // Replaces the result of both digests, which lets a test supply one of the wrong length.
    std::optional<std::string> digestOverride;
    bool failGrant = false;
    bool failPreparation = false;
    bool failCacheDeletion = false;
    // When set, it holds back each digest until the test resolves it.
    std::optional<runtime::Promise<void>> digestGate;
    std::vector<std::string> calls;

    QCoro::Task<std::string> digestSHA256(std::string text) override {
        // Logged before the gate and the failure check, so a digest that is waiting or failing
        // still shows as started. The other operations log first for the same reason.
        calls.push_back("digest " + text);
        if (digestGate) {
            co_await digestGate->wait();
        }
        if (failingDigests.contains(text)) {
            throw std::runtime_error("digest");
        }
        co_return digestOverride.value_or(local_db::sha256LowerHex(text));
    }
    QCoro::Task<void> deleteSecureStoreItem(std::string key) override {
        calls.push_back("grant " + key);
        if (failGrant) {
            throw std::runtime_error("grant");
        }
        co_return;
    }
    QCoro::Task<void> deleteCacheDirectory(std::vector<std::string> segments) override {
        // Indexes 3 and 5 are the account and workspace digests in the six path segments. `at`
        // throws if the path is shorter.
        calls.push_back("cache " + segments.at(3) + "/" + segments.at(5));
        if (failCacheDeletion) {
            throw std::runtime_error("cache");
        }
        co_return;
    }
    QCoro::Task<void> prepareCacheDirectoryDeletion(domain::UserId, domain::WorkspaceId) override {
        calls.push_back("prepare");
        if (failPreparation) {
            throw std::runtime_error("prepare");
        }
        co_return;
    }
    QCoro::Task<void> didAttemptCacheDirectoryDeletion(domain::UserId,
                                                       domain::WorkspaceId) override {
        calls.push_back("attempted");
        co_return;
    }

    // A prefix is enough because entries start with the operation's name. The trailing space in
    // `grant ` and `cache ` ends that name before its argument.
    [[nodiscard]] bool called(const std::string& prefix) const {
        for (const auto& call : calls) {
            if (call.starts_with(prefix)) {
                return true;
            }
        }
        return false;
    }
};

// Waits for the end before returning, so the local cleanup object outlives its coroutine.
WorkspaceArtifactCleanupResult runCleanup(const std::shared_ptr<FakeCleanupDriver>& driver) {
    WorkspaceAccessArtifactCleanup cleanup(driver);
    return runtime::runToCompletion(
        cleanup.purgeWorkspaceArtifacts(domain::UserId{"u1"}, domain::WorkspaceId{"w1"}));
}

TEST(WorkspaceAccessArtifactCleanupTest, DeletesTheGrantAndTheCacheDirectoryOfTheDigests) {
    auto driver = std::make_shared<FakeCleanupDriver>();

    const auto result = runCleanup(driver);

    EXPECT_TRUE(result.isSuccess());
    const auto account = local_db::sha256LowerHex("u1");
    const auto workspace = local_db::sha256LowerHex("w1");
    EXPECT_TRUE(driver->called("grant task-app.workspace-artifacts.v1.account." + account +
                               ".workspace." + workspace + ".attachment-grant"));
    // Keeps only the cache steps, whose order matters: prepare, delete, report the attempt. Where
    // the grant deletion falls among them is left open.
    std::vector<std::string> cacheSteps;
    for (const auto& call : driver->calls) {
        if (call == "prepare" || call.starts_with("cache ") || call == "attempted") {
            cacheSteps.push_back(call);
        }
    }
    EXPECT_EQ(cacheSteps, (std::vector<std::string>{"prepare", "cache " + account + "/" + workspace,
                                                    "attempted"}));
}

TEST(WorkspaceAccessArtifactCleanupTest, StartsBothDigestsBeforeEitherEnds) {
    auto driver = std::make_shared<FakeCleanupDriver>();
    // With the gate closed neither digest can finish. If the second waited for the first, only
    // `digest u1` would be logged. The exact comparison also shows that no deletion starts before
    // the digests are known.
    driver->digestGate = runtime::Promise<void>();
    WorkspaceAccessArtifactCleanup cleanup(driver);

    auto task = cleanup.purgeWorkspaceArtifacts(domain::UserId{"u1"}, domain::WorkspaceId{"w1"});
    runtime::runUntilIdle();

    EXPECT_EQ(driver->calls, (std::vector<std::string>{"digest u1", "digest w1"}));
    driver->digestGate->resolve();
    EXPECT_TRUE(runtime::runToCompletion(std::move(task)).isSuccess());
}

// The two deletions are independent: a failed grant does not stop the cache deletion, and the
// grant comes first when both fail. A failed preparation is reported as a cache failure.
TEST(WorkspaceAccessArtifactCleanupTest, ReportsEachFailedOperationGrantFirst) {
    struct Case {
        const char* name;
        bool failGrant = false;
        bool failPreparation = false;
        bool failCacheDeletion = false;
        std::vector<CleanupOperation> expected;
        // Says whether the deletion was called, not whether it worked, so it stays true in the
        // case where the deletion itself throws.
        bool cacheDeleted = true;
    };
    const Case cases[] = {
        {.name = "grant", .failGrant = true, .expected = {CleanupOperation::grant}},
        {.name = "cache", .failCacheDeletion = true, .expected = {CleanupOperation::cache}},
        {.name = "both",
         .failGrant = true,
         .failCacheDeletion = true,
         .expected = {CleanupOperation::grant, CleanupOperation::cache}},
        {.name = "preparation",
         .failPreparation = true,
         .expected = {CleanupOperation::cache},
         .cacheDeleted = false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto driver = std::make_shared<FakeCleanupDriver>();
        driver->failGrant = each.failGrant;
        driver->failPreparation = each.failPreparation;
        driver->failCacheDeletion = each.failCacheDeletion;

        const auto result = runCleanup(driver);

        EXPECT_EQ(result.failedOperations, each.expected);
        EXPECT_TRUE(driver->called("grant "));
        // After a failed preparation the directory must not be touched, so no `cache ` entry may
        // appear.
        EXPECT_EQ(driver->called("cache "), each.cacheDeleted);
        // The attempt is reported in all four cases, even when preparation failed and nothing was
        // deleted.
        EXPECT_TRUE(driver->called("attempted"));
    }
}

// Without two valid digests there is no location, so both operations count as failed although
// neither was tried. In the last case no digest throws, but its 63 characters are refused as a
// namespace.
TEST(WorkspaceAccessArtifactCleanupTest, DeletesNothingWithoutAValidLocation) {
    struct Case {
        const char* name;
        std::set<std::string> failingDigests{};
        std::optional<std::string> digestOverride{};
    };
    const Case cases[] = {
        {.name = "account digest fails", .failingDigests = {"u1"}},
        {.name = "workspace digest fails", .failingDigests = {"w1"}},
        {.name = "short digest", .digestOverride = std::string(63, 'a')},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto driver = std::make_shared<FakeCleanupDriver>();
        driver->failingDigests = each.failingDigests;
        driver->digestOverride = each.digestOverride;

        const auto result = runCleanup(driver);

        // The result names both operations, so a caller cannot take the skipped work for success.
        EXPECT_EQ(result.failedOperations, (std::vector<CleanupOperation>{
                                               CleanupOperation::grant, CleanupOperation::cache}));
        EXPECT_FALSE(driver->called("grant "));
        EXPECT_FALSE(driver->called("prepare"));
        EXPECT_FALSE(driver->called("cache "));
    }
}

}  // namespace
}  // namespace quorla::app_logic
