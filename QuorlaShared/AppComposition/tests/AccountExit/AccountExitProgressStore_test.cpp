/*
 * Pins down how the progress of an account exit is kept as JSON bytes under one preferences key.
 * The fixture's store and its raw-byte helper share one preferences object, backed by a file in a
 * temporary folder, so a test can write through the store and inspect the bytes, or plant bytes
 * and read them through the store. Reading has three outcomes that callers must tell apart: a
 * decoded record, no record, and a thrown JSON error that leaves the stored bytes in place.
 */
#include "AppComposition/AccountExit/AccountExitProgressStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <QVariant>

#include "Domain/Core/Json.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace account_exit_progress_store_test {

// The write test compares this byte for byte, so key order and the absence of spaces matter, not
// just the parsed meaning.
constexpr char kSignOutRecord[] =
    R"({"kind":"signOut","userID":"u1","workspaceIDs":["w1","w2"],"localPurgePending":true,)"
    R"("authenticationPending":true,"onboardingPending":true})";

class AccountExitProgressStoreTest : public ::testing::Test {
protected:
    // Goes past the store's own encoder to plant malformed records. The value must be a
    // QByteArray, because the store reads a value of another type as no record at all.
    void storeBytes(const std::string& bytes) {
        preferences_->set(QVariant(QByteArray::fromStdString(bytes)),
                          AccountExitProgressStore::key);
    }

    // Declared first because the preferences path is taken from it, and members are destroyed in
    // reverse order, so the folder goes last.
    QTemporaryDir folder_;
    std::shared_ptr<shared_preferences::PreferencesFile> preferences_ =
        std::make_shared<shared_preferences::PreferencesFile>(
            std::filesystem::path(folder_.filePath("preferences.ini").toStdString()));
    AccountExitProgressStore store_{preferences_};
};

TEST_F(AccountExitProgressStoreTest, StoresAStartingExitAsCompactJsonInFieldOrder) {
    store_.write(AccountExitProgress::starting(AccountExitKind::signOut, "u1", {"w1", "w2"}));

    EXPECT_EQ(preferences_->data(AccountExitProgressStore::key),
              QByteArray::fromStdString(kSignOutRecord));
    // A second store on the same preferences finds the record, so the state lives in the
    // preferences and not in the store object.
    EXPECT_EQ(AccountExitProgressStore(preferences_).read(),
              AccountExitProgress::starting(AccountExitKind::signOut, "u1", {"w1", "w2"}));
}

TEST_F(AccountExitProgressStoreTest, TheRecordIsReadByTheNextRunFromTheFile) {
    auto record = AccountExitProgress::starting(AccountExitKind::signOut, "u1", {"w1"});
    // One flag is changed so that the record differs from a fresh one; a reader that rebuilt the
    // starting state would fail the comparison.
    record.localPurgePending = false;
    store_.write(record);

    // A second preferences object on the same path plays the restarted program. The first one is
    // still alive, so the record has to be visible without waiting for its destructor.
    const auto nextRun = std::make_shared<shared_preferences::PreferencesFile>(
        std::filesystem::path(folder_.filePath("preferences.ini").toStdString()));

    EXPECT_EQ(AccountExitProgressStore(nextRun).read(), record);
}

TEST_F(AccountExitProgressStoreTest, OnlyASignOutStartsWithOnboardingPending) {
    EXPECT_TRUE(
        AccountExitProgress::starting(AccountExitKind::signOut, "u1", {}).onboardingPending);
    const auto deletion = AccountExitProgress::starting(AccountExitKind::accountDeletion, "u1", {});
    EXPECT_FALSE(deletion.onboardingPending);
    EXPECT_FALSE(deletion.isComplete());
    // With all three flags off the exit is complete, whereas the deletion above, which starts
    // without onboarding pending, still has other work left.
    EXPECT_TRUE((AccountExitProgress{.kind = AccountExitKind::accountDeletion,
                                     .userID = "u1",
                                     .workspaceIDs = {},
                                     .localPurgePending = false,
                                     .authenticationPending = false,
                                     .onboardingPending = false}
                     .isComplete()));
}

TEST_F(AccountExitProgressStoreTest, ReadsKeysByNameInAnyOrderAndIgnoresOthers) {
    // The keys stand in the reverse of the written order, with an extra one in front. The slash in
    // the user ID has to come back unchanged.
    storeBytes(
        R"({"extra":1,"onboardingPending":false,"authenticationPending":true,)"
        R"("localPurgePending":false,"workspaceIDs":[],"userID":"a/b","kind":"accountDeletion"})");

    EXPECT_EQ(store_.read(), (AccountExitProgress{.kind = AccountExitKind::accountDeletion,
                                                  .userID = "a/b",
                                                  .workspaceIDs = {},
                                                  .localPurgePending = false,
                                                  .authenticationPending = true,
                                                  .onboardingPending = false}));
}

TEST_F(AccountExitProgressStoreTest, ARecordThatDoesNotDecodeThrowsAndStaysStored) {
    // Apart from the last, each case breaks one thing in an otherwise valid record. A number is
    // not converted to a flag: `1` for localPurgePending is an error, not true.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing onboardingPending",
         R"({"kind":"signOut","userID":"u1","workspaceIDs":[],"localPurgePending":true,)"
         R"("authenticationPending":true})"},
        {"a flag as a number",
         R"({"kind":"signOut","userID":"u1","workspaceIDs":[],"localPurgePending":1,)"
         R"("authenticationPending":true,"onboardingPending":true})"},
        {"an unknown kind",
         R"({"kind":"logout","userID":"u1","workspaceIDs":[],"localPurgePending":true,)"
         R"("authenticationPending":true,"onboardingPending":true})"},
        {"a workspace that is not text",
         R"({"kind":"signOut","userID":"u1","workspaceIDs":[7],"localPurgePending":true,)"
         R"("authenticationPending":true,"onboardingPending":true})"},
        {"not JSON", "{"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        storeBytes(bytes);

        // The base exception type covers both the parse error of "{" and the errors for missing or
        // mistyped fields.
        EXPECT_THROW((void)store_.read(), nlohmann::json::exception);

        // A failed read must not erase the record, or an unfinished exit would be forgotten.
        EXPECT_EQ(preferences_->data(AccountExitProgressStore::key),
                  QByteArray::fromStdString(bytes));
    }
}

TEST_F(AccountExitProgressStoreTest, NothingOrSomethingOtherThanBytesReadsAsNoRecord) {
    EXPECT_EQ(store_.read(), std::nullopt);

    // The text is that of a valid record, but held as a QString, so the stored type decides here
    // and not the content.
    preferences_->set(QVariant(QString::fromUtf8(kSignOutRecord)), AccountExitProgressStore::key);
    EXPECT_EQ(store_.read(), std::nullopt);

    store_.write(AccountExitProgress::starting(AccountExitKind::signOut, "u1", {}));
    store_.clear();
    EXPECT_EQ(store_.read(), std::nullopt);
    // Clearing removes the value itself; an empty byte array left behind would not compare equal
    // to nullopt.
    EXPECT_EQ(preferences_->data(AccountExitProgressStore::key), std::nullopt);
}

}  // namespace account_exit_progress_store_test
}  // namespace quorla::app_composition
