// AI extraction, start-up, sign-in, attachment management and list management texts.
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "L10n/testing/CountCases.h"

// Inside the catalog's namespace, so its groups need no prefix (and no using-directive meets
// another catalog's groups of the same name in a unity batch).
namespace quorla::l10n::AppShell {
namespace {

// Each row gives locale, count, optional count text and the expected label. With 1 and "01" the
// form comes from 1 and the digits from the text, giving "Add 01 task". French takes 0 as singular
// and gives 1000000 a form of its own with "de".
TEST(AppShellStartUpTest, TheTaskCountChoosesTheFormOfAdd) {
    const std::vector<testing::CountCase> cases = {
        {AppLocale::en, 1, "01", "Add 01 task"},
        {AppLocale::en, 0, std::nullopt, "Add 0 tasks"},
        {AppLocale::fr, 1000000, std::nullopt, "Ajouter 1000000 de tâches"},
        {AppLocale::fr, 0, std::nullopt, "Ajouter 0 tâche"},
        {AppLocale::ar, 2, std::nullopt, "إضافة مهمتين"},
        {AppLocale::ar, 1, "7", "إضافة مهمة واحدة"},
        {AppLocale::vi, 1, std::nullopt, "Thêm 1 việc"},
    };
    // The lambda gives the accessor the plain signature the shared helper calls, with the count as
    // a 64-bit integer and the text optional.
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            return AiExtraction::add(locale, count, countText);
        });
}

// The second number, the maximum, decides between "image" and "images": 0 of 1 is "0 / 1 image",
// while 1 of 10 is "1 / 10 images".
TEST(AppShellStartUpTest, ImageCountChoosesItsFormByTheMaximum) {
    EXPECT_EQ(AiExtraction::imageCount(AppLocale::en, 0, 1, std::nullopt), "0 / 1 image");
    EXPECT_EQ(AiExtraction::imageCount(AppLocale::en, 1, 10, std::nullopt), "1 / 10 images");
    EXPECT_EQ(AiExtraction::imageCount(AppLocale::ko, 1, 10, std::nullopt), "이미지 1/10장");
    EXPECT_EQ(AiExtraction::imageCount(AppLocale::zhHant, 1, 10, std::nullopt), "1／10 張");
    // The count text belongs to the maximum too, so "ten" replaces 10 and leaves the current
    // number alone.
    EXPECT_EQ(AiExtraction::imageCount(AppLocale::en, 1, 10, "ten"), "1 / ten images");
    EXPECT_EQ(AiExtraction::imageOverflow(AppLocale::en, 1, "7"),
              "Only the first photo was added to fit this month’s remaining uses.");
    // The en text has no noun to inflect, so 1 and 5 differ only in the digit.
    EXPECT_EQ(AiExtraction::found(AppLocale::en, 1, std::nullopt), "Found 1");
    EXPECT_EQ(AiExtraction::found(AppLocale::en, 5, std::nullopt), "Found 5");
}

TEST(AppShellStartUpTest, ArgumentsFillTheirPlaceholdersByName) {
    // The value looks like the placeholder it fills. It must come out as typed, which shows that
    // an inserted value is not searched for placeholders again.
    EXPECT_EQ(AiExtraction::originalDue(AppLocale::en, "{date}"), "“{date}”");
    EXPECT_EQ(AiExtraction::originalDue(AppLocale::de, "morgen"), "„morgen“");
    EXPECT_EQ(AiExtraction::monthlyReset(AppLocale::ja, "5月1日"), "5月1日 にリセット");
    // The date is passed first but shown last, so the position of an argument says nothing about
    // its place in the text.
    EXPECT_EQ(AttachmentManagement::rowMetadata(AppLocale::en, "May 1", "2 MB", "Trip"),
              "2 MB · Trip · May 1");
    EXPECT_EQ(Lists::deleteWithTasksMessage(AppLocale::en, 1),
              "This list contains 1 tasks. Deleting them can’t be undone.");
    EXPECT_EQ(Lists::deleteWithTasksMessage(AppLocale::ja, 3),
              "中にタスクが3件あります。タスクごと削除すると元に戻せません。");
}

TEST(AppShellStartUpTest, AccessorsOfOneNameInSeveralGroupsReadTheirOwnKeys) {
    EXPECT_NE(AiExtraction::title(AppLocale::en), Auth::Link::title(AppLocale::en));
    // The accessor ends in an underscore because delete is a C++ keyword.
    EXPECT_EQ(Lists::Menu::delete_(AppLocale::en), "Delete");
    EXPECT_EQ(Bootstrap::title(AppLocale::id), "Menyiapkan Quorla");
}

TEST(AppShellStartUpTest, TheListFailureEndsWithItsSupportCode) {
    EXPECT_TRUE(Lists::operationFailedMessage(AppLocale::en).ends_with("(E06)"));
    // These three locales write the code in full-width parentheses, so a check for the plain ones
    // would fail here.
    for (const AppLocale locale : {AppLocale::ja, AppLocale::zhHans, AppLocale::zhHant}) {
        EXPECT_TRUE(Lists::operationFailedMessage(locale).ends_with("（E06）"))
            << domain::toRawValue(locale);
    }
}

// The message quotes the label of the button that puts sign-in off. If that label is reworded in a
// locale, the message must be reworded with it, or it names a button that is not on the screen.
TEST(AppShellStartUpTest, TheSignInMessageNamesTheLaterButtonInEachLocaleMarks) {
    EXPECT_NE(Auth::message(AppLocale::en).find("Later"), std::string::npos);
    EXPECT_EQ(Auth::continueLabel(AppLocale::ja), "あとで");
    // The quotation marks are part of what is searched for, so the right word inside another
    // language's marks fails.
    EXPECT_NE(Auth::message(AppLocale::ja).find("「あとで」"), std::string::npos);
    EXPECT_NE(Auth::message(AppLocale::de).find("„Später“"), std::string::npos);
    // French needs no-break spaces inside its guillemets, and plain spaces would not match.
    EXPECT_NE(Auth::message(AppLocale::fr).find("«\u00A0Plus tard\u00A0»"), std::string::npos);
    EXPECT_NE(Auth::message(AppLocale::ko).find("‘나중에’"), std::string::npos);
}

}  // namespace
}  // namespace quorla::l10n::AppShell
