/*
 * Checks the text of the AI extraction's add button through its catalog accessor, running a table
 * of counts through the shared case helper.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/testing/CountCases.h"

namespace quorla::l10n::AppShell {
namespace {

// Every Arabic form of the count is given, so each count reads in Arabic.
TEST(AppShellAIExtractionTest, TheAddButtonIsArabicAtEveryCount) {
    // With no count text given, the digits come from the count itself. Arabic takes a different
    // plural form at each of these counts: 0 zero, 1 one, 2 two, 3 few, 11 many, 100 other. The
    // forms for 1 and 2 say the number in words, so no digit appears there.
    const std::vector<testing::CountCase> cases = {
        {AppLocale::ar, 0, std::nullopt, "إضافة 0 مهمة"},
        {AppLocale::ar, 1, std::nullopt, "إضافة مهمة واحدة"},
        {AppLocale::ar, 2, std::nullopt, "إضافة مهمتين"},
        {AppLocale::ar, 3, std::nullopt, "إضافة 3 مهام"},
        {AppLocale::ar, 11, std::nullopt, "إضافة 11 مهمة"},
        {AppLocale::ar, 100, std::nullopt, "إضافة 100 مهمة"},
        {AppLocale::en, 1, std::nullopt, "Add 1 task"},
        {AppLocale::en, 3, std::nullopt, "Add 3 tasks"},
    };
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            return AiExtraction::add(locale, count, countText);
        });
}

}  // namespace
}  // namespace quorla::l10n::AppShell
