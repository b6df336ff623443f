// Usage tips, watch and widget texts.
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/testing/CountCases.h"

// Inside the catalog's namespace, so its groups need no prefix (and no using-directive meets
// another catalog's groups of the same name in a unity batch).
namespace quorla::l10n::AppShell {
namespace {

using testing::localeName;

// The count is only inserted here and no form is chosen, so the accessor needs no separate count
// text and accepts a number or a ready string.
TEST(AppShellWatchAndWidgetTest, TheRemainingCountHasOneFormForEveryCount) {
    EXPECT_EQ(Widget::remainingCount(AppLocale::ja, 5), "あと5件");
    EXPECT_EQ(Widget::remainingCount(AppLocale::es, 1), "Pendientes: 1");
    EXPECT_EQ(Widget::remainingCount(AppLocale::en, std::string("12")), "12 to go");
    for (const AppLocale locale : allCases) {
        SCOPED_TRACE(localeName(locale));
        std::string one = Widget::remainingCount(locale, 1);
        // Turning the 1 into a 5 must give exactly the text for 5. A locale that gained a singular
        // form or spelled out "one" would fail, and so would one whose wording holds another digit
        // 1.
        std::replace(one.begin(), one.end(), '1', '5');
        EXPECT_EQ(Widget::remainingCount(locale, 5), one);
    }
}

TEST(AppShellWatchAndWidgetTest, TheSplitCountChoosesItsFormByTheCount) {
    // Arabic has a sentence of its own for 0 that says no task was created, and its form for 1 is
    // a word, so "7" does not show. Hindi uses one form for both 0 and 1 and changes at 2.
    const std::vector<testing::CountCase> cases = {
        {AppLocale::en, 1, std::nullopt, "Split into 1 task"},
        {AppLocale::en, 3, std::nullopt, "Split into 3 tasks"},
        {AppLocale::en, 3, "three", "Split into three tasks"},
        {AppLocale::ar, 0, std::nullopt, "لم تُنشأ أي مهمة"},
        {AppLocale::ar, 1, "7", "تم إنشاء مهمة واحدة"},
        {AppLocale::ar, 2, std::nullopt, "تم التقسيم إلى مهمتين"},
        {AppLocale::hi, 0, std::nullopt, "0 टास्क बनाया"},
        {AppLocale::hi, 1, std::nullopt, "1 टास्क बनाया"},
        {AppLocale::hi, 2, std::nullopt, "2 टास्क में बाँट दिया"},
        {AppLocale::enXA, 1, std::nullopt, "［ Šþŀîîŧ îîñŧöö 1 ŧååšķ ～～ ］"},
    };
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            return Watch::splitCount(locale, count, countText);
        });
    // es reads 0 as "other", like 2, where fr would read it as "one".
    EXPECT_EQ(Watch::splitCount(AppLocale::es, 0, "n"), Watch::splitCount(AppLocale::es, 2, "n"));
    // The same text "n" is passed for each count, so the digits cannot cause the difference and
    // only the chosen form can.
    EXPECT_NE(Watch::splitCount(AppLocale::es, 0, "n"), Watch::splitCount(AppLocale::es, 1, "n"));
}

// The list is passed before the task. English and Korean place them in opposite orders, so a
// translation must use the names and not rely on position.
TEST(AppShellWatchAndWidgetTest, TheAddedIntentFillsListAndTaskByName) {
    EXPECT_EQ(Watch::intentAdded(AppLocale::en, "Home", "Milk"), "Added “Milk” to Home.");
    EXPECT_EQ(Watch::intentAdded(AppLocale::tr, "Ev", "Süt"), "“Ev” listesine “Süt” eklendi.");
    EXPECT_EQ(Watch::intentAdded(AppLocale::ko, "집", "우유"),
              "“집” 목록에 다음 할 일을 추가했어요. “우유”");
    // Each value is the other's placeholder. Filling them one after the other would go wrong: with
    // the list first, the text becomes "Added “{task}” to {task}.", and the second step would then
    // replace both. The expected result needs all placeholders filled in one pass over the
    // original text.
    EXPECT_EQ(Watch::intentAdded(AppLocale::en, "{task}", "{list}"), "Added “{list}” to {task}.");
}

// Three groups each have an accessor called title. They must read different keys, which is checked
// by comparing their en texts pairwise.
TEST(AppShellWatchAndWidgetTest, TitlesOfDifferentGroupsAreDifferentTexts) {
    const std::string widget = Widget::title(AppLocale::en);
    EXPECT_EQ(widget, "Tasks");
    EXPECT_NE(widget, AiExtraction::title(AppLocale::en));
    EXPECT_NE(widget, Auth::Link::title(AppLocale::en));
    EXPECT_NE(AiExtraction::title(AppLocale::en), Auth::Link::title(AppLocale::en));
}

TEST(AppShellWatchAndWidgetTest, TipsNameTheProductWhereTheirLanguageDoes) {
    // Whether a tip names the product is left to each translation: en leaves it out of this tip
    // while German has it.
    EXPECT_EQ(UsageTips::watchInputBody(AppLocale::en).find("Quorla"), std::string::npos);
    EXPECT_NE(UsageTips::watchInputBody(AppLocale::de).find("Quorla"), std::string::npos);
    EXPECT_NE(UsageTips::watchBrowseBody(AppLocale::en).find("Quorla"), std::string::npos);
    // Japanese leaves the name out, so both the Latin and the katakana spelling are searched for.
    const std::string ja = UsageTips::watchBrowseBody(AppLocale::ja);
    EXPECT_EQ(ja.find("Quorla"), std::string::npos);
    EXPECT_EQ(ja.find("クオルラ"), std::string::npos);
}

}  // namespace
}  // namespace quorla::l10n::AppShell
