/*
 * Checks how TaskDetailCopy::notice turns a key string into a localized text. A table pairs keys
 * with catalog accessors, and the first test expects the lookup and the accessor to agree in three
 * locales. The second test feeds keys that must give an empty optional, among them two whose texts
 * the catalogs lack. A key that gains a catalog text therefore moves from the second test's list
 * into the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/TaskDetail/TaskDetailCopy.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;
namespace texts = l10n::AppShell::TaskDetail;

using Text = std::string (*)(AppLocale);

// The notice keys whose catalog texts exist, with their accessors.
const std::pair<const char*, Text> kNotices[] = {
    {"titleRevertedMessage", &texts::titleRevertedMessage},
    {"autoSaveFailedMessage", &texts::autoSaveFailedMessage},
    {"pinFailedMessage", &texts::pinFailedMessage},
    {"statusFailedMessage", &texts::statusFailedMessage},
    {"deleteFailedMessage", &texts::deleteFailedMessage},
    {"childFailedMessage", &texts::childFailedMessage},
    {"scheduleInvalidMessage", &texts::scheduleInvalidMessage},
    {"scheduleFailedMessage", &texts::scheduleFailedMessage},
    {"assigneeFailedMessage", &texts::assigneeFailedMessage},
    {"linkOpenFailedMessage", &texts::linkOpenFailedMessage},
    {"readFailedMessage", &texts::readFailedMessage},
    {"attachmentDeleteFailedMessage", &texts::attachmentDeleteFailedMessage},
    {"attachmentSelectionFailedMessage", &texts::attachmentSelectionFailedMessage},
    {"attachmentUnsupportedFormatMessage", &texts::attachmentUnsupportedFormatMessage},
    {"attachmentPrepareFailedMessage", &texts::attachmentPrepareFailedMessage},
    {"attachmentUploadFailedMessage", &texts::attachmentUploadFailedMessage},
    {"attachmentCompleteFailedMessage", &texts::attachmentCompleteFailedMessage},
    {"attachmentCorruptMessage", &texts::attachmentCorruptMessage},
    {"attachmentOfflineMissMessage", &texts::attachmentOfflineMissMessage},
    {"attachmentStorageFullMessage", &texts::attachmentStorageFullMessage},
    {"attachmentTemporaryFailureMessage", &texts::attachmentTemporaryFailureMessage},
    {"attachmentOpenFailedMessage", &texts::attachmentOpenFailedMessage},
    {"attachmentViewerUnavailableMessage", &texts::attachmentViewerUnavailableMessage},
};

TEST(TaskDetailCopyTest, EachNoticeKeyGivesItsCatalogTextInTheLocaleOfTheCall) {
    for (const auto& [key, text] : kNotices) {
        for (const AppLocale locale : {AppLocale::en, AppLocale::ja, AppLocale::enXA}) {
            // Names the key and the locale in a failure, since one expectation runs for all the
            // pairs.
            SCOPED_TRACE(std::string(key) + " " + std::string(domain::toRawValue(locale)));

            // The optional is compared with a plain string, so a key that gives nullopt fails here
            // as well and needs no separate check.
            EXPECT_EQ(TaskDetailCopy::notice(key, locale), text(locale));
        }
    }
    // The loop would pass if the lookup and the accessor shared a wrong text, so one literal pins
    // the English wording.
    EXPECT_EQ(TaskDetailCopy::notice("titleRevertedMessage", AppLocale::en),
              "Titles need 1–200 characters. The previous title was kept.");
    // Guards against a catalog that ignores its locale, which the loop can't notice because both
    // sides would ignore it alike.
    EXPECT_NE(TaskDetailCopy::notice("titleRevertedMessage", AppLocale::en),
              TaskDetailCopy::notice("titleRevertedMessage", AppLocale::enXA));
}

// Keys match exactly: a capital first letter, a prefix or a trailing space is enough to give
// nullopt rather than a near match or a fallback text.
TEST(TaskDetailCopyTest, AKeyOutsideTheTableOrWithoutACatalogTextGivesNone) {
    for (const char* key : {"TitleRevertedMessage", "", "taskDetail.pinFailedMessage",
                            "pinFailedMessage ", "missingTitle",
                            // In the table, but the catalogs hold no text for them yet.
                            "reminderUnavailableMessage", "recurrenceUnavailableMessage"}) {
        SCOPED_TRACE(key);

        EXPECT_EQ(TaskDetailCopy::notice(key, AppLocale::en), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::ui
