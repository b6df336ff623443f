// Account databases in a temporary group folder, with a fake backup marker and a fake clock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::persistence::testing {

class AccountDatabaseFixture : public ::testing::Test {
protected:
    [[nodiscard]] std::filesystem::path accountDirectory() const {
        return containersRoot / kTestAppGroup / "Library" / "Application Support" / "Quorla" / "";
    }
    [[nodiscard]] std::filesystem::path accountFile(const std::string& userId) const {
        return accountDirectory() / local_db::createAccountDatabaseName(userId);
    }
    // Whether the file's write-ahead log is still there: the last connection to close removes it.
    [[nodiscard]] bool hasWriteAheadLog(const std::string& userId) const {
        return std::filesystem::exists(accountFile(userId).string() + "-wal");
    }

    TemporaryDatabaseFolder folder;
    std::filesystem::path containersRoot = folder.file("containers");
    std::shared_ptr<FakeBackupExclusionMarker> marker =
        std::make_shared<FakeBackupExclusionMarker>();
    std::shared_ptr<runtime::FakeClock> clock =
        std::make_shared<runtime::FakeClock>(1'700'000'000'123.9);
    AccountDatabaseEnvironment environment =
        accountDatabaseTestEnvironment(containersRoot, clock, marker);
};

}  // namespace quorla::persistence::testing
