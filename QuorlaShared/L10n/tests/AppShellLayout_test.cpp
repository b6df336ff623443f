// The app-shell catalog's groups and how many keys each holds: 49 groups with 510 simple and 28
// counted keys.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "L10n/Catalogs/AppShell/AppShellCatalogTables.h"

namespace quorla::l10n {
namespace {

// Number of keys of each kind in one group. The zero defaults matter, as the test counts up from
// freshly made values.
struct KeyCounts {
    std::size_t simple = 0;
    std::size_t counted = 0;

    // Lets the test compare both totals in one EXPECT_EQ.
    bool operator==(const KeyCounts&) const = default;
};

// Group (the key without its last segment) to its keys.
const std::map<std::string, KeyCounts, std::less<>> kAppShellLayout = {
    {"accountData", {1, 0}},
    {"accountRegistrationBanner", {1, 0}},
    {"aiExtraction", {34, 7}},
    {"announcements", {8, 0}},
    {"attachmentManagement", {9, 0}},
    {"auth", {3, 0}},
    {"auth.link", {7, 0}},
    {"auth.switch", {4, 0}},
    {"batchAssignees", {2, 0}},
    {"bootstrap", {3, 0}},
    {"bootstrap.error", {4, 0}},
    {"bootstrap.error.details", {9, 0}},
    {"bootstrap.keyring", {2, 0}},
    {"bootstrap.offline", {2, 0}},
    {"bootstrap.update", {4, 0}},
    {"destination.lists", {1, 0}},
    {"destination.settings", {1, 0}},
    {"instance", {1, 0}},
    {"lists", {22, 0}},
    {"lists.menu", {2, 0}},
    {"macUpdate", {16, 0}},
    {"onboarding", {7, 0}},
    {"onboarding.cloud", {2, 0}},
    {"onboarding.reminders", {2, 0}},
    {"onboarding.sharing", {2, 0}},
    {"reviewBanner", {4, 0}},
    {"route", {8, 0}},
    {"search", {9, 0}},
    {"settings", {40, 1}},
    {"settings.account", {9, 0}},
    {"settings.advanced", {11, 1}},
    {"settings.font", {4, 0}},
    {"settings.section", {5, 0}},
    {"settings.taskRowDisplay", {10, 0}},
    {"settings.themePreview", {5, 0}},
    {"shareExtraction", {9, 1}},
    {"shareTask", {3, 0}},
    {"support", {3, 0}},
    {"task", {1, 0}},
    {"task.status", {2, 0}},
    {"taskDetail", {132, 5}},
    {"taskList", {40, 5}},
    {"taskList.composer", {8, 0}},
    {"taskList.menu", {11, 0}},
    {"taskList.recurrence", {3, 6}},
    {"taskList.selection", {2, 1}},
    {"usageTips", {13, 0}},
    {"watch", {14, 1}},
    {"widget", {15, 0}},
};

constexpr std::size_t kGroupsWithKeys = 49;
constexpr KeyCounts kAllKeys{510, 28};

// Cuts at the last dot only, so "bootstrap.error.details.x" belongs to "bootstrap.error.details"
// and not to "bootstrap.error". A key without a dot is its own group, because rfind then gives
// npos and substr keeps the whole key.
std::string groupOf(std::string_view key) {
    return std::string(key.substr(0, key.rfind('.')));
}

TEST(AppShellLayoutTest, EveryGroupHoldsItsKeys) {
    std::map<std::string, KeyCounts, std::less<>> found;
    // Only the English tables are counted. The first key of a group creates its entry with zeros,
    // which is then raised.
    for (const auto& [key, text] : *app_shell_catalog::simpleLocaleMap().tables.at(AppLocale::en)) {
        ++found[groupOf(key)].simple;
    }
    // A counted key adds one, however many plural forms it has.
    for (const auto& [key, forms] :
         *app_shell_catalog::pluralLocaleMap().tables.at(AppLocale::en)) {
        ++found[groupOf(key)].counted;
    }
    // Catches a group that the catalog has and the layout lacks, which the loop below would not
    // visit.
    EXPECT_EQ(found.size(), kAppShellLayout.size());
    for (const auto& [group, counts] : kAppShellLayout) {
        SCOPED_TRACE(group);
        const auto actual = found.find(group);
        // Must stop the test here, since the next lines dereference the iterator.
        ASSERT_NE(actual, found.end());
        EXPECT_EQ(actual->second.simple, counts.simple);
        EXPECT_EQ(actual->second.counted, counts.counted);
    }
    // Adds up the layout, not the catalog, so an edit to a group's row must be matched in
    // kAllKeys, and a new group in kGroupsWithKeys.
    KeyCounts total;
    for (const auto& [group, counts] : kAppShellLayout) {
        total.simple += counts.simple;
        total.counted += counts.counted;
    }
    EXPECT_EQ(kAppShellLayout.size(), kGroupsWithKeys);
    EXPECT_EQ(total, kAllKeys);
}

}  // namespace
}  // namespace quorla::l10n
