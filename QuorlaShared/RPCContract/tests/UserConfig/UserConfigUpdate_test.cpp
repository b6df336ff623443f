/*
 * Checks the client's side of saving the user configuration: building the update request, deciding
 * whether a state from the server can be used, and turning the response into an outcome. One
 * usable state serves as the starting point, and the refusal cases each spoil a fresh copy of it.
 * The response test ties these together, because an update counts as done when the state it
 * carries is usable.
 */
#include "RPCContract/UserConfig/UserConfigUpdate.h"

#include <gtest/gtest.h>

#include <functional>

#include "taskapp/v1/user_config.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// Touching the display makes it present though empty. Without it, the entry would make the whole
// state unusable.
void addWorkspaceEntry(v1::UserConfigInput& config, const std::string& id) {
    auto& entry = *config.add_workspace_display();
    entry.set_workspace_id(id);
    entry.mutable_display();
}

v1::UserConfigState usableState() {
    v1::UserConfigState state;
    auto& config = *state.mutable_config();
    config.mutable_display()->mutable_accent()->set_preset("orange");
    config.set_completed_task_visibility(v1::COMPLETED_TASK_VISIBILITY_DAY3);
    addWorkspaceEntry(config, "ws-1");
    addWorkspaceEntry(config, "ws-2");
    config.mutable_announcements_confirmed_at()->set_seconds(1'700'000'000);
    state.mutable_updated_at()->set_seconds(1'700'000'100);
    return state;
}

// Order follows unsigned bytes, not an alphabet: B is 0x42, a is 0x61, b is 0x62, and the two-byte
// letter starts with 0xC3, so it comes last. Five paths go in and four come out, as the repeated
// one is dropped. A path and a longer one beneath it are both kept, the shorter first.
TEST(UserConfigUpdateTest, SortsEntriesAndSendsEachPathOnceInByteOrder) {
    v1::UserConfigInput config;
    for (const char* id : {"b", "\xC3\xA9", "B", "a"}) {
        addWorkspaceEntry(config, id);
    }

    const auto request = makeUpdateUserConfigRequest(
        config, {workspaceAccentPath("b"), std::string(kTaskRowDisplayPath),
                 std::string(kDisplayAccentPath), workspaceDisplayPath("b"),
                 std::string(kTaskRowDisplayPath)});

    std::vector<std::string> ids;
    for (const auto& entry : request.config().workspace_display()) {
        ids.push_back(entry.workspace_id());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"B", "a", "b", "\xC3\xA9"}));
    EXPECT_EQ(
        std::vector<std::string>(request.updated_fields().begin(), request.updated_fields().end()),
        (std::vector<std::string>{"display.accent", "taskRowDisplay", "workspaceDisplay/b",
                                  "workspaceDisplay/b/accent"}));
}

TEST(UserConfigUpdateTest, RefusesAStateItCannotTake) {
    struct StateCase {
        const char* name;
        std::function<void(v1::UserConfigState&)> change;
    };
    // The repeated entry clashes with the ws-1 that the starting state already has. A slash is
    // refused in an id, where it would blur with the slashes that separate the parts of a path
    // such as workspaceDisplay/b/accent.
    const StateCase cases[] = {
        {"no config", [](auto& s) { s.clear_config(); }},
        {"no display", [](auto& s) { s.mutable_config()->clear_display(); }},
        {"no accent", [](auto& s) { s.mutable_config()->mutable_display()->clear_accent(); }},
        {"visibility unspecified",
         [](auto& s) {
             s.mutable_config()->set_completed_task_visibility(
                 v1::COMPLETED_TASK_VISIBILITY_UNSPECIFIED);
         }},
        {"repeated entry", [](auto& s) { addWorkspaceEntry(*s.mutable_config(), "ws-1"); }},
        {"entry id with a slash", [](auto& s) { addWorkspaceEntry(*s.mutable_config(), "a/b"); }},
        {"entry id not an identifier", [](auto& s) { addWorkspaceEntry(*s.mutable_config(), ""); }},
        {"entry without display",
         [](auto& s) { s.mutable_config()->mutable_workspace_display(0)->clear_display(); }},
        {"announcements before year 1",
         [](auto& s) {
             // Year 1 starts at -62'135'596'800 seconds, so this is one second too early.
             s.mutable_config()->mutable_announcements_confirmed_at()->set_seconds(-62'135'596'801);
         }},
        {"announcements after year 9999",
         [](auto& s) {
             // The last second of year 9999 is 253'402'300'799, so this is the first one beyond
             // it.
             s.mutable_config()->mutable_announcements_confirmed_at()->set_seconds(253'402'300'800);
         }},
        {"announcements with negative nanos",
         [](auto& s) { s.mutable_config()->mutable_announcements_confirmed_at()->set_nanos(-1); }},
        {"announcements with a second of nanos",
         [](auto& s) {
             s.mutable_config()->mutable_announcements_confirmed_at()->set_nanos(1'000'000'000);
         }},
        {"updated_at beyond 2^53-1",
         [](auto& s) { s.mutable_updated_at()->set_seconds(9'007'199'254'740'992); }},
        {"updated_at with negative nanos", [](auto& s) { s.mutable_updated_at()->set_nanos(-1); }},
    };
    // If the starting state were refused, the cases below would pass without testing their change.
    ASSERT_TRUE(isUsableUserConfigState(usableState()));
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The change alters the state in place, so each case needs a new one.
        auto state = usableState();
        each.change(state);

        EXPECT_FALSE(isUsableUserConfigState(state));
    }
}

// Unlike the unspecified value, an unlisted visibility such as 9 does not spoil the state, and a
// missing updated_at is allowed. The second check keeps these settings and the 999'999'999
// nanoseconds, moves the announcements to the last allowed second and removes the workspace
// entries.
TEST(UserConfigUpdateTest, TakesAStateAtTheEdgesOfTheRanges) {
    auto state = usableState();
    state.mutable_config()->mutable_announcements_confirmed_at()->set_seconds(-62'135'596'800);
    state.mutable_config()->mutable_announcements_confirmed_at()->set_nanos(999'999'999);
    state.mutable_config()->set_completed_task_visibility(
        static_cast<v1::CompletedTaskVisibility>(9));
    state.clear_updated_at();

    EXPECT_TRUE(isUsableUserConfigState(state));
    state.mutable_config()->mutable_announcements_confirmed_at()->set_seconds(253'402'300'799);
    state.mutable_config()->clear_workspace_display();
    EXPECT_TRUE(isUsableUserConfigState(state));
}

TEST(UserConfigUpdateTest, ReadsTheResponse) {
    v1::UpdateUserConfigResponse updated;
    *updated.mutable_updated() = usableState();
    v1::UpdateUserConfigResponse unusable;
    // The response says updated, but its state is empty and so unusable, which makes the outcome a
    // failure.
    unusable.mutable_updated();
    v1::UpdateUserConfigResponse rejected;
    rejected.mutable_rejected()->set_message("Not now");

    EXPECT_EQ(readUpdateUserConfigResponse(updated), UserConfigUpdateOutcome::updated);
    EXPECT_EQ(readUpdateUserConfigResponse(unusable), UserConfigUpdateOutcome::failed);
    EXPECT_EQ(readUpdateUserConfigResponse(rejected), UserConfigUpdateOutcome::failedWithNotice);
    EXPECT_EQ(readUpdateUserConfigResponse(v1::UpdateUserConfigResponse{}),
              UserConfigUpdateOutcome::failed);
}

}  // namespace
}  // namespace quorla::rpc_contract
