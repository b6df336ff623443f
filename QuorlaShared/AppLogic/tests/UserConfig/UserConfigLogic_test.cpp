/*
 * Checks the pure functions that resolve, edit and validate a user configuration. display() merges
 * a workspace override over the global settings field by field. The editing functions take a
 * configuration by value and return the changed copy with its version set to 1, and isValid()
 * tells whether a configuration survives being written and strictly read back. All tests start
 * from the same sample, in which two workspaces have an override.
 */
#include "AppLogic/UserConfig/UserConfigLogic.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirestoreContract/testing/UserConfigSamples.h"

namespace quorla::app_logic {
namespace {

using firestore::UserConfig;
using firestore::UserConfigAccent;
using firestore::UserDisplayConfig;
using firestore::WorkspaceDisplayConfig;

// The first two ids must match the override keys of the sample, and the third must stay absent
// from it.
const domain::WorkspaceId kW1{"w1"};
const domain::WorkspaceId kW2{"w2"};
const domain::WorkspaceId kW3{"w3"};

// w1 overrides the accent, w2 the palette, w3 has no override.
UserConfig overriddenConfig() {
    return firestore::testing::fullUserConfig();
}

TEST(UserConfigLogicTest, DisplayTakesEachOverrideFieldOverTheGlobalOne) {
    UserConfig config = overriddenConfig();
    config.workspaceDisplay.set("both", WorkspaceDisplayConfig{.surfacePalette = "sage",
                                                               .accent = UserConfigAccent::ink()});
    // An override with neither field set is a real entry, yet it resolves to the global display
    // just like a missing one.
    config.workspaceDisplay.set("empty", WorkspaceDisplayConfig{});
    const UserDisplayConfig global = config.display;
    struct Case {
        std::optional<domain::WorkspaceId> workspace;
        UserDisplayConfig expected;
    };
    // For w1 the override holds just the accent, so the result pairs the global palette with
    // indigo; for w2 it is brown with the global accent. No workspace at all gives the global
    // display.
    const std::vector<Case> cases = {
        {std::nullopt, global},
        {kW3, global},
        {kW1,
         {.surfacePalette = global.surfacePalette, .accent = UserConfigAccent::preset("indigo")}},
        {kW2, {.surfacePalette = "brown", .accent = global.accent}},
        {domain::WorkspaceId{"both"},
         {.surfacePalette = "sage", .accent = UserConfigAccent::ink()}},
        {domain::WorkspaceId{"empty"}, global},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.workspace ? each.workspace->value : "no workspace");
        EXPECT_EQ(UserConfigLogic::display(config, each.workspace), each.expected);
    }
}

TEST(UserConfigLogicTest, EachEditChangesOnlyItsFieldsAndSetsVersionOne) {
    UserConfig base = overriddenConfig();
    // Any value other than 1 works here: it shows that an edit sets the version and does not
    // merely carry it over.
    base.version = 7;
    const auto layout = firestore::TaskRowDisplayConfig::defaultValue();
    // The sample holds second 1700000000, so second 10 lies far before it. The edit must still
    // store it, which means no maximum of the two is taken.
    const domain::Instant earlier{.seconds = 10, .nanoseconds = 0};
    struct Case {
        std::string name;
        std::function<UserConfig(UserConfig)> edit;
        std::function<void(UserConfig&)> expectedChange;
    };
    // The lambdas that capture by reference use layout and earlier, so those locals have to
    // outlive this table.
    const std::vector<Case> cases = {
        {"global palette",
         [](UserConfig c) { return UserConfigLogic::settingPalette("sage", std::move(c), {}); },
         [](UserConfig& c) { c.display.surfacePalette = "sage"; }},
        {"global accent",
         [](UserConfig c) {
             return UserConfigLogic::settingAccent(UserConfigAccent::ink(), std::move(c), {});
         },
         [](UserConfig& c) { c.display.accent = UserConfigAccent::ink(); }},
        {"palette of a workspace without override",
         [](UserConfig c) { return UserConfigLogic::settingPalette("sage", std::move(c), kW3); },
         [](UserConfig& c) {
             // Accent stays unset in the new override. Copying the global accent into it would
             // freeze the workspace at today's colour and stop it from following later global
             // changes.
             c.workspaceDisplay.set("w3", WorkspaceDisplayConfig{.surfacePalette = "sage"});
         }},
        {"accent of a workspace whose override has only a palette",
         [](UserConfig c) {
             return UserConfigLogic::settingAccent(UserConfigAccent::ink(), std::move(c), kW2);
         },
         [](UserConfig& c) {
             // Brown has to survive: the edit replaces one field of the existing override, not the
             // whole entry.
             c.workspaceDisplay.set("w2", WorkspaceDisplayConfig{
                                              .surfacePalette = "brown",
                                              .accent = UserConfigAccent::ink(),
                                          });
         }},
        {"palette of a workspace whose override has only an accent",
         [](UserConfig c) { return UserConfigLogic::settingPalette("warm", std::move(c), kW1); },
         [](UserConfig& c) {
             c.workspaceDisplay.set("w1", WorkspaceDisplayConfig{
                                              .surfacePalette = "warm",
                                              .accent = UserConfigAccent::preset("indigo"),
                                          });
         }},
        {"enabling a missing override",
         [](UserConfig c) {
             return UserConfigLogic::settingWorkspaceOverride(true, std::move(c), kW3);
         },
         [](UserConfig& c) { c.workspaceDisplay.set("w3", WorkspaceDisplayConfig{}); }},
        {"enabling an existing override",
         [](UserConfig c) {
             // The existing accent must not be wiped, so enabling twice is harmless to the
             // override; the version still becomes 1.
             return UserConfigLogic::settingWorkspaceOverride(true, std::move(c), kW1);
         },
         [](UserConfig&) {}},
        {"disabling an override",
         [](UserConfig c) {
             // Setting nullopt removes the entry together with its brown palette. Enabling w2
             // again would then start from an empty override, as in the case of a missing one.
             return UserConfigLogic::settingWorkspaceOverride(false, std::move(c), kW2);
         },
         [](UserConfig& c) { c.workspaceDisplay.set("w2", std::nullopt); }},
        {"task row display",
         [&](UserConfig c) { return UserConfigLogic::settingTaskRowDisplay(layout, std::move(c)); },
         [&](UserConfig& c) { c.taskRowDisplay = layout; }},
        {"completed task visibility",
         [](UserConfig c) {
             return UserConfigLogic::settingCompletedTaskVisibility(
                 domain::CompletedTaskVisibility::never, std::move(c));
         },
         [](UserConfig& c) { c.completedTaskVisibility = domain::CompletedTaskVisibility::never; }},
        {"announcements confirmed earlier than stored",
         [&](UserConfig c) {
             return UserConfigLogic::confirmingAnnouncements(earlier, std::move(c));
         },
         [&](UserConfig& c) { c.announcementsConfirmedAt = earlier; }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The expected value is the base with version 1 plus the one listed change, so comparing
        // whole configurations also catches an edit that touches some other field.
        UserConfig expected = base;
        expected.version = 1;
        each.expectedChange(expected);

        const UserConfig edited = each.edit(base);

        EXPECT_EQ(edited, expected);
        EXPECT_EQ(edited.version, 1);
    }
}

TEST(UserConfigLogicTest, AnEnabledEmptyOverrideShowsTheGlobalDisplay) {
    const UserConfig config =
        UserConfigLogic::settingWorkspaceOverride(true, overriddenConfig(), kW3);

    // The entry has to exist even though it holds nothing, because its presence is what records
    // that the override is switched on.
    EXPECT_EQ(config.workspaceDisplay[kW3.value], WorkspaceDisplayConfig{});
    EXPECT_EQ(UserConfigLogic::display(config, kW3), config.display);
}

// A configuration is valid when writing it as a document value and reading that strictly gives a
// usable result, so whatever the writer drops cannot make it invalid.
TEST(UserConfigLogicTest, ValidIsTheRoundTripThroughTheStrictReader) {
    struct Case {
        std::string name;
        std::function<void(UserConfig&)> change;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"full configuration", [](UserConfig&) {}, true},
        {"ink accent and no optional members",
         [](UserConfig& c) {
             c.display.accent = UserConfigAccent::ink();
             c.taskRowDisplay.reset();
             c.announcementsConfirmedAt.reset();
         },
         true},
        {"unlisted override palette, dropped by the document value",
         [](UserConfig& c) {
             // The same palette name is refused as the global palette further down. In an override
             // it never reaches the reader, so it does no harm.
             c.workspaceDisplay.set("w3", WorkspaceDisplayConfig{.surfacePalette = "plaid"});
         },
         true},
        {"version 2", [](UserConfig& c) { c.version = 2; }, false},
        {"empty user", [](UserConfig& c) { c.userId = domain::UserId{""}; }, false},
        {"unlisted palette", [](UserConfig& c) { c.display.surfacePalette = "plaid"; }, false},
        {"unlisted preset",
         [](UserConfig& c) { c.display.accent = UserConfigAccent::preset("gold"); }, false},
        {"colour without #",
         [](UserConfig& c) { c.display.accent = UserConfigAccent::srgb("123456"); }, false},
        {"colour with five digits",
         [](UserConfig& c) { c.display.accent = UserConfigAccent::srgb("#12345"); }, false},
        {"override key with a slash",
         [](UserConfig& c) { c.workspaceDisplay.set("a/b", WorkspaceDisplayConfig{}); }, false},
        {"confirmation nanoseconds out of range",
         [](UserConfig& c) {
             // Nanoseconds run from 0 to 999999999, which makes this the first value past the end.
             c.announcementsConfirmedAt = domain::Instant{.seconds = 0, .nanoseconds = 1000000000};
         },
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        UserConfig config = overriddenConfig();
        each.change(config);

        EXPECT_EQ(UserConfigLogic::isValid(config), each.valid);
    }
}

}  // namespace
}  // namespace quorla::app_logic
