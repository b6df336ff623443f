/*
 * Follows the share mode through its life: absent, stored, then removed. Each step is checked
 * through the preferences object and again through a separately opened store, which shows that the
 * change reached the group's store and not just the object that made it.
 */
#include "SharedPreferences/ShareTaskModePreferences.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "SharedPreferences/AppGroupPreferencesStore.h"

namespace quorla::shared_preferences {
namespace {

// Each call opens a new store on the same group below the given folder, so calling it again acts
// as a second reader.
std::shared_ptr<AppGroupPreferencesStore> shareStore(const QTemporaryDir& folder) {
    const runtime::BundleInfo bundle{
        .values = {{std::string(runtime::kAppGroupInfoKey), std::string("group.share")}}};
    return std::make_shared<AppGroupPreferencesStore>(
        bundle, std::filesystem::path(folder.path().toStdString()));
}

TEST(ShareTaskModePreferences, KeepsTheModeUnderItsKeyUntilRemoved) {
    const QTemporaryDir folder;
    const auto store = shareStore(folder);
    ShareTaskModePreferences preferences(store);
    EXPECT_EQ(preferences.rawValue(), std::nullopt);

    preferences.setRawValue("ai");

    EXPECT_EQ(preferences.rawValue(), "ai");
    // The key is spelled out here, so changing the constant would fail the test instead of
    // silently losing stored modes.
    EXPECT_EQ(shareStore(folder)->string("quorla.share.mode"), "ai");

    preferences.setRawValue(std::nullopt);

    EXPECT_EQ(preferences.rawValue(), std::nullopt);
    EXPECT_EQ(shareStore(folder)->string("quorla.share.mode"), std::nullopt);
}

}  // namespace
}  // namespace quorla::shared_preferences
