#include "AppComposition/AccountData/AccountWorkspaceSelectionDefaults.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

// Defaults over the application's preferences file in a temporary folder; a second file over the
// same path is the application launched again.
class AccountWorkspaceSelectionDefaultsTest : public ::testing::Test {
protected:
    [[nodiscard]] AccountWorkspaceSelectionDefaults relaunched() const {
        return AccountWorkspaceSelectionDefaults(
            std::make_shared<shared_preferences::PreferencesFile>(file_));
    }

    QTemporaryDir folder_;
    std::filesystem::path file_ =
        std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
    AccountWorkspaceSelectionDefaults defaults_{
        std::make_shared<shared_preferences::PreferencesFile>(file_)};
};

TEST_F(AccountWorkspaceSelectionDefaultsTest, AnUnknownUserHasNoLastWorkspace) {
    EXPECT_EQ(defaults_.lastWorkspaceID({"u1"}), std::nullopt);
    EXPECT_EQ(relaunched().lastWorkspaceID({"u1"}), std::nullopt);
}

TEST_F(AccountWorkspaceSelectionDefaultsTest, EachUserKeepsTheLatestSelectionUnderTheirOwnKey) {
    defaults_.setLastWorkspaceID({"w1"}, {"a/b"});
    defaults_.setLastWorkspaceID({"w2"}, {"a//b"});
    defaults_.setLastWorkspaceID({"w3"}, {"u.1"});
    defaults_.setLastWorkspaceID({"w3"}, {"u.1"});
    defaults_.setLastWorkspaceID({"w4"}, {"u.1"});

    const auto again = relaunched();
    EXPECT_EQ(again.lastWorkspaceID({"a/b"}), domain::WorkspaceId{"w1"});
    EXPECT_EQ(again.lastWorkspaceID({"a//b"}), domain::WorkspaceId{"w2"});
    EXPECT_EQ(again.lastWorkspaceID({"u.1"}), domain::WorkspaceId{"w4"});
    EXPECT_EQ(again.lastWorkspaceID({"u"}), std::nullopt);
    // The key is the prefix and the identifier as it is, readable by anything over the file.
    EXPECT_EQ(shared_preferences::PreferencesFile(file_).string("quorla.account.lastWorkspace.u.1"),
              "w4");
}

}  // namespace
}  // namespace quorla::app_composition
