/*
 * Checks the notification settings texts of a workspace, first through the accessors and then in
 * the stored table. The permission message exists once per platform, and the main concern is that
 * the three stay apart in every locale. No text takes a value or a count here, so there is neither
 * a placeholder nor a plural table to check.
 */
#include "L10n/Catalogs/WorkspaceNotifications/WorkspaceNotificationsCatalog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "L10n/Catalogs/WorkspaceNotifications/WorkspaceNotificationsCatalogTables.h"
#include "L10n/testing/CountCases.h"
#include "L10n/testing/GivenRows.h"

// Inside the catalog's namespace, so its accessors need no prefix.
namespace quorla::l10n::WorkspaceNotifications {
namespace {

using testing::localeName;

TEST(WorkspaceNotificationsCatalogTest, TextsComeBackAsStored) {
    EXPECT_EQ(typesHeading(AppLocale::enXA), "［ Ñööŧîîƒîîçååŧîîööñ ŧýþééš ～～ ］");
    EXPECT_EQ(typesHeading(AppLocale::en), "Notification types");
    EXPECT_EQ(reminderDescription(AppLocale::ja), "繰り返しのタスクが未完了に戻ったときも届きます");
}

// The screens show the macOS variant; each platform's guidance is a key of its own.
TEST(WorkspaceNotificationsCatalogTest, ThePermissionVariantsAreSeparateTexts) {
    // allCases includes en-XA, so its generated texts must differ too.
    for (const AppLocale locale : allCases) {
        SCOPED_TRACE(localeName(locale));
        const std::string mac = macPermissionMessage(locale);
        // Three comparisons cover every pair of the three variants. A translation copied from one
        // platform to another fails in the locale where it happened, which the trace names.
        EXPECT_NE(mac, iosPermissionMessage(locale));
        EXPECT_NE(mac, androidPermissionMessage(locale));
        EXPECT_NE(iosPermissionMessage(locale), androidPermissionMessage(locale));
    }
    // ja writes the product's name in Latin letters here.
    for (const std::string& text :
         {macPermissionMessage(AppLocale::ja), iosPermissionMessage(AppLocale::ja),
          androidPermissionMessage(AppLocale::ja)}) {
        // The product analytics and invitation texts of ja use katakana for the name, so the
        // spelling can't be carried over from them.
        EXPECT_NE(text.find("Quorla"), std::string::npos) << text;
    }
}

TEST(WorkspaceNotificationsCatalogTest, HoldsEveryGivenTranslation) {
    const std::vector<testing::GivenRow> rows = {
        {AppLocale::ja, "androidPermissionMessage", std::nullopt,
         "Android の設定で Quorla の通知がオフになっています。"},
        {AppLocale::ja, "reminderDescription", std::nullopt,
         "繰り返しのタスクが未完了に戻ったときも届きます"},
        {AppLocale::de, "iosPermissionMessage", std::nullopt,
         "In „Einstellungen“ sind Mitteilungen für Quorla deaktiviert."},
        {AppLocale::fr, "iosPermissionMessage", std::nullopt,
         "Les notifications de Quorla sont désactivées dans Réglages."},
        {AppLocale::zhHant, "macPermissionMessage", std::nullopt,
         "Quorla 的通知已在「系統設定」中關閉。"},
    };
    // nullptr, since every row is a simple text.
    testing::expectGivenRows(workspace_notifications_catalog::simpleLocaleMap(), nullptr, rows);
}

}  // namespace
}  // namespace quorla::l10n::WorkspaceNotifications
