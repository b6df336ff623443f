/*
 * Checks the product analytics texts on two paths. The first tests call the catalog's accessors
 * with a locale and compare or search the text that comes back. The last one hands the table
 * behind them, with rows found by key, to the shared row check. Some texts stand on both paths,
 * such as ar's settings label, so a new wording has to be entered in both.
 */
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalogTables.h"
#include "L10n/testing/CountCases.h"
#include "L10n/testing/GivenRows.h"

// Inside the catalog's namespace, so its groups need no prefix (and no using-directive meets
// another catalog's groups of the same name in a unity batch).
namespace quorla::l10n::ProductAnalytics {
namespace {

using testing::localeName;

TEST(ProductAnalyticsCatalogTest, TheConsentButtonsReadAsStored) {
    EXPECT_EQ(Consent::cancelLabel(AppLocale::en), "Not now");
    EXPECT_EQ(Consent::cancelLabel(AppLocale::enXA), "［ Ñööŧ ñööŵ ～～ ］");
    EXPECT_EQ(Consent::cancelLabel(AppLocale::ja), "今は許可しない");
    EXPECT_EQ(Settings::label(AppLocale::ar), "تحليلات المنتج");
}

TEST(ProductAnalyticsCatalogTest, TheConsentMessageNamesTheProductInEveryLocale) {
    for (const AppLocale locale : allCases) {
        // en-XA accents the name and doubles its vowels, so "Quorla" becomes "Ǫûûööŕŀåå", and ja
        // writes it in katakana. Any other locale must keep the Latin spelling, and so must a
        // locale added later unless it gets a branch here.
        const std::string_view name = locale == AppLocale::ja     ? "クオルラ"
                                      : locale == AppLocale::enXA ? "Ǫûûööŕŀåå"
                                                                  : "Quorla";
        EXPECT_NE(Consent::message(locale).find(name), std::string::npos) << localeName(locale);
    }
}

TEST(ProductAnalyticsCatalogTest, HoldsEveryGivenTranslation) {
    const std::vector<testing::GivenRow> rows = {
        {AppLocale::ar, "settings.label", std::nullopt, "تحليلات المنتج"},
        {AppLocale::ar, "consent.cancelLabel", std::nullopt, "ليس الآن"},
        {AppLocale::ja, "consent.cancelLabel", std::nullopt, "今は許可しない"},
        {AppLocale::ja, "consent.confirmLabel", std::nullopt, "分析を許可"},
        {AppLocale::ja, "consent.message", std::nullopt,
         "クオルラをよくするために、匿名の利用状況と不具合の情報を送ります。タスク名・メモ・コメン"
         "ト・ファイル・連絡先は送りません。あとから設定で変えられます。"},
        {AppLocale::ja, "consent.title", std::nullopt, "使い方のデータを共有しますか？"},
        {AppLocale::ja, "settings.disabled", std::nullopt,
         "オフ。この端末からプロダクト分析を送信しません。"},
        {AppLocale::ja, "settings.enabled", std::nullopt,
         "オン。クリックすると、この端末からのプロダクト分析を停止します。"},
        {AppLocale::ja, "settings.failed", std::nullopt,
         "分析の設定を読み込めませんでした。クリックすると、もう一度読み込みます。"},
        {AppLocale::ja, "settings.label", std::nullopt, "プロダクト分析"},
        {AppLocale::ja, "settings.loading", std::nullopt, "分析設定を読み込んでいます…"},
        {AppLocale::ja, "settings.updateFailed", std::nullopt,
         "分析の設定を保存できませんでした。もう一度お試しください。"},
    };
    // No row here has a plural category, so nullptr stands where other catalogs pass their plural
    // table.
    testing::expectGivenRows(product_analytics_catalog::simpleLocaleMap(), nullptr, rows);
}

}  // namespace
}  // namespace quorla::l10n::ProductAnalytics
