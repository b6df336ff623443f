/*
 * Checks the texts that `WorkspaceSharingCopy::feedback` gives for workspace sharing keys. One
 * test compares the English texts with a literal table and requires them to differ from each
 * other; the other looks at the end of one Japanese text and sets one English text against its
 * legacy catalog counterpart.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppLogic/WorkspaceSharing/WorkspaceSharingFeedbackKey.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"

namespace quorla::ui {
namespace {

using app_logic::WorkspaceSharingFeedbackKey;
using l10n::AppLocale;

TEST(WorkspaceSharingCopyTest, EachKeyReadsItsOwnSharingText) {
    struct Case {
        WorkspaceSharingFeedbackKey key;
        const char* english;
    };
    // The texts are spelled out instead of read from a catalog, so a change of wording has to be
    // made here too. The apostrophes and the dash are typographic characters; ASCII ones would not
    // compare equal.
    const Case cases[] = {
        {WorkspaceSharingFeedbackKey::failed, "Something went wrong. Please try again. (E01)"},
        {WorkspaceSharingFeedbackKey::networkFailed,
         "You’re offline. Connect to the internet and try again."},
        {WorkspaceSharingFeedbackKey::linkRequired,
         "Create an account first to send or accept invitations."},
        {WorkspaceSharingFeedbackKey::tokenInvalid,
         "This invitation link is incomplete or damaged. Open the full link again."},
        {WorkspaceSharingFeedbackKey::rejected,
         "This invitation link couldn’t be processed. Ask for a new link from the person who "
         "invited you."},
        {WorkspaceSharingFeedbackKey::nameInvalid, "Enter a workspace name of 1–50 characters."},
        {WorkspaceSharingFeedbackKey::displayNameRequired, "Enter a display name."},
        {WorkspaceSharingFeedbackKey::displayNameTooLong,
         "Display names can be up to 50 characters."},
        {WorkspaceSharingFeedbackKey::profileSaveFailed,
         "Couldn’t save the profile. Please try again."},
        {WorkspaceSharingFeedbackKey::profileConflict,
         "This clashed with a change from another device. Check the latest version, then save "
         "again."},
        {WorkspaceSharingFeedbackKey::imageUploadFailed,
         "Couldn’t upload the image. Check your connection and try again."},
    };
    // A key added to the list without a row here stops the test before the loop. The set below
    // refuses a repeated text, so a key listed twice cannot make up for a missing one.
    ASSERT_EQ(std::size(cases), app_logic::kAllWorkspaceSharingFeedbackKeys.size());
    std::set<std::string> seen;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.english);
        const std::string text = WorkspaceSharingCopy::feedback(each.key, AppLocale::en);
        EXPECT_EQ(text, each.english);
        EXPECT_TRUE(seen.insert(text).second) << "two keys share one text";
    }
}

TEST(WorkspaceSharingCopyTest, TheFailureCodeEndsTheTextInJapaneseAndNoLegacyTextIsRead) {
    const std::string japanese =
        WorkspaceSharingCopy::feedback(WorkspaceSharingFeedbackKey::failed, AppLocale::ja);
    // The brackets are full-width here, unlike the ASCII `(E01)` of the English text, and
    // `ends_with` tells them apart.
    EXPECT_TRUE(japanese.ends_with("（E01）")) << japanese;

    const std::string legacy = l10n::LegacyMigration::networkFailed(AppLocale::en);
    // Equal texts here would mean that the lookup had returned the legacy wording.
    EXPECT_NE(
        WorkspaceSharingCopy::feedback(WorkspaceSharingFeedbackKey::networkFailed, AppLocale::en),
        legacy);
}

}  // namespace
}  // namespace quorla::ui
