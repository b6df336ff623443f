/*
 * Checks the task detail texts of the app shell catalog by calling its accessors with fixed
 * arguments and comparing whole strings or endings. Plain accessors insert their arguments, while
 * counted ones take a number that selects the plural form and an optional text that replaces the
 * digits. The tests share no state and can run in any order.
 */
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "L10n/testing/CountCases.h"

// Inside the catalog's namespace, so its groups need no prefix (and no using-directive meets
// another catalog's groups of the same name in a unity batch).
namespace quorla::l10n::AppShell::TaskDetail {
namespace {

using testing::localeName;

// An empty argument is allowed and leaves the rest of the text as it is, here with its trailing
// space.
TEST(AppShellTaskDetailTest, ArgumentsAreInsertedAsGivenAndNeverExpandedAgain) {
    EXPECT_EQ(createdByLabel(AppLocale::en, ""), "Created by ");
    EXPECT_EQ(createdByLabel(AppLocale::ja, "Ann"), "Annが作成");
    // A name typed as "{name}" must not be taken for the placeholder and filled a second time.
    EXPECT_EQ(createdByLabel(AppLocale::en, "{name}"), "Created by {name}");
    // The limit may be a number or a ready text. A number is written as bare digits with no unit,
    // so a caller who wants "25 MB" has to pass it as text.
    EXPECT_EQ(attachmentFileTooLargeMessage(AppLocale::en, 25),
              "This file is too large. Choose a file up to 25.");
    EXPECT_EQ(attachmentFileTooLargeMessage(AppLocale::enXA, "25 MB"),
              "［ Ŧħîîš ƒîîŀéé îîš ŧöööö ŀååŕĝéé. Çħööööšéé åå ƒîîŀéé ûûþ ŧöö 25 MB. ～～ ］");
    // The number and the full stop are laid out alike in each supported locale, so a translation
    // that changes the pattern fails here.
    for (const AppLocale locale : supportedLocales) {
        EXPECT_EQ(recurrencePreviewItem(locale, 3, "Mon 9:00"), "3. Mon 9:00")
            << localeName(locale);
    }
}

TEST(AppShellTaskDetailTest, TheDaysChooseTheFormAndTheirTextOnlyTheDigits) {
    // The Arabic rows touch each of the six categories: 0, 1 and 2 have their own, 3 and 103 share
    // one because the last two digits decide, 11 falls in the next, and 100 in the general one.
    // The text "5" with 1 or 2 does not show, because those forms are words without digits.
    const std::vector<testing::CountCase> cases = {
        {AppLocale::ar, 0, std::nullopt, "بعد 0 يوم"},
        {AppLocale::ar, 1, "5", "بعد يوم واحد"},
        {AppLocale::ar, 2, "5", "بعد يومين"},
        {AppLocale::ar, 3, std::nullopt, "بعد 3 أيام"},
        {AppLocale::ar, 103, std::nullopt, "بعد 103 أيام"},
        {AppLocale::ar, 11, std::nullopt, "بعد 11 يومًا"},
        {AppLocale::ar, 100, std::nullopt, "بعد 100 يوم"},
        {AppLocale::es, 1000000, std::nullopt, "1000000 de días después"},
        {AppLocale::en, 0, std::nullopt, "0 days later"},
        {AppLocale::en, 1, "one", "one day later"},
        {AppLocale::ja, 1, std::nullopt, "1日後"},
        {AppLocale::tr, 1, std::nullopt, "1 gün sonra"},
    };
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            return recurrenceDueAfterDaysLabel(locale, count, countText);
        });
    // The number 1 picks the singular and the text "1.5" is only displayed, which gives "1.5
    // minute". A caller must pass a number that suits the text.
    EXPECT_EQ(reminderMinutesBeforeDue(AppLocale::en, 1, "1.5"), "1.5 minute before due");
    EXPECT_EQ(reminderMinutesBeforeDue(AppLocale::en, 2, std::nullopt), "2 minutes before due");
    EXPECT_EQ(reminderDaysBeforeDue(AppLocale::es, 1000000, std::nullopt), "1000000 de días antes");
    EXPECT_EQ(recurrenceDueReminderCount(AppLocale::ar, 2, std::nullopt), "تذكيران");
}

TEST(AppShellTaskDetailTest, LimitsAndSupportCodesAreWrittenIntoTheTexts) {
    // The limit is part of the translation, grouped as the language does it: a narrow no-break
    // space in French, a comma in en.
    EXPECT_EQ(commentTextTooLongError(AppLocale::fr),
              "Un commentaire est limité à 1\u202F000 caractères.");
    EXPECT_EQ(commentTextTooLongError(AppLocale::en), "Keep comments within 1,000 characters.");
    EXPECT_TRUE(autoSaveFailedMessage(AppLocale::ja).ends_with("（E05）"));
    EXPECT_TRUE(autoSaveFailedMessage(AppLocale::en).ends_with("(E05)"));
}

// These keys have similar names but belong to different controls, so reading one in place of the
// other must show up as a different text.
TEST(AppShellTaskDetailTest, LookAlikeKeysKeepTheirOwnTexts) {
    for (const AppLocale locale : allCases) {
        EXPECT_NE(attachmentDeleteCancelLabel(locale), deleteCancelLabel(locale))
            << localeName(locale);
    }
    EXPECT_NE(subtaskPlaceholder(AppLocale::de), subtaskAddLabel(AppLocale::de));
    EXPECT_NE(commentAddLabel(AppLocale::fr), addCommentLabel(AppLocale::fr));
    EXPECT_NE(reminderDaysUnit(AppLocale::es), recurrenceDaysUnit(AppLocale::es));
    // German uses one word for both units while Spanish, just above, needs two. Equal texts in one
    // language are therefore no reason to join the keys.
    EXPECT_EQ(reminderDaysUnit(AppLocale::de), recurrenceDaysUnit(AppLocale::de));
}

}  // namespace
}  // namespace quorla::l10n::AppShell::TaskDetail
