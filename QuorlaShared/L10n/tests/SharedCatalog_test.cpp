/*
 * Checks the shared catalog from the accessors down to its stored tables. Simple accessors take
 * just a locale, generic ones also take values for their placeholders, and plural ones take a
 * count that chooses the form. The last test compares stored texts, with their placeholders still
 * unfilled, so a wrong translation shows there apart from any error in filling or choosing. The
 * expected strings are exact, down to line breaks and blanks, so any change of wording in the
 * catalog must be repeated here.
 */
#include "L10n/Catalogs/Shared/SharedCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "L10n/Catalogs/Shared/SharedCatalogTables.h"
#include "L10n/testing/CountCases.h"
#include "L10n/testing/GivenRows.h"

// Inside the catalog's namespace, so its groups need no prefix (and no using-directive meets
// another catalog's groups of the same name in a unity batch).
namespace quorla::l10n::Shared {
namespace {

TEST(SharedCatalogTest, SimpleAccessorsGiveTheLocaleText) {
    EXPECT_EQ(Theme::dark(AppLocale::en), "Dark");
    EXPECT_EQ(Theme::dark(AppLocale::ja), "ダーク");
    // en-XA is made from the en text "Dark" by the pseudo-locale rule: the vowel is doubled, the
    // letters accented and the whole put in brackets.
    EXPECT_EQ(Theme::dark(AppLocale::enXA), "［ Ðååŕķ ～～ ］");
    EXPECT_EQ(Locale::system(AppLocale::ja), "システムの言語");
    EXPECT_EQ(Onboarding::Invite::note(AppLocale::en),
              "People you invite can use the lists in this workspace with you.\nClick the gear "
              "(Settings) at the top right → “Workspace settings” → “Invite to this "
              "workspace”.\n\nWhen you finish a task, check it off to mark it complete.");
    EXPECT_EQ(Locale::enXA(AppLocale::enXA), "［ Þšééûûðöö ŀööçååŀéé ～～ ］");
}

// Language names such as 한국어 are meant for readers of that language, so supportedLocales, which
// leaves out en-XA, must give one spelling throughout. en-XA still adds its brackets, though it
// has no Latin letter to accent in this name.
TEST(SharedCatalogTest, ALanguageNamedInItsOwnLanguageReadsTheSameInEveryRealLocale) {
    for (const AppLocale locale : supportedLocales) {
        SCOPED_TRACE(domain::toRawValue(locale));
        EXPECT_EQ(Locale::ko(locale), "한국어");
        EXPECT_EQ(Locale::ptBR(locale), "Português (Brasil)");
        EXPECT_EQ(Locale::zhHant(locale), "繁體中文");
    }
    EXPECT_EQ(Locale::ko(AppLocale::enXA), "［ 한국어 ～～ ］");
}

TEST(SharedCatalogTest, GenericAccessorsFillTheirArgumentsOnce) {
    // The value looks just like the placeholder. It must stay as it is in the result, which shows
    // that inserted text is not searched for placeholders again.
    EXPECT_EQ(Notification::Titles::item(AppLocale::en, "{title}"), "“{title}”");
    EXPECT_EQ(Notification::Titles::item(AppLocale::ja, std::string("買い物")), "「買い物」");
    // Arguments come in the order date, time, weekday, but ja's text sets the weekday before the
    // time. The text decides the place of each value, not the call.
    EXPECT_EQ(Notification::Due::date(AppLocale::ja, "5月1日", "9:00", "金"), "5月1日 金 9:00");
    // The comment is the second argument and the task title the third, yet the title is read
    // first. Swapping the two in a call would still compile, and only the text would be wrong.
    EXPECT_EQ(Notification::TaskCommentAdded::body(AppLocale::en, "Aiko", "Done?", "Milk"),
              "Aiko commented on “Milk”.\nDone?");
    EXPECT_EQ(Notification::AiTaskCreation::Success::title(AppLocale::en, "Home", 3, std::nullopt),
              "✨ Added 3 tasks to “Home”");
}

TEST(SharedCatalogTest, PluralAccessorsChooseTheFormByTheCount) {
    // The number chooses the form, and countText, when present, only replaces the digits shown. So
    // 2 with "two" still takes "other", and 1 with an empty countText takes "one" and leaves two
    // blanks, because an empty string differs from nullopt. -1 counts as "one" by its absolute
    // value. 9007199254740993 is 2^53 + 1, which a double can't hold, so the digits come out as
    // 2^53. In fr, 0 is "one", 1000000 is "many" and 1000001 is "other".
    const std::vector<testing::CountCase> cases = {
        {AppLocale::en, 1, std::nullopt, "🆕 1 task added"},
        {AppLocale::en, -1, std::nullopt, "🆕 -1 task added"},
        {AppLocale::en, 0, std::nullopt, "🆕 0 tasks added"},
        {AppLocale::en, 2, "two", "🆕 two tasks added"},
        {AppLocale::en, 1, "", "🆕  task added"},
        {AppLocale::en, 9007199254740993, std::nullopt, "🆕 9007199254740992 tasks added"},
        {AppLocale::ar, 0, std::nullopt, "🆕 أُضيفت 0 مهمة"},
        {AppLocale::ar, 1, std::nullopt, "🆕 أُضيفت مهمة واحدة"},
        {AppLocale::ar, 2, std::nullopt, "🆕 أُضيفت مهمتان"},
        {AppLocale::ar, 3, std::nullopt, "🆕 أُضيفت 3 مهام"},
        {AppLocale::ar, 11, std::nullopt, "🆕 أُضيفت 11 مهمة"},
        {AppLocale::fr, 0, std::nullopt, "🆕 0 tâche ajoutée"},
        {AppLocale::fr, 1000000, std::nullopt, "🆕 1000000 de tâches ajoutées"},
        {AppLocale::fr, 1000001, std::nullopt, "🆕 1000001 tâches ajoutées"},
        {AppLocale::ja, 1, std::nullopt, "🆕 タスクが1件追加されました"},
        {AppLocale::enXA, 1, std::nullopt, "［ 🆕 1 ŧååšķ ååððééð ～～ ］"},
    };
    // The lambda fits the accessor to the one signature that the shared check calls, so the same
    // check serves the plural accessors of other catalogs.
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            return Notification::TaskAdded::Multi::title(locale, count, countText);
        });
}

// Every row of another locale that the catalog's texts were given with, copied from them.
TEST(SharedCatalogTest, HoldsEveryGivenTranslation) {
    using enum L10nPluralCategory;
    // A row with nullopt belongs to the simple table, and one with a category to the plural table.
    // Forms that read alike, as ar's zero, many and other do here, still need a row each, since
    // each is stored on its own. ja has only "other" for this key.
    const std::vector<testing::GivenRow> rows = {
        {AppLocale::ja, "locale.ar", std::nullopt, "アラビア語"},
        {AppLocale::ja, "locale.en", std::nullopt, "英語"},
        {AppLocale::ja, "locale.en-XA", std::nullopt, "疑似ロケール"},
        {AppLocale::ja, "locale.es", std::nullopt, "スペイン語"},
        {AppLocale::ja, "locale.hi", std::nullopt, "ヒンディー語"},
        {AppLocale::ja, "locale.it", std::nullopt, "イタリア語"},
        {AppLocale::ja, "locale.ja", std::nullopt, "日本語"},
        {AppLocale::ja, "locale.system", std::nullopt, "システムの言語"},
        {AppLocale::ja, "locale.zh-Hans", std::nullopt, "簡体字中国語"},
        {AppLocale::ja, "notification.titles.item", std::nullopt, "「{title}」"},
        {AppLocale::ja, "notification.titles.separator", std::nullopt, "、"},
        {AppLocale::ja, "notification.due.date", std::nullopt, "{date} {weekday} {time}"},
        {AppLocale::ja, "theme.dark", std::nullopt, "ダーク"},
        {AppLocale::ja, "notification.taskAdded.multi.title", other,
         "🆕 タスクが{taskCount}件追加されました"},
        {AppLocale::ar, "locale.ar", std::nullopt, "العربية"},
        {AppLocale::ar, "locale.en", std::nullopt, "الإنجليزية"},
        {AppLocale::ar, "locale.en-XA", std::nullopt, "لغة زائفة"},
        {AppLocale::ar, "locale.es", std::nullopt, "الإسبانية"},
        {AppLocale::ar, "locale.hi", std::nullopt, "الهندية"},
        {AppLocale::ar, "locale.it", std::nullopt, "الإيطالية"},
        {AppLocale::ar, "locale.ja", std::nullopt, "اليابانية"},
        {AppLocale::ar, "locale.system", std::nullopt, "لغة النظام"},
        {AppLocale::ar, "locale.zh-Hans", std::nullopt, "الصينية المبسطة"},
        {AppLocale::ar, "notification.titles.item", std::nullopt, "«{title}»"},
        {AppLocale::ar, "notification.titles.separator", std::nullopt, "، "},
        {AppLocale::ar, "notification.taskAdded.multi.title", zero, "🆕 أُضيفت {taskCount} مهمة"},
        {AppLocale::ar, "notification.taskAdded.multi.title", one, "🆕 أُضيفت مهمة واحدة"},
        {AppLocale::ar, "notification.taskAdded.multi.title", two, "🆕 أُضيفت مهمتان"},
        {AppLocale::ar, "notification.taskAdded.multi.title", few, "🆕 أُضيفت {taskCount} مهام"},
        {AppLocale::ar, "notification.taskAdded.multi.title", many, "🆕 أُضيفت {taskCount} مهمة"},
        {AppLocale::ar, "notification.taskAdded.multi.title", other, "🆕 أُضيفت {taskCount} مهمة"},
        {AppLocale::fr, "notification.taskAdded.multi.title", one, "🆕 {taskCount} tâche ajoutée"},
        {AppLocale::fr, "notification.taskAdded.multi.title", many,
         "🆕 {taskCount} de tâches ajoutées"},
        {AppLocale::fr, "notification.taskAdded.multi.title", other,
         "🆕 {taskCount} tâches ajoutées"},
    };
    testing::expectGivenRows(shared_catalog::simpleLocaleMap(), &shared_catalog::pluralLocaleMap(),
                             rows);
}

}  // namespace
}  // namespace quorla::l10n::Shared
