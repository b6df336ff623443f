/*
 * Checks the support catalog: the message about the longest allowed text, the character counter,
 * the failure texts and the stored translations. The length message is a plural text whose count
 * is the maximum itself, not the length of what was typed. The failure texts depend on the build,
 * since the support address comes from the macro QUORLA_L10N_SUPPORT_EMAIL, so the tests compare
 * against that macro and never spell the address out. The last test adds rows in a loop to those
 * written by hand before it checks the tables.
 */
#include "L10n/Catalogs/Support/SupportCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Catalogs/Support/SupportCatalogTables.h"
#include "L10n/testing/CountCases.h"
#include "L10n/testing/GivenRows.h"
#include "L10n/testing/SupportCode.h"

// Inside the catalog's namespace, so its accessors need no prefix (and none meets the app-shell
// group of the same name).
namespace quorla::l10n::Support {
namespace {

using testing::localeName;

TEST(SupportCatalogTest, TheMaximumChoosesTheFormOfTheLengthMessage) {
    // Arabic chooses by the last two digits: 103 ends in 03 and takes "few", 111 ends in 11 and
    // takes "many". Its "one" form writes the number as a word and has no placeholder, so the
    // countText "x" does not appear. 0 is singular in fr but plural in es, and es adds "de" at
    // 1000000, its "many" form. de reads the same for one and other, because Zeichen does not
    // change.
    const std::vector<testing::CountCase> cases = {
        {AppLocale::en, 4000, std::nullopt, "Keep the message within 4000 characters."},
        {AppLocale::en, 4000, "4,000", "Keep the message within 4,000 characters."},
        {AppLocale::en, 1, std::nullopt, "Keep the message within 1 character."},
        {AppLocale::ar, 1, "x", "يجب ألا تتجاوز الرسالة حرفًا واحدًا."},
        {AppLocale::ar, 2, std::nullopt, "يجب ألا تتجاوز الرسالة حرفين."},
        {AppLocale::ar, 0, std::nullopt, "يجب ألا تتجاوز الرسالة 0 حرف."},
        {AppLocale::ar, 103, std::nullopt, "يجب ألا تتجاوز الرسالة 103 أحرف."},
        {AppLocale::ar, 111, std::nullopt, "يجب ألا تتجاوز الرسالة 111 حرفًا."},
        {AppLocale::fr, 0, std::nullopt, "Le message doit contenir au maximum 0 caractère."},
        {AppLocale::es, 0, std::nullopt, "El mensaje debe tener como máximo 0 caracteres."},
        {AppLocale::es, 1000000, std::nullopt,
         "El mensaje debe tener como máximo 1000000 de caracteres."},
        {AppLocale::de, 1, std::nullopt, "Deine Nachricht darf höchstens 1 Zeichen haben."},
        {AppLocale::ja, 4000, std::nullopt, "4000文字以内で入力してください。"},
    };
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            return messageTooLong(locale, count, countText);
        });
}

TEST(SupportCatalogTest, TheCounterTakesTwoValuesOfAnyKind) {
    EXPECT_EQ(counter(AppLocale::en, 12, 4000), "12 / 4000");
    EXPECT_EQ(counter(AppLocale::enXA, 12, 4000), "［ 12 / 4000 ～～ ］");
    // The first value is the name of the second placeholder. It has to survive, with 8000 only in
    // the real place, so the values can't be filled in one after the other over the same text.
    EXPECT_EQ(counter(AppLocale::ja, std::string("{maximum}"), 8000U), "{maximum} / 8000");
    // Integers, a floating-point number and strings are all accepted, and 0.5 must print without
    // trailing zeros.
    EXPECT_EQ(counter(AppLocale::ar, 0.5, "8000"), "0.5 / 8000");
}

TEST(SupportCatalogTest, FailuresEndWithTheirCodeAndNameTheConfiguredAddress) {
    for (const AppLocale locale : supportedLocales) {
        SCOPED_TRACE(localeName(locale));
        // The code has to stand at the very end, where supportCodeEnding gives the closing that
        // fits the locale.
        EXPECT_TRUE(failedUnexpected(locale).ends_with(testing::supportCodeEnding(locale, "E02")));
        EXPECT_NE(failedConfiguration(locale).find(QUORLA_L10N_SUPPORT_EMAIL), std::string::npos);
        EXPECT_NE(problemEmailFooter(locale).find(QUORLA_L10N_SUPPORT_EMAIL), std::string::npos);
    }
    // en-XA is checked apart from the loop: the E of the code is accented and doubled, and the
    // tail follows it, so the text does not end with the plain code.
    EXPECT_TRUE(failedUnexpected(AppLocale::enXA).ends_with("(ÉÉ02) ～～ ］"));
    EXPECT_EQ(failedConfiguration(AppLocale::en),
              std::string("This build can’t send support requests. Please email ") +
                  QUORLA_L10N_SUPPORT_EMAIL + ".");
}

TEST(SupportCatalogTest, HoldsEveryGivenTranslation) {
    using enum L10nPluralCategory;
    // Not const, unlike the rows of the other catalogs, because the loop below appends to it.
    std::vector<testing::GivenRow> rows = {
        {AppLocale::ar, "messageTooLong", zero, "يجب ألا تتجاوز الرسالة {maximum} حرف."},
        {AppLocale::ar, "messageTooLong", one, "يجب ألا تتجاوز الرسالة حرفًا واحدًا."},
        {AppLocale::ar, "messageTooLong", two, "يجب ألا تتجاوز الرسالة حرفين."},
        {AppLocale::ar, "messageTooLong", few, "يجب ألا تتجاوز الرسالة {maximum} أحرف."},
        {AppLocale::ar, "messageTooLong", many, "يجب ألا تتجاوز الرسالة {maximum} حرفًا."},
        {AppLocale::ar, "messageTooLong", other, "يجب ألا تتجاوز الرسالة {maximum} حرف."},
        {AppLocale::es, "messageTooLong", many,
         "El mensaje debe tener como máximo {maximum} de caracteres."},
        {AppLocale::es, "emailPlaceholder", std::nullopt, "tu@ejemplo.com"},
        {AppLocale::de, "messageTooLong", one,
         "Deine Nachricht darf höchstens {maximum} Zeichen haben."},
        {AppLocale::de, "messageTooLong", other,
         "Deine Nachricht darf höchstens {maximum} Zeichen haben."},
        {AppLocale::de, "emailPlaceholder", std::nullopt, "du@example.com"},
        {AppLocale::ja, "messageTooLong", other, "{maximum}文字以内で入力してください。"},
        {AppLocale::ja, "feedbackSuccessMessage", std::nullopt,
         "ありがとうございます。クオルラのチームへフィードバックが届きました。"},
        {AppLocale::ja, "feedbackMessagePlaceholder", std::nullopt,
         "ほしい機能や使いにくいところを教えてください。"},
        {AppLocale::ko, "messageTooLong", other, "메시지는 {maximum}자까지 입력할 수 있어요."},
        {AppLocale::it, "emailPlaceholder", std::nullopt, "tu@example.com"},
        {AppLocale::fr, "emailPlaceholder", std::nullopt, "vous@exemple.com"},
    };
    // The counter reads the same in every real locale; the sample address keeps en's where no
    // row translates it.
    for (const AppLocale locale : supportedLocales) {
        rows.push_back({locale, "counter", std::nullopt, "{current} / {maximum}"});
        // These four locales have their own sample address in the rows above. A further row with
        // en's address would contradict theirs, so a locale that gets its own address needs both a
        // row above and an exclusion here.
        if (locale != AppLocale::es && locale != AppLocale::it && locale != AppLocale::fr &&
            locale != AppLocale::de) {
            rows.push_back({locale, "emailPlaceholder", std::nullopt, "you@example.com"});
        }
    }
    // The plural table goes in by address because that argument may be null, as it is for catalogs
    // without plural rows.
    testing::expectGivenRows(support_catalog::simpleLocaleMap(),
                             &support_catalog::pluralLocaleMap(), rows);
}

}  // namespace
}  // namespace quorla::l10n::Support
