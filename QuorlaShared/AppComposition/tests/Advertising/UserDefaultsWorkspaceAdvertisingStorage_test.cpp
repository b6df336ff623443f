/*
 * Checks that a workspace's threshold mark outlives the storage that wrote it, stays apart from
 * other workspaces' marks and is read strictly by type. The fixture's storage and any second
 * object a test opens share one path in a temporary folder, so a value passes between them by way
 * of that path.
 */
#include "AppComposition/Advertising/UserDefaultsWorkspaceAdvertisingStorage.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace user_defaults_workspace_advertising_storage_test {

// Marks in the application's preferences in a temporary folder; another file over the same path
// reads them as the next start would.
class UserDefaultsWorkspaceAdvertisingStorageTest : public ::testing::Test {
protected:
    [[nodiscard]] std::shared_ptr<shared_preferences::PreferencesFile> preferences() const {
        return std::make_shared<shared_preferences::PreferencesFile>(file_);
    }

    // Declared first because the path and the storage are built from it; it is also destroyed
    // last, when the storage over its file is gone.
    QTemporaryDir folder_;
    std::filesystem::path file_ =
        std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
    UserDefaultsWorkspaceAdvertisingStorage storage_{preferences()};
};

TEST_F(UserDefaultsWorkspaceAdvertisingStorageTest, AMarkIsKeptPerWorkspaceUnderItsOwnKey) {
    EXPECT_FALSE(storage_.thresholdExceeded({"w1"}));

    storage_.markThresholdExceeded({"w1"});

    UserDefaultsWorkspaceAdvertisingStorage relaunched(preferences());
    EXPECT_TRUE(relaunched.thresholdExceeded({"w1"}));
    EXPECT_FALSE(relaunched.thresholdExceeded({"w2"}));
    // A prefix of the marked identifier, so matching by prefix would fail here.
    EXPECT_FALSE(relaunched.thresholdExceeded({"w"}));
    EXPECT_EQ(UserDefaultsWorkspaceAdvertisingStorage::key({"w1"}),
              "quorla.advertising.thresholdExceeded.w1");
    // The literal key and the value 1 pin the stored form; a renamed key would lose marks already
    // kept.
    EXPECT_EQ(shared_preferences::PreferencesFile(file_).integer(
                  "quorla.advertising.thresholdExceeded.w1"),
              1);
}

TEST_F(UserDefaultsWorkspaceAdvertisingStorageTest, OnlyATrueValueReadsAsAMark) {
    struct Case {
        const char* name;
        QVariant stored;
        bool expected;
    };
    // QVariant's own toBool() answers true for "yes" and for the bytes "1", so a plain conversion
    // would fail the last two rows.
    const Case cases[] = {
        {"true", QVariant(true), true},
        {"false", QVariant(false), false},
        {"one", QVariant(1), true},
        {"zero", QVariant(0), false},
        {"text", QVariant(QStringLiteral("yes")), false},
        {"bytes", QVariant(QByteArray("1")), false},
    };
    const auto defaults = preferences();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Written through another object after storage_ was built, so storage_ has to pick up
        // changes made under it.
        defaults->set(row.stored, "quorla.advertising.thresholdExceeded.w1");

        EXPECT_EQ(storage_.thresholdExceeded({"w1"}), row.expected);
    }
}

// If the slash were taken as a path separator and repeated ones merged, "a//b" would read the mark
// of "a/b".
TEST_F(UserDefaultsWorkspaceAdvertisingStorageTest, IdentifiersWithSeparatorsKeepKeysOfTheirOwn) {
    storage_.markThresholdExceeded({"a/b"});

    EXPECT_TRUE(storage_.thresholdExceeded({"a/b"}));
    EXPECT_FALSE(storage_.thresholdExceeded({"a//b"}));
    EXPECT_FALSE(storage_.thresholdExceeded({"a"}));
}

}  // namespace user_defaults_workspace_advertising_storage_test
}  // namespace quorla::app_composition
