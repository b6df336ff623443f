/*
 * Writes files of known length and checks that the reported size is the sum of the database file
 * and its "-wal" and "-shm" siblings, and that a directory in a sibling's place raises a read
 * error.
 */
#include "AppComposition/AccountSession/AccountDatabaseSize.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::app_composition {
namespace {

void writeBytes(const std::filesystem::path& path, std::size_t count) {
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

TEST(AccountDatabaseSizeTest, AddsTheFileAndTheSiblingsThatExist) {
    persistence::testing::TemporaryDatabaseFolder folder;
    const auto file = folder.file("account.db");
    // A missing database counts as 0 bytes and is no error.
    EXPECT_EQ(accountDatabaseSizeBytes(file), 0U);

    writeBytes(file, 100);
    EXPECT_EQ(accountDatabaseSizeBytes(file), 100U);

    writeBytes(folder.file("account.db-shm"), 7);
    EXPECT_EQ(accountDatabaseSizeBytes(file), 107U);
    writeBytes(folder.file("account.db-wal"), 30);
    // 100 + 7 + 30.
    EXPECT_EQ(accountDatabaseSizeBytes(file), 137U);
}

TEST(AccountDatabaseSizeTest, APathThatIsNoRegularFileIsAFailedQuery) {
    persistence::testing::TemporaryDatabaseFolder folder;
    const auto file = folder.file("account.db");
    writeBytes(file, 100);
    // The database file alone is readable and gives 100, so the error comes from this directory.
    std::filesystem::create_directory(folder.file("account.db-wal"));

    EXPECT_THROW((void)accountDatabaseSizeBytes(file), local_db::LocalRepositoryReadError);
}

}  // namespace
}  // namespace quorla::app_composition
