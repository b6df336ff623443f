// ja, zh-Hans and zh-Hant have one plural form, "other": the counts that choose one, two, few or
// many elsewhere (1, 2, 3, 11, 1000000) and 0 all show it, in the locale's own words.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/testing/CountCases.h"

namespace quorla::l10n {
namespace {

using testing::CountCase;
using testing::expectCountCases;

// Expected texts of one locale, one list per catalog function. Each case names its own locale, so
// the struct holds none, and a case put under the wrong locale's entry would still be checked
// against the locale it names.
struct OneFormLocale {
    std::vector<CountCase> assignedTitles;
    std::vector<CountCase> reopenTitles;
    // Counted by the excess; the limit of 20 members is an argument of its own.
    std::vector<CountCase> memberLimits;
};

// Each lambda fits one catalog function to the shape the shared helper calls: locale, count and
// optional count text.
void expectOneFormLocale(const OneFormLocale& locale) {
    expectCountCases(locale.assignedTitles,
                     [](AppLocale each, std::int64_t count, std::optional<std::string_view> text) {
                         return Shared::Notification::TaskCreated::Multi::title(each, count, text);
                     });
    expectCountCases(locale.reopenTitles,
                     [](AppLocale each, std::int64_t count, std::optional<std::string_view> text) {
                         return AppShell::TaskList::reopenAllDialogTitle(each, count, text);
                     });
    expectCountCases(locale.memberLimits,
                     [](AppLocale each, std::int64_t count, std::optional<std::string_view> text) {
                         // The excess comes before the limit, and only the excess varies: count 3
                         // in ja gives a limit of 20人 and 3人 to remove. Both are plain numbers, so
                         // swapping them would still compile but change the sentence.
                         return LegacyMigration::membersLimitExceeded(each, count, 20, text);
                     });
}

TEST(PluralsJapaneseChineseTest, EachLocaleShowsItsOneFormAtEveryCount) {
    const AppLocale ja = AppLocale::ja;
    const AppLocale zhHans = AppLocale::zhHans;
    const AppLocale zhHant = AppLocale::zhHant;
    // The counts are spread over the three lists rather than repeated in each: 1 and 2 in the
    // assigned titles, 0 and 11 in the reopen titles, 3 and 1000000 in the member limits. Dropping
    // the only row with a count therefore leaves that count untested for the locale. The last
    // member limit row gives "一" as count text, which replaces the excess but not the limit, still
    // written 20. The templates differ in spacing: ja reads 一人 without a space, while both Chinese
    // texts keep the spaces around the inserted text.
    const std::vector<OneFormLocale> locales = {
        {.assignedTitles = {{ja, 1, std::nullopt, "🙋 タスクを1件割り当てられました"},
                            {ja, 2, std::nullopt, "🙋 タスクを2件割り当てられました"}},
         .reopenTitles = {{ja, 0, std::nullopt, "完了したタスク0件を未完了に戻しますか？"},
                          {ja, 11, std::nullopt, "完了したタスク11件を未完了に戻しますか？"}},
         .memberLimits =
             {{ja, 3, std::nullopt,
               "このグループで移せるメンバーは最大20人です。あと3人減らしてください。"},
              {ja, 1000000, std::nullopt,
               "このグループで移せるメンバーは最大20人です。あと1000000人減らしてください。"},
              {ja, 1, "一",
               "このグループで移せるメンバーは最大20人です。あと一人減らしてください。"}}},
        {.assignedTitles = {{zhHans, 1, std::nullopt, "🙋 你被指派了 1 个任务"},
                            {zhHans, 2, std::nullopt, "🙋 你被指派了 2 个任务"}},
         .reopenTitles = {{zhHans, 0, std::nullopt, "要将 0 个已完成的任务标记为未完成吗？"},
                          {zhHans, 11, std::nullopt, "要将 11 个已完成的任务标记为未完成吗？"}},
         .memberLimits = {{zhHans, 3, std::nullopt,
                           "此群组最多可迁移 20 名成员。请少选 3 名成员。"},
                          {zhHans, 1000000, std::nullopt,
                           "此群组最多可迁移 20 名成员。请少选 1000000 名成员。"},
                          {zhHans, 1, "一", "此群组最多可迁移 20 名成员。请少选 一 名成员。"}}},
        {.assignedTitles = {{zhHant, 1, std::nullopt, "🙋 你被指派了 1 項工作"},
                            {zhHant, 2, std::nullopt, "🙋 你被指派了 2 項工作"}},
         .reopenTitles = {{zhHant, 0, std::nullopt, "要將 0 項已完成的工作標示為未完成嗎？"},
                          {zhHant, 11, std::nullopt, "要將 11 項已完成的工作標示為未完成嗎？"}},
         .memberLimits = {{zhHant, 3, std::nullopt,
                           "這個群組最多可遷移 20 位成員。請少選 3 位成員。"},
                          {zhHant, 1000000, std::nullopt,
                           "這個群組最多可遷移 20 位成員。請少選 1000000 位成員。"},
                          {zhHant, 1, "一", "這個群組最多可遷移 20 位成員。請少選 一 位成員。"}}},
    };
    // A new locale with a single form needs only another entry in the table above, with its lists
    // in the order of the struct's fields, as designated initializers require.
    for (const OneFormLocale& locale : locales) {
        expectOneFormLocale(locale);
    }
}

}  // namespace
}  // namespace quorla::l10n
