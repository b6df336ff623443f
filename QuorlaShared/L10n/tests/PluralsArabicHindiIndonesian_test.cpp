// Counted texts of Arabic, Hindi and Indonesian at counts that choose every form of the locale's
// rule: ar has six (the one and two forms name the number in their word, 11 to 99 take the
// singular accusative, 100 to 102 the singular genitive again), hi reads 0 and 1 as "one", id has
// "other" alone. A form missing from a locale would show en's words at these counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/testing/CountCases.h"

namespace quorla::l10n {
namespace {

using ArHiIdCountedText = std::string (*)(AppLocale, std::int64_t, std::optional<std::string_view>);

std::string arHiIdAssignedTitle(AppLocale locale, std::int64_t count,
                                std::optional<std::string_view> countText) {
    return Shared::Notification::TaskCreated::Multi::title(locale, count, countText);
}

std::string arHiIdSelectedCount(AppLocale locale, std::int64_t count,
                                std::optional<std::string_view> countText) {
    return AppShell::TaskList::Selection::count(locale, count, countText);
}

std::string arHiIdCommentCount(AppLocale locale, std::int64_t count,
                               std::optional<std::string_view> countText) {
    return AppShell::TaskList::commentCountLabel(locale, count, countText);
}

std::string arHiIdFewerMembers(AppLocale locale, std::int64_t count,
                               std::optional<std::string_view> countText) {
    return LegacyMigration::memberLimitExceeded(locale, count, countText);
}

struct ArHiIdPluralCase {
    const char* key;
    ArHiIdCountedText text;
    std::int64_t count;
    std::optional<std::string_view> countText;
    std::string expected;
};

void expectArHiIdPlurals(AppLocale locale, const std::vector<ArHiIdPluralCase>& cases) {
    for (const ArHiIdPluralCase& each : cases) {
        SCOPED_TRACE(testing::localeName(locale) + " " + each.key + " " +
                     std::to_string(each.count));
        EXPECT_EQ(each.text(locale, each.count, each.countText), each.expected);
    }
}

// 0 zero, 1 one, 2 two, 3 to 10 few, 11 to 99 many, 100 to 102 other; 103 and 111 read their
// last two digits. A count text has no place in the one and two forms.
TEST(PluralsArabicHindiIndonesianTest, ArabicGivesEachOfItsSixForms) {
    const char* assigned = "notification.taskCreated.multi.title";
    const char* selected = "taskList.selection.count";
    const char* fewer = "memberLimitExceeded";
    expectArHiIdPlurals(
        AppLocale::ar,
        {
            {assigned, &arHiIdAssignedTitle, 0, std::nullopt, "🙋 أُسندت إليك 0 مهمة"},
            {assigned, &arHiIdAssignedTitle, 1, std::nullopt, "🙋 أُسندت إليك مهمة واحدة"},
            {assigned, &arHiIdAssignedTitle, 2, std::nullopt, "🙋 أُسندت إليك مهمتان"},
            {assigned, &arHiIdAssignedTitle, 3, std::nullopt, "🙋 أُسندت إليك 3 مهام"},
            {assigned, &arHiIdAssignedTitle, 11, std::nullopt, "🙋 أُسندت إليك 11 مهمة"},
            {assigned, &arHiIdAssignedTitle, 100, std::nullopt, "🙋 أُسندت إليك 100 مهمة"},
            {selected, &arHiIdSelectedCount, 0, std::nullopt, "0 مهمة محددة"},
            {selected, &arHiIdSelectedCount, 1, "7", "مهمة واحدة محددة"},
            {selected, &arHiIdSelectedCount, 2, "7", "مهمتان محددتان"},
            {selected, &arHiIdSelectedCount, 10, std::nullopt, "10 مهام محددة"},
            {selected, &arHiIdSelectedCount, 99, std::nullopt, "99 مهمة محددة"},
            {selected, &arHiIdSelectedCount, 102, std::nullopt, "102 مهمة محددة"},
            {fewer, &arHiIdFewerMembers, 0, std::nullopt, "ألغِ اختيار 0 عضو."},
            {fewer, &arHiIdFewerMembers, 1, std::nullopt, "ألغِ اختيار عضو واحد."},
            {fewer, &arHiIdFewerMembers, 2, std::nullopt, "ألغِ اختيار عضوين."},
            {fewer, &arHiIdFewerMembers, 103, std::nullopt, "ألغِ اختيار 103 أعضاء."},
            {fewer, &arHiIdFewerMembers, 111, std::nullopt, "ألغِ اختيار 111 عضوًا."},
            {fewer, &arHiIdFewerMembers, 1000000, std::nullopt, "ألغِ اختيار 1000000 عضو."},
        });
}

// hi's "one" holds 0 and 1 and keeps the number; the verbs and plural nouns follow the form.
TEST(PluralsArabicHindiIndonesianTest, HindiGivesOneForZeroAndOneAndOtherAbove) {
    const char* assigned = "notification.taskCreated.multi.title";
    const char* selected = "taskList.selection.count";
    const char* comments = "taskList.commentCountLabel";
    expectArHiIdPlurals(
        AppLocale::hi,
        {
            {assigned, &arHiIdAssignedTitle, 0, std::nullopt, "🙋 आपको 0 टास्क सौंपा गया"},
            {assigned, &arHiIdAssignedTitle, 1, "एक", "🙋 आपको एक टास्क सौंपा गया"},
            {assigned, &arHiIdAssignedTitle, 2, std::nullopt, "🙋 आपको 2 टास्क सौंपे गए"},
            {selected, &arHiIdSelectedCount, 1, std::nullopt, "1 चुना गया"},
            {selected, &arHiIdSelectedCount, 1000000, std::nullopt, "1000000 चुने गए"},
            {comments, &arHiIdCommentCount, 0, std::nullopt, "0 टिप्पणी"},
            {comments, &arHiIdCommentCount, 1, std::nullopt, "1 टिप्पणी"},
            {comments, &arHiIdCommentCount, 11, std::nullopt, "11 टिप्पणियाँ"},
        });
}

// id writes no plural: the counts that choose zero, one, two, few or many elsewhere all read
// alike.
TEST(PluralsArabicHindiIndonesianTest, IndonesianGivesItsOneFormAtEveryCount) {
    const char* assigned = "notification.taskCreated.multi.title";
    const char* selected = "taskList.selection.count";
    const char* fewer = "memberLimitExceeded";
    expectArHiIdPlurals(
        AppLocale::id,
        {
            {assigned, &arHiIdAssignedTitle, 0, std::nullopt, "🙋 Ada 0 tugas untuk Anda"},
            {assigned, &arHiIdAssignedTitle, 1, std::nullopt, "🙋 Ada 1 tugas untuk Anda"},
            {assigned, &arHiIdAssignedTitle, 2, std::nullopt, "🙋 Ada 2 tugas untuk Anda"},
            {selected, &arHiIdSelectedCount, 3, std::nullopt, "3 dipilih"},
            {selected, &arHiIdSelectedCount, 11, "sebelas", "sebelas dipilih"},
            {fewer, &arHiIdFewerMembers, 1, std::nullopt, "Kurangi pilihan sebanyak 1 anggota."},
            {fewer, &arHiIdFewerMembers, 1000000, std::nullopt,
             "Kurangi pilihan sebanyak 1000000 anggota."},
        });
}

}  // namespace
}  // namespace quorla::l10n
