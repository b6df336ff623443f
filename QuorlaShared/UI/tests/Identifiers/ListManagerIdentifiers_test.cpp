/*
 * Checks the list manager's identifiers both as C++ constants and as the map that
 * Identifiers::listManager returns. One table drives both checks, so a constant and its map entry
 * are held to the same text. The second test pins the builders, which differ in whether they
 * encode their argument.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "UI/Components/Identifiers.h"
#include "UI/Identifiers/ListManagerIdentifiers.h"

namespace quorla::ui {
namespace {

TEST(ListManagerIdentifiersTest, TheCatalogueAndItsQmlMapHoldTheScreensIdentifiers) {
    struct Case {
        // The key under which the value is looked up in the map; it also labels a failing row.
        const char* member;
        std::string_view value;
        const char* expected;
    };
    namespace ids = ListManagerIdentifiers;
    const Case cases[] = {
        {"screen", ids::screen, "app-shell-lists-screen"},
        {"close", ids::close, "app-shell-lists-close"},
        {"create", ids::create, "app-shell-lists-create"},
        {"createName", ids::createName, "app-shell-lists-create-name"},
        {"rename", ids::rename, "app-shell-lists-rename-name"},
        {"renameInput", ids::renameInput, "app-shell-lists-rename-name-input"},
        {"renameCancel", ids::renameCancel, "app-shell-lists-rename-name-cancel"},
        {"renameConfirm", ids::renameConfirm, "app-shell-lists-rename-name-confirm"},
        {"menu", ids::menu, "app-shell-lists-screen-menu"},
        {"deleteConfirm", ids::deleteConfirm, "app-shell-lists-screen-delete-confirm"},
        {"deleteMove", ids::deleteMove, "app-shell-lists-screen-delete-move"},
        {"notice", ids::notice, "app-shell-lists-notice"},
    };
    const QVariantMap map = Identifiers::listManager();
    // The size comparison catches a map entry that the table lacks. The loop catches the reverse:
    // a missing key yields an invalid variant, whose string is empty and matches no expected text.
    EXPECT_EQ(map.size(), static_cast<qsizetype>(std::size(cases)));
    for (const Case& row : cases) {
        SCOPED_TRACE(row.member);
        EXPECT_EQ(row.value, row.expected);
        EXPECT_EQ(map.value(QString::fromLatin1(row.member)).toString().toStdString(),
                  row.expected);
    }
}

// The list identifier is encoded before the suffix is added, so "a b" gives "a%20b" followed by a
// literal "-menu". The menu key keeps its space, slash and accent.
TEST(ListManagerIdentifiersTest, RowsEncodeTheListIdentifierAndMenuItemsKeepTheKey) {
    EXPECT_EQ(ListManagerIdentifiers::row("a b/é"), "app-shell-list-row-a%20b%2F%C3%A9");
    EXPECT_EQ(ListManagerIdentifiers::rowMenu("a b"), "app-shell-list-row-a%20b-menu");
    const std::string uuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    // Letters, digits and hyphens are left alone by the encoding, so a UUID appears unchanged,
    // upper case included.
    EXPECT_EQ(ListManagerIdentifiers::row(uuid), "app-shell-list-row-" + uuid);
    EXPECT_EQ(ListManagerIdentifiers::menuItem("a b/é"), "app-shell-lists-screen-menu-a b/é");
}

}  // namespace
}  // namespace quorla::ui
