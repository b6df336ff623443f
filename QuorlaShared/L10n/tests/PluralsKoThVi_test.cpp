// Counted texts of Korean, Thai and Vietnamese, three catalogs each, at counts that choose every
// form of the locale's rule: ko and th hold "other" alone, vi has hi's rule (0 and 1 are "one").
// A form missing from a locale would show en's words at these counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/testing/CountCases.h"

namespace quorla::l10n {
namespace {

using CountedText = std::string (*)(AppLocale, std::int64_t);

std::string koThViCommentCount(AppLocale locale, std::int64_t count) {
    return AppShell::TaskList::commentCountLabel(locale, count, std::nullopt);
}

std::string koThViTasksAddedTitle(AppLocale locale, std::int64_t count) {
    return Shared::Notification::TaskAdded::Multi::title(locale, count, std::nullopt);
}

std::string koThViGroupSummary(AppLocale locale, std::int64_t count) {
    return LegacyMigration::groupSummary(locale, count, std::nullopt);
}

struct KoThViPluralCase {
    const char* key;
    CountedText text;
    std::int64_t count;
    std::string expected;
};

void expectKoThViPlurals(AppLocale locale, const std::vector<KoThViPluralCase>& cases) {
    for (const KoThViPluralCase& each : cases) {
        SCOPED_TRACE(testing::localeName(locale) + " " + each.key + " " +
                     std::to_string(each.count));
        EXPECT_EQ(each.text(locale, each.count), each.expected);
    }
}

// 0, 1 and one million take "one" or "many" elsewhere; in ko every count takes "other".
TEST(PluralsKoThViTest, KoreanGivesItsOneFormAtEveryCount) {
    expectKoThViPlurals(
        AppLocale::ko,
        {
            {"taskList.commentCountLabel", &koThViCommentCount, 0, "댓글 0개"},
            {"taskList.commentCountLabel", &koThViCommentCount, 1, "댓글 1개"},
            {"taskList.commentCountLabel", &koThViCommentCount, 1000000, "댓글 1000000개"},
            {"notification.taskAdded.multi.title", &koThViTasksAddedTitle, 1,
             "🆕 할 일 1개가 추가되었어요"},
            {"notification.taskAdded.multi.title", &koThViTasksAddedTitle, 3,
             "🆕 할 일 3개가 추가되었어요"},
            {"groupSummary", &koThViGroupSummary, 1, "멤버 1명"},
            {"groupSummary", &koThViGroupSummary, 12, "멤버 12명"},
        });
}

TEST(PluralsKoThViTest, ThaiGivesItsOneFormAtEveryCount) {
    expectKoThViPlurals(
        AppLocale::th,
        {
            {"taskList.commentCountLabel", &koThViCommentCount, 0, "0 ความคิดเห็น"},
            {"taskList.commentCountLabel", &koThViCommentCount, 1, "1 ความคิดเห็น"},
            {"taskList.commentCountLabel", &koThViCommentCount, 1000000, "1000000 ความคิดเห็น"},
            {"notification.taskAdded.multi.title", &koThViTasksAddedTitle, 1, "🆕 เพิ่ม 1 งานแล้ว"},
            {"notification.taskAdded.multi.title", &koThViTasksAddedTitle, 3, "🆕 เพิ่ม 3 งานแล้ว"},
            {"groupSummary", &koThViGroupSummary, 1, "สมาชิก 1 คน"},
            {"groupSummary", &koThViGroupSummary, 12, "สมาชิก 12 คน"},
        });
}

// vi writes no plural, so its "one" and "other" forms read alike; 0 and 1 choose "one", 2 and
// more "other".
TEST(PluralsKoThViTest, VietnameseGivesBothFormsOfHindisRule) {
    expectKoThViPlurals(
        AppLocale::vi,
        {
            {"taskList.commentCountLabel", &koThViCommentCount, 0, "0 bình luận"},
            {"taskList.commentCountLabel", &koThViCommentCount, 1, "1 bình luận"},
            {"taskList.commentCountLabel", &koThViCommentCount, 2, "2 bình luận"},
            {"notification.taskAdded.multi.title", &koThViTasksAddedTitle, 0, "🆕 Đã thêm 0 việc"},
            {"notification.taskAdded.multi.title", &koThViTasksAddedTitle, 1000000,
             "🆕 Đã thêm 1000000 việc"},
            {"groupSummary", &koThViGroupSummary, 1, "1 thành viên"},
            {"groupSummary", &koThViGroupSummary, 21, "21 thành viên"},
        });
}

}  // namespace
}  // namespace quorla::l10n
