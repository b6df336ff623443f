/*
 * Runs the shared cache store suite against files on disk, with the port in front of the actor and
 * the actor in front of the store. A separate test then sends calls through the same three layers
 * and checks that values, store errors and system errors come out as the store gave them. The
 * port's calls return tasks, so each one has to be driven to completion before its result can be
 * compared.
 */
#include "Files/AttachmentCacheFilePort.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppLogic/testing/Attachments/AttachmentCacheStoreSuite.h"
#include "Files/AttachmentFileStoreError.h"
#include "FilesTestSupport.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace attachment_cache_store_test {

// Creating the store already makes its root below folder / "caches", so the folder must be
// writable when this is called.
std::shared_ptr<files::AttachmentCacheFilePort> makeFilePort(const std::filesystem::path& folder) {
    return std::make_shared<files::AttachmentCacheFilePort>(
        files::AttachmentCacheFileStoreActor::create(
            files::AttachmentCacheFileStore::create(folder / "caches")));
}

// The cache store's cases over the real store, through the actor and the port.
INSTANTIATE_TEST_SUITE_P(
    Files, AttachmentCacheStoreTest,
    ::testing::Values(FilesFactory{"FileStore",
                                   [](const std::filesystem::path& folder) {
                                       return std::shared_ptr<AttachmentCacheFileStorePort>(
                                           makeFilePort(folder));
                                   }}),
    [](const ::testing::TestParamInfo<FilesFactory>& info) { return info.param.name; });

TEST(AttachmentCacheFilePortTest, PassesTheStoresAnswersAndErrorsOnUnchanged) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto port = makeFilePort(std::filesystem::path(folder.path().toStdString()));
    const std::string scope =
        "accounts/" + std::string(64, '1') + "/workspaces/" + std::string(64, '2');
    using files::AttachmentFileStoreError;
    // Takes the task by value because running it to completion consumes it. The error surfaces
    // only inside that run, which is why the run sits within thrownError.
    const auto storeError = [](auto task) {
        return files::testing::thrownError<AttachmentFileStoreError>(
            [&] { (void)runtime::runToCompletion(std::move(task)); });
    };

    run(port->writeText(scope + "/a", "text"));
    // The key is well formed but names no file, so the failure comes from the system and keeps its
    // ENOENT code instead of turning into a store error.
    const auto missing = files::testing::thrownError<std::system_error>(
        [&] { run(port->move(scope + "/gone", scope + "/b")); });

    EXPECT_EQ(run(port->byteSize(scope + "/a")), 4);
    EXPECT_TRUE(run(port->exists(scope + "/a")));
    EXPECT_EQ(run(port->readText(scope + "/a")), "text");
    EXPECT_EQ(run(port->listFileKeys()), std::vector<std::string>{scope + "/a"});
    EXPECT_TRUE(run(port->reference(scope + "/a")).is_absolute());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), std::error_code(ENOENT, std::generic_category()));
    EXPECT_EQ(storeError(port->readText("../a")), AttachmentFileStoreError::invalidFileKey);
    // A file key is not a scope key, so this is refused as invalidScope and the file survives
    // until the valid removal below.
    EXPECT_EQ(storeError(port->removeDirectory(scope + "/a")),
              AttachmentFileStoreError::invalidScope);
    run(port->removeDirectory(scope));
    EXPECT_EQ(run(port->listFileKeys()), std::vector<std::string>{});
}

}  // namespace attachment_cache_store_test
}  // namespace quorla::app_logic
