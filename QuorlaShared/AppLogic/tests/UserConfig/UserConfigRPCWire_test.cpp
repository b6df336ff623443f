/*
 * Checks the translation between a user configuration and its protobuf messages in both
 * directions. request() turns a configuration and a list of paths into the message to send;
 * result() turns the response into an updated configuration or a failure. Most tests feed the
 * output of request() into a response and read it back, after changing it where a bad answer is
 * wanted. Broken structure and impossible times fail the whole result, while names that are not
 * recognised are replaced or dropped.
 */
#include "AppLogic/UserConfig/UserConfigRPCWire.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirestoreContract/testing/UserConfigSamples.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;
using firestore::TaskRowDisplayConfig;
using firestore::UserConfig;
using firestore::UserConfigAccent;
using firestore::WorkspaceDisplayConfig;

// Has to equal the user id in the sample: result() takes the user from this argument, so
// comparisons with the whole sample would otherwise differ.
const domain::UserId kSignedInUser{"user-1"};

// Visibility day14, sRGB accent, overrides w2 (palette) and w1 (accent) out of order, a task-row
// layout and a confirmation instant.
UserConfig fullConfig() {
    return firestore::testing::fullUserConfig();
}

// Keeps the order of the message, so callers can check sorting as well as content.
std::vector<std::string> workspaceIds(const v1::UserConfigInput& input) {
    std::vector<std::string> ids;
    for (const auto& entry : input.workspace_display()) {
        ids.push_back(entry.workspace_id());
    }
    return ids;
}

// Leaves the update time unset. Tests that need one add it afterwards, and the others expect a
// result without it.
v1::UpdateUserConfigResponse updatedResponse(v1::UserConfigInput config) {
    v1::UpdateUserConfigResponse response;
    *response.mutable_updated()->mutable_config() = std::move(config);
    return response;
}

TEST(UserConfigRPCWireTest, RequestSendsEachMemberAndThePathsAsGiven) {
    // The repeat and the order b, a, b must survive; PendingUserConfig is the type that would turn
    // this list into a, b.
    const auto request = UserConfigRPCWire::request(fullConfig(), {"b", "a", "b"});

    const auto& input = request.config();
    EXPECT_EQ(input.completed_task_visibility(), v1::COMPLETED_TASK_VISIBILITY_DAY14);
    EXPECT_EQ(input.display().surface_palette(), "lavender");
    // Mixed-case digits pass through without being folded to one case.
    EXPECT_EQ(input.display().accent().srgb_hex(), "#12abEF");
    // Checked with ASSERT because the entries are then read by index, and protobuf does not
    // promise a usable answer past the end.
    ASSERT_EQ(workspaceIds(input), (std::vector<std::string>{"w1", "w2"}));
    const auto& w1 = input.workspace_display(0).display();
    // Presence is tested, not an empty string: an unset field means that the workspace follows the
    // global palette.
    EXPECT_FALSE(w1.has_surface_palette());
    EXPECT_EQ(w1.accent().preset(), "indigo");
    const auto& w2 = input.workspace_display(1).display();
    EXPECT_EQ(w2.surface_palette(), "brown");
    EXPECT_FALSE(w2.has_accent());
    ASSERT_TRUE(input.has_task_row_display());
    EXPECT_EQ(input.task_row_display().order_size(), 7);
    ASSERT_EQ(input.task_row_display().hidden_items_size(), 1);
    EXPECT_EQ(input.task_row_display().hidden_items(0), v1::TASK_ROW_DISPLAY_ITEM_SUBTASK);
    EXPECT_EQ(input.announcements_confirmed_at().seconds(), 1700000000);
    EXPECT_EQ(input.announcements_confirmed_at().nanos(), 5);
    EXPECT_EQ(
        std::vector<std::string>(request.updated_fields().begin(), request.updated_fields().end()),
        (std::vector<std::string>{"b", "a", "b"}));
}

TEST(UserConfigRPCWireTest, RequestLeavesAbsentMembersUnsetAndSortsOverridesByCodePoint) {
    UserConfig config = fullConfig();
    config.taskRowDisplay.reset();
    config.announcementsConfirmedAt.reset();
    config.display.accent = UserConfigAccent::ink();
    // The ids are given out of order, and none of the overrides has a field set, which also
    // prepares the presence checks in the loop below.
    config.workspaceDisplay = {{"\U0001F600", {}}, {"b", {}}, {"\uFF5E", {}}, {"a", {}}};

    const auto input = UserConfigRPCWire::request(config, {}).config();

    EXPECT_FALSE(input.has_task_row_display());
    EXPECT_FALSE(input.has_announcements_confirmed_at());
    EXPECT_EQ(input.display().accent().value_case(), v1::UserConfigAccentInput::kInk);
    // U+FF5E before U+1F600: code-point order, where UTF-16 units would put it after.
    EXPECT_EQ(workspaceIds(input), (std::vector<std::string>{"a", "b", "\uFF5E", "\U0001F600"}));
    for (const auto& entry : input.workspace_display()) {
        SCOPED_TRACE(entry.workspace_id());
        // An empty override still needs its display message, since result() treats an entry
        // without one as a failure.
        EXPECT_TRUE(entry.has_display());
        EXPECT_FALSE(entry.display().has_surface_palette());
        EXPECT_FALSE(entry.display().has_accent());
    }
}

TEST(UserConfigRPCWireTest, VisibilityAndTaskRowItemsTravelByName) {
    using domain::CompletedTaskVisibility;
    // Pairs are spelled out by hand so that the test does not depend on the two enums having
    // matching numbers.
    const std::vector<std::pair<CompletedTaskVisibility, v1::CompletedTaskVisibility>>
        visibilities = {
            {CompletedTaskVisibility::immediately, v1::COMPLETED_TASK_VISIBILITY_IMMEDIATELY},
            {CompletedTaskVisibility::day1, v1::COMPLETED_TASK_VISIBILITY_DAY1},
            {CompletedTaskVisibility::day3, v1::COMPLETED_TASK_VISIBILITY_DAY3},
            {CompletedTaskVisibility::day7, v1::COMPLETED_TASK_VISIBILITY_DAY7},
            {CompletedTaskVisibility::day14, v1::COMPLETED_TASK_VISIBILITY_DAY14},
            {CompletedTaskVisibility::day30, v1::COMPLETED_TASK_VISIBILITY_DAY30},
            {CompletedTaskVisibility::never, v1::COMPLETED_TASK_VISIBILITY_NEVER},
        };
    for (const auto& [visibility, wire] : visibilities) {
        SCOPED_TRACE(static_cast<int>(wire));
        UserConfig config = fullConfig();
        config.completedTaskVisibility = visibility;

        const auto input = UserConfigRPCWire::request(config, {}).config();

        // The message is compared with the table before it is read back. A round trip alone would
        // also succeed if two values were swapped in both directions.
        EXPECT_EQ(input.completed_task_visibility(), wire);
        const auto result = UserConfigRPCWire::result(updatedResponse(input), kSignedInUser);
        // The pointer refers into result, so result is kept in a named variable for as long as
        // read is used.
        const auto* read = result.updatedValue();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->config.completedTaskVisibility, visibility);
    }

    const std::vector<std::pair<std::string, v1::TaskRowDisplayItem>> items = {
        {"assignee", v1::TASK_ROW_DISPLAY_ITEM_ASSIGNEE},
        {"dueDate", v1::TASK_ROW_DISPLAY_ITEM_DUE_DATE},
        {"recurrence", v1::TASK_ROW_DISPLAY_ITEM_RECURRENCE},
        {"description", v1::TASK_ROW_DISPLAY_ITEM_DESCRIPTION},
        {"subtask", v1::TASK_ROW_DISPLAY_ITEM_SUBTASK},
        {"comments", v1::TASK_ROW_DISPLAY_ITEM_COMMENTS},
        {"attachments", v1::TASK_ROW_DISPLAY_ITEM_ATTACHMENTS},
    };
    // Every item named in reverse default order, so the layout keeps exactly that order.
    std::vector<std::string> reversedNames;
    // Protobuf stores repeated enum fields as int, so the expected items are collected as int too.
    std::vector<int> reversedItems;
    // Names and wire values are filled in the same pass, so position i in one list always belongs
    // to position i in the other: attachments first, assignee last.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        reversedNames.push_back(item->first);
        reversedItems.push_back(item->second);
    }
    for (const auto& [name, wire] : items) {
        SCOPED_TRACE(name);
        UserConfig config = fullConfig();
        // One item is hidden per pass. For dueDate the order still lists all seven items, and the
        // hidden list must hold TASK_ROW_DISPLAY_ITEM_DUE_DATE alone.
        config.taskRowDisplay =
            TaskRowDisplayConfig::fromRawNames(reversedNames, std::vector{name});

        const auto input = UserConfigRPCWire::request(config, {}).config();

        const auto& row = input.task_row_display();
        EXPECT_EQ(std::vector<int>(row.order().begin(), row.order().end()), reversedItems);
        EXPECT_EQ(std::vector<int>(row.hidden_items().begin(), row.hidden_items().end()),
                  std::vector<int>{wire});
        const auto result = UserConfigRPCWire::result(updatedResponse(input), kSignedInUser);
        const auto* read = result.updatedValue();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->config.taskRowDisplay, config.taskRowDisplay);
    }
}

TEST(UserConfigRPCWireTest, ResultReadsBackWhatTheRequestSent) {
    const UserConfig config = fullConfig();
    auto response = updatedResponse(UserConfigRPCWire::request(config, {}).config());
    // Seconds and nanoseconds get different values, 1700000100 and 7, so mixing up the two fields
    // would show in the instant expected below.
    response.mutable_updated()->mutable_updated_at()->set_seconds(1700000100);
    response.mutable_updated()->mutable_updated_at()->set_nanos(7);

    EXPECT_EQ(UserConfigRPCWire::result(response, kSignedInUser),
              UserConfigUpdateResult::updated(
                  {.config = config, .updatedAt = domain::Instant{1700000100, 7}}));

    // The user is the signed-in one, whatever configuration was sent.
    const domain::UserId other{"user-2"};
    const auto result = UserConfigRPCWire::result(response, other);
    const auto* read = result.updatedValue();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->config.userId, other);
}

TEST(UserConfigRPCWireTest, ResultFailsForWhatCannotBeRepaired) {
    const auto usable = [] {
        // Builds a new response per call, so one case cannot leak its change into the next.
        // request() sorts the overrides, which puts w1 at index 0 and w2 at index 1; the cases
        // below rely on these positions.
        return updatedResponse(UserConfigRPCWire::request(fullConfig(), {}).config());
    };
    struct Case {
        std::string name;
        std::function<void(v1::UpdateUserConfigResponse&)> change;
    };
    // In the second case, setting rejected replaces updated, as both belong to one oneof. The
    // message text is not passed on: the outcome is the plain failure.
    const std::vector<Case> cases = {
        {"no result", [](auto& r) { r.clear_result(); }},
        {"rejected", [](auto& r) { r.mutable_rejected()->set_message("no"); }},
        {"no config", [](auto& r) { r.mutable_updated()->clear_config(); }},
        {"no display", [](auto& r) { r.mutable_updated()->mutable_config()->clear_display(); }},
        {"no accent message",
         [](auto& r) { r.mutable_updated()->mutable_config()->mutable_display()->clear_accent(); }},
        {"visibility unspecified",
         [](auto& r) {
             // The unspecified value means that nothing was chosen, so it fails. A number that is
             // merely unlisted, such as 9, is repaired to day3 instead.
             r.mutable_updated()->mutable_config()->set_completed_task_visibility(
                 v1::COMPLETED_TASK_VISIBILITY_UNSPECIFIED);
         }},
        {"workspace id with a slash",
         [](auto& r) {
             // A slash separates path segments in Firestore, so such an id could not serve as a
             // single key. The id also has no sensible replacement, unlike a palette name.
             r.mutable_updated()->mutable_config()->mutable_workspace_display(0)->set_workspace_id(
                 "w/1");
         }},
        {"empty workspace id",
         [](auto& r) {
             r.mutable_updated()->mutable_config()->mutable_workspace_display(0)->set_workspace_id(
                 "");
         }},
        {"workspace id twice",
         [](auto& r) {
             // Index 1 was w2, so w1 now occurs twice and it would be unclear which override
             // applies.
             r.mutable_updated()->mutable_config()->mutable_workspace_display(1)->set_workspace_id(
                 "w1");
         }},
        {"entry without display",
         [](auto& r) {
             // The absent message fails, whereas a present but empty one is an accepted empty
             // override.
             r.mutable_updated()->mutable_config()->mutable_workspace_display(0)->clear_display();
         }},
        {"confirmation nanos 1000000000",
         [](auto& r) {
             // One more than the largest nanosecond count, 999999999.
             r.mutable_updated()->mutable_config()->mutable_announcements_confirmed_at()->set_nanos(
                 1000000000);
         }},
        {"confirmation after year 9999",
         [](auto& r) {
             // The last accepted second is 253402300799, the end of year 9999 in UTC; this is the
             // one after it.
             r.mutable_updated()
                 ->mutable_config()
                 ->mutable_announcements_confirmed_at()
                 ->set_seconds(253402300800);
         }},
        {"confirmation before year 1",
         [](auto& r) {
             // One second before the start of year 1, which is second -62135596800.
             r.mutable_updated()
                 ->mutable_config()
                 ->mutable_announcements_confirmed_at()
                 ->set_seconds(-62135596801);
         }},
        {"update time with negative nanos",
         [](auto& r) { r.mutable_updated()->mutable_updated_at()->set_nanos(-1); }},
        {"update time beyond 2^53-1 seconds",
         [](auto& r) { r.mutable_updated()->mutable_updated_at()->set_seconds(9007199254740992); }},
        {"global colour with five digits",
         [](auto& r) {
             // A malformed colour fails the result, although an unlisted preset in the same place
             // is replaced by orange.
             r.mutable_updated()
                 ->mutable_config()
                 ->mutable_display()
                 ->mutable_accent()
                 ->set_srgb_hex("#12345");
         }},
    };
    // Shows that the unchanged response is accepted. Without this, the cases below could all pass
    // for a reason unrelated to their change.
    ASSERT_NE(UserConfigRPCWire::result(usable(), kSignedInUser).updatedValue(), nullptr);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto response = usable();
        each.change(response);

        EXPECT_EQ(UserConfigRPCWire::result(response, kSignedInUser),
                  UserConfigUpdateResult::failed());
    }
}

// Repairs depend on where the name stands. A global setting needs a value, so it falls back to a
// default: day3, orange or neutral. An override field may be absent, so it is dropped and the
// workspace shows the global value.
TEST(UserConfigRPCWireTest, ResultRepairsNamesItCannotUse) {
    struct Case {
        std::string name;
        std::function<void(v1::UserConfigInput&)> change;
        std::function<void(UserConfig&)> expectedChange;
    };
    const std::vector<Case> cases = {
        {"unlisted visibility number",
         [](auto& c) {
             // Proto3 enums are open, so a number without a name can arrive in a message; the cast
             // produces that state.
             c.set_completed_task_visibility(static_cast<v1::CompletedTaskVisibility>(9));
         },
         [](auto& c) { c.completedTaskVisibility = domain::CompletedTaskVisibility::day3; }},
        {"empty global accent message",
         [](auto& c) { c.mutable_display()->mutable_accent()->Clear(); },
         [](auto& c) { c.display.accent = UserConfigAccent::preset("orange"); }},
        {"unlisted global preset",
         [](auto& c) { c.mutable_display()->mutable_accent()->set_preset("gold"); },
         [](auto& c) { c.display.accent = UserConfigAccent::preset("orange"); }},
        {"unlisted global palette",
         [](auto& c) { c.mutable_display()->set_surface_palette("plaid"); },
         [](auto& c) { c.display.surfacePalette = "neutral"; }},
        {"unlisted override palette",
         [](auto& c) {
             // The entry for w2 held just a palette, so dropping the name leaves an empty
             // override. The entry itself must remain.
             c.mutable_workspace_display(1)->mutable_display()->set_surface_palette("plaid");
         },
         [](auto& c) { c.workspaceDisplay.set("w2", WorkspaceDisplayConfig{}); }},
        {"unlisted override preset",
         [](auto& c) {
             c.mutable_workspace_display(0)->mutable_display()->mutable_accent()->set_preset(
                 "gold");
         },
         [](auto& c) { c.workspaceDisplay.set("w1", WorkspaceDisplayConfig{}); }},
        {"empty override accent message",
         [](auto& c) {
             // The global accent becomes orange in this situation, but here orange would override
             // the user's global accent, so the field is left unset.
             c.mutable_workspace_display(0)->mutable_display()->mutable_accent()->Clear();
         },
         [](auto& c) { c.workspaceDisplay.set("w1", WorkspaceDisplayConfig{}); }},
        {"unspecified and unknown task-row items",
         [](auto& c) {
             auto& row = *c.mutable_task_row_display();
             // Removes the sample's order and hidden items first, so the values added below are
             // the whole input.
             row.Clear();
             row.add_order(v1::TASK_ROW_DISPLAY_ITEM_UNSPECIFIED);
             // 42 has no name. It and the unspecified item are skipped in place, leaving
             // attachments as the order and recurrence as the hidden item.
             row.add_order(static_cast<v1::TaskRowDisplayItem>(42));
             row.add_order(v1::TASK_ROW_DISPLAY_ITEM_ATTACHMENTS);
             row.add_hidden_items(static_cast<v1::TaskRowDisplayItem>(42));
             row.add_hidden_items(v1::TASK_ROW_DISPLAY_ITEM_RECURRENCE);
         },
         [](auto& c) {
             // Built with fromRawNames from the two usable names, so the expected layout follows
             // that function's own rules for items that are not named.
             c.taskRowDisplay = TaskRowDisplayConfig::fromRawNames(
                 std::vector<std::string>{"attachments"}, std::vector<std::string>{"recurrence"});
         }},
        {"confirmation at the earliest instant",
         [](auto& c) { c.mutable_announcements_confirmed_at()->set_seconds(-62135596800); },
         [](auto& c) {
             // The case changes the seconds alone, so the 5 nanoseconds of the sample are still
             // there.
             c.announcementsConfirmedAt = domain::Instant{-62135596800, 5};
         }},
        {"confirmation at the latest instant",
         [](auto& c) {
             // Together with the earliest instant this marks the accepted range as inclusive at
             // both ends: one second further out on either side is a failure in the test above.
             c.mutable_announcements_confirmed_at()->set_seconds(253402300799);
             c.mutable_announcements_confirmed_at()->set_nanos(999999999);
         },
         [](auto& c) {
             c.announcementsConfirmedAt = domain::Instant{253402300799, 999999999};
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto input = UserConfigRPCWire::request(fullConfig(), {}).config();
        each.change(input);
        // The message and the expected configuration start from separate copies of the same
        // sample, so any difference beyond the listed repair makes the comparison fail.
        UserConfig expected = fullConfig();
        each.expectedChange(expected);

        // No update time was sent, and the expected value has none either: its absence is
        // accepted, unlike an update time that is out of range.
        EXPECT_EQ(UserConfigRPCWire::result(updatedResponse(input), kSignedInUser),
                  UserConfigUpdateResult::updated({.config = expected}));
    }
}

}  // namespace
}  // namespace quorla::app_logic
