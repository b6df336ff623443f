// Settings, software update, review, search, share and support texts.
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "L10n/testing/CountCases.h"

// Inside the catalog's namespace, so its groups need no prefix (and no using-directive meets
// another catalog's groups of the same name in a unity batch).
namespace quorla::l10n::AppShell {
namespace {

using testing::localeName;

// The workspace file count, the last number passed, is the one count with plural forms here. The
// account count 3 and the device count 9 go in as bare digits, so their size never changes the
// wording.
TEST(AppShellSettingsTest, TheWorkspaceFileCountAloneChoosesTheUsageForm) {
    // The arguments do not follow the order of the sentence: the account's size and count come
    // first, and "5 GB" is passed before "2 GB" though en reads "2 GB of 5 GB". Sizes are all
    // text, so two swapped ones would still compile and only the output would show it.
    EXPECT_EQ(Settings::attachmentCacheUsage(AppLocale::en, "1 MB", 3, "5 GB", "2 GB", 9, "500 KB",
                                             0, std::nullopt),
              "Workspace: 500 KB (0 files) · Account: 1 MB (3) · Device: 2 GB of 5 GB (9)");
    // Count 1 picks the "file" form, and the text "one" then stands where the digit would be.
    EXPECT_EQ(Settings::attachmentCacheUsage(AppLocale::en, "1 MB", 3, "5 GB", "2 GB", 9, "500 KB",
                                             1, "one"),
              "Workspace: 500 KB (one file) · Account: 1 MB (3) · Device: 2 GB of 5 GB (9)");
    // Korean puts the total before the used size, the reverse of en, with the same argument order.
    EXPECT_EQ(Settings::attachmentCacheUsage(AppLocale::ko, "1 MB", 3, "5 GB", "2 GB", 9, "500 KB",
                                             0, std::nullopt),
              "워크스페이스: 500 KB(파일 0개) · 계정: 1 MB(3개) · 기기: 5 GB 중 2 GB(9개)");
    // The Arabic form for 1 spells the number as a word, so the text "7" does not show.
    EXPECT_EQ(Settings::attachmentCacheUsage(AppLocale::ar, "1 MB", 3, "5 GB", "2 GB", 9, "500 KB",
                                             1, "7"),
              "مساحة العمل: 500 KB (ملف واحد) · الحساب: 1 MB (3) · الجهاز: 2 GB من 5 GB (9)");
    // The two form names its count in a word too, so the count text has no place in it.
    EXPECT_EQ(Settings::attachmentCacheUsage(AppLocale::ar, "1 MB", 3, "5 GB", "2 GB", 9, "500 KB",
                                             2, "7"),
              "مساحة العمل: 500 KB (ملفان) · الحساب: 1 MB (3) · الجهاز: 2 GB من 5 GB (9)");
}

// The number picks the form, and the optional text replaces only the digits. Without a text the
// number's own digits are shown, as in "1 day" for 1 and std::nullopt.
TEST(AppShellSettingsTest, CountedFootersAndShareTextsChooseTheirFormByTheCount) {
    EXPECT_EQ(Settings::Advanced::afterDaysFooter(AppLocale::en, 1, std::nullopt),
              "Tasks completed more than 1 day ago move to “Earlier completed”.");
    EXPECT_EQ(Settings::Advanced::afterDaysFooter(AppLocale::en, 7, "seven"),
              "Tasks completed more than seven days ago move to “Earlier completed”.");
    EXPECT_EQ(Settings::Advanced::afterDaysFooter(AppLocale::ar, 1, std::nullopt),
              "تنتقل المهام التي مضى على إكمالها أكثر من يوم واحد إلى «المهام المكتملة سابقًا».");
    // The en form for 1 says "the first photo" and has no place for a number, so "9" disappears.
    EXPECT_EQ(ShareExtraction::imagesSubmitted(AppLocale::en, 1, "9"),
              "Only the first photo was sent to fit this month’s remaining uses.");
    // Vietnamese has a single form, so 0 reads like any other count.
    EXPECT_EQ(ShareExtraction::imagesSubmitted(AppLocale::vi, 0, std::nullopt),
              "Đã gửi 0 ảnh đầu tiên theo số lượt còn lại trong tháng.");
}

TEST(AppShellSettingsTest, ArgumentsFillTheirPlaceholdersByName) {
    // The task title is passed before the status, yet the text shows the status first.
    EXPECT_EQ(Task::statusDescription(AppLocale::en, "Milk", "Open"), "Open · Milk");
    EXPECT_EQ(Task::statusDescription(AppLocale::ja, "Milk", "Open"), "Open・Milk");
    EXPECT_EQ(MacUpdate::available(AppLocale::tr, "2.1"), "2.1 sürümü hazır");
    EXPECT_EQ(MacUpdate::size(AppLocale::en, "12 MB"), "Download size: 12 MB");
    // The escape is a no-break space before the French colon. It is written out because it looks
    // like a plain space in an editor.
    EXPECT_EQ(Settings::currentValue(AppLocale::fr, "Sombre"), "Actuel\u00A0: Sombre");
}

TEST(AppShellSettingsTest, TextsKeepTheirOwnMarksAndCodes) {
    EXPECT_EQ(ReviewBanner::title(AppLocale::en), "We'd love a review");
    EXPECT_EQ(ReviewBanner::title(AppLocale::fr), "Un avis pour soutenir Quorla\u00A0? 🙏");
    // Only the ending is compared, so the sentence can be reworded while its code must stay last.
    // Japanese sets the code in full-width parentheses, en in plain ones.
    EXPECT_TRUE(Search::errorMessage(AppLocale::ja).ends_with("（E07）"));
    EXPECT_TRUE(Search::errorMessage(AppLocale::en).ends_with("(E07)"));
    EXPECT_TRUE(Settings::Account::signOutCleanupFailure(AppLocale::ja).ends_with("（E08）"));
}

// Two keys may read the same in en and still need different words elsewhere, as the two Japanese
// download texts show. Merging such keys would lose one of the translations.
TEST(AppShellSettingsTest, KeysThatShareAnEnTextStaySeparate) {
    EXPECT_EQ(MacUpdate::downloading(AppLocale::ja), "ダウンロードしています…");
    EXPECT_EQ(Settings::Font::downloading(AppLocale::ja), "ダウンロード中…");
    EXPECT_NE(Settings::deleteAccountConfirm(AppLocale::ja),
              Settings::deleteAccountLabel(AppLocale::ja));
    EXPECT_NE(Settings::TaskRowDisplay::sampleTitle(AppLocale::es),
              Settings::ThemePreview::openTask(AppLocale::es));
    for (const AppLocale locale : allCases) {
        SCOPED_TRACE(localeName(locale));
        // These pairs are separate keys that must read the same in each locale, so a change to one
        // translation has to be made to the other as well.
        EXPECT_EQ(MacUpdate::close(locale), Support::dismissLabel(locale));
        EXPECT_EQ(Search::label(locale), Search::placeholder(locale));
        // The search field's label must differ from the name of the search screen in each locale.
        EXPECT_NE(Search::label(locale), Route::search(locale));
    }
}

// en-XA accents the address like the rest of its en text, so only real locales hold it as set.
TEST(AppShellSettingsTest, TheSupportMessageHoldsTheConfiguredAddress) {
    // The address is taken from the build's setting and not written out here, so the test follows
    // whatever value the build is given.
    for (const AppLocale locale : supportedLocales) {
        EXPECT_NE(Support::unavailableMessage(locale).find(QUORLA_L10N_SUPPORT_EMAIL),
                  std::string::npos)
            << localeName(locale);
    }
}

}  // namespace
}  // namespace quorla::l10n::AppShell
