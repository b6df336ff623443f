/*
 * Checks how the data of a tapped notification becomes a place to go in the app. The tests follow
 * the path of a tap: parse turns string pairs into a typed target, resolve fits that target to
 * what exists locally, and decision chooses between going there now and waiting for a workspace.
 * Parsing looks at the payload alone, so a target can be well formed and still name things that
 * are not local. The later tests share one small local state, and their expected fallbacks make
 * sense only against its ids.
 */
#include "AppLogic/Notifications/NotificationTapLogic.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace {

namespace tap_logic = NotificationTapLogic;
using TapTarget = NotificationTapTarget;
using TapDestination = NotificationTapDestination;
using TapDecision = NotificationTapDecision;
using TapPayload = std::map<std::string, std::string>;

// The version and kind are written last, so they replace any such keys in the extra pairs. The
// extra pairs are taken by value, which lets callers pass a shared constant without changing it.
// Rows that need another version or lack one build their map by hand, because this helper writes
// version "1" each time.
TapPayload tapPayload(std::string kind, TapPayload more = {}) {
    more["routeVersion"] = "1";
    more["routeKind"] = std::move(kind);
    return more;
}

// Holds all the ids a comment needs. Rows with an unknown or lower-case kind use it too, so that
// they are refused for the kind and not for a missing id.
const TapPayload kTapCommentIds{
    {"workspaceId", "w1"}, {"listId", "l1"}, {"taskId", "t1"}, {"commentId", "c1"}};

// The version is compared as text, so "1.0" is refused just like "2". Each id a kind needs must be
// present and not empty, or there is no target at all. HOME needs none and ignores the rest, even
// an empty workspace id. The event type is more lenient: when it is missing or not recognised, as
// with "reminder_due" in lower case, the task target is kept with the event unknown.
TEST(NotificationTapLogicTest, ParseReadsEachKindFromItsIdentifiers) {
    struct Case {
        const char* name;
        std::optional<TapPayload> data;
        std::optional<TapTarget> expected;
    };
    const std::vector<Case> cases{
        {"no payload", std::nullopt, std::nullopt},
        {"no route version", TapPayload{{"routeKind", "HOME"}}, std::nullopt},
        {"route version 2", TapPayload{{"routeVersion", "2"}, {"routeKind", "HOME"}}, std::nullopt},
        {"route version 1.0", TapPayload{{"routeVersion", "1.0"}, {"routeKind", "HOME"}},
         std::nullopt},
        {"no route kind", TapPayload{{"routeVersion", "1"}}, std::nullopt},
        {"home alone", tapPayload("HOME"), TapTarget{TapTarget::Home{}}},
        {"home ignores the rest", tapPayload("HOME", {{"workspaceId", ""}}),
         TapTarget{TapTarget::Home{}}},
        {"unknown kind", tapPayload("SETTINGS", kTapCommentIds), std::nullopt},
        {"kind in lower case", tapPayload("task", kTapCommentIds), std::nullopt},
        {"workspace", tapPayload("WORKSPACE", {{"workspaceId", "w1"}}),
         TapTarget{TapTarget::Workspace{"w1"}}},
        {"workspace without identifier", tapPayload("WORKSPACE"), std::nullopt},
        {"workspace with an empty identifier", tapPayload("WORKSPACE", {{"workspaceId", ""}}),
         std::nullopt},
        {"list", tapPayload("LIST", {{"workspaceId", "w1"}, {"listId", "l1"}}),
         TapTarget{TapTarget::List{"w1", "l1"}}},
        {"list with an empty list identifier",
         tapPayload("LIST", {{"workspaceId", "w1"}, {"listId", ""}}), std::nullopt},
        {"task without event type",
         tapPayload("TASK", {{"workspaceId", "w1"}, {"listId", "l1"}, {"taskId", "t1"}}),
         TapTarget{TapTarget::Task{.workspaceId = "w1",
                                   .listId = "l1",
                                   .taskId = "t1",
                                   .eventType = TapTarget::TaskEvent::unknown}}},
        {"task with its event type",
         tapPayload("TASK", {{"workspaceId", "w1"},
                             {"listId", "l1"},
                             {"taskId", "t1"},
                             {"eventType", "RECURRENCE_APPEARED"}}),
         TapTarget{TapTarget::Task{.workspaceId = "w1",
                                   .listId = "l1",
                                   .taskId = "t1",
                                   .eventType = TapTarget::TaskEvent::recurrenceAppeared}}},
        {"task with an event type in another case",
         tapPayload("TASK", {{"workspaceId", "w1"},
                             {"listId", "l1"},
                             {"taskId", "t1"},
                             {"eventType", "reminder_due"}}),
         TapTarget{TapTarget::Task{.workspaceId = "w1",
                                   .listId = "l1",
                                   .taskId = "t1",
                                   .eventType = TapTarget::TaskEvent::unknown}}},
        {"task without task identifier",
         tapPayload("TASK", {{"workspaceId", "w1"}, {"listId", "l1"}}), std::nullopt},
        {"comment", tapPayload("COMMENT", kTapCommentIds),
         TapTarget{TapTarget::Comment{
             .workspaceId = "w1", .listId = "l1", .taskId = "t1", .commentId = "c1"}}},
        {"comment without comment identifier",
         tapPayload("COMMENT", {{"workspaceId", "w1"}, {"listId", "l1"}, {"taskId", "t1"}}),
         std::nullopt},
        {"comment with an empty comment identifier",
         tapPayload("COMMENT",
                    {{"workspaceId", "w1"}, {"listId", "l1"}, {"taskId", "t1"}, {"commentId", ""}}),
         std::nullopt},
        {"identifiers kept as received",
         tapPayload("LIST", {{"workspaceId", " W\xC3\xA9"}, {"listId", "e\xCC\x81"}}),
         TapTarget{TapTarget::List{" W\xC3\xA9", "e\xCC\x81"}}},
    };
    for (const auto& [name, data, expected] : cases) {
        SCOPED_TRACE(name);

        // In the last row the ids must come through byte for byte: the leading space stays, and
        // "e" followed by the combining accent CC 81 is not merged into a single letter.
        EXPECT_EQ(tap_logic::parse(data), expected);
    }
}

// Workspace "w1" with lists "l1" and "l2" and a task "t1" in "l2" with comment "c1"; workspace
// "w2" without lists.
NotificationTapLocalState tapLocalState() {
    // The order of the lists matters, as "l1" comes first and is the one used when a list is
    // missing. Task "t2" names the list "gone", which the workspace does not have; it serves the
    // rows where a task is local but its list is not.
    return {
        .currentWorkspaceId = "w1",
        .workspaces =
            {
                {.id = "w1",
                 .lists = {"l1", "l2"},
                 .tasks = {{.id = "t1", .listId = "l2", .commentIds = {"c1"}},
                           {.id = "t2", .listId = "gone", .commentIds = {}}}},
                {.id = "w2", .lists = {}, .tasks = {}},
            },
    };
}

// The event type is the same in each target built here, as the rows that use this helper vary only
// the ids.
TapTarget tapTaskTarget(std::string workspaceId, std::string listId, std::string taskId) {
    return TapTarget{TapTarget::Task{.workspaceId = std::move(workspaceId),
                                     .listId = std::move(listId),
                                     .taskId = std::move(taskId),
                                     .eventType = TapTarget::TaskEvent::assigneeAdded}};
}

// The workspace is fixed to "w1", so these targets differ only in list, task and comment.
TapTarget tapCommentTarget(std::string listId, std::string taskId, std::string commentId) {
    return TapTarget{TapTarget::Comment{.workspaceId = "w1",
                                        .listId = std::move(listId),
                                        .taskId = std::move(taskId),
                                        .commentId = std::move(commentId)}};
}

// Each missing part falls back one step. An unknown workspace gives home, and so does a list
// target in a workspace without lists. A missing list gives the workspace's first list, and a
// missing task gives its list. For a local task its own list wins over the target's: the target
// says "l1", but "t1" is in "l2", so the result is "l2". If the task's list is unknown, as for
// "t2", the target's list is tried next and then the first list.
TEST(NotificationTapLogicTest, ResolveFallsBackFromWhatIsMissingLocally) {
    const TapDestination home{TapDestination::Home{}};
    struct Case {
        const char* name;
        TapTarget target;
        TapDestination expected;
    };
    const std::vector<Case> cases{
        {"home", TapTarget{TapTarget::Home{}}, home},
        {"unknown workspace", TapTarget{TapTarget::Workspace{"w9"}}, home},
        {"workspace", TapTarget{TapTarget::Workspace{"w2"}},
         TapDestination{TapDestination::Workspace{"w2"}}},
        {"list", TapTarget{TapTarget::List{"w1", "l2"}},
         TapDestination{TapDestination::List{"w1", "l2"}}},
        {"missing list gives the first list", TapTarget{TapTarget::List{"w1", "l9"}},
         TapDestination{TapDestination::List{"w1", "l1"}}},
        {"list of a workspace without lists", TapTarget{TapTarget::List{"w2", "l1"}}, home},
        {"identifiers compared as bytes", TapTarget{TapTarget::List{"w1", "L2"}},
         TapDestination{TapDestination::List{"w1", "l1"}}},
        {"task not local gives its list", tapTaskTarget("w1", "l2", "t9"),
         TapDestination{TapDestination::List{"w1", "l2"}}},
        {"task moves to its own list", tapTaskTarget("w1", "l1", "t1"),
         TapDestination{TapDestination::Task{.workspaceId = "w1", .listId = "l2", .taskId = "t1"}}},
        {"task in an unknown list keeps the target's list", tapTaskTarget("w1", "l2", "t2"),
         TapDestination{TapDestination::Task{.workspaceId = "w1", .listId = "l2", .taskId = "t2"}}},
        {"task in an unknown list with an unknown target list", tapTaskTarget("w1", "l9", "t2"),
         TapDestination{TapDestination::Task{.workspaceId = "w1", .listId = "l1", .taskId = "t2"}}},
        {"comment listed by its task", tapCommentTarget("l2", "t1", "c1"),
         TapDestination{TapDestination::Task{
             .workspaceId = "w1", .listId = "l2", .taskId = "t1", .commentId = "c1"}}},
        {"comment not listed by its task", tapCommentTarget("l2", "t1", "c9"),
         TapDestination{TapDestination::Task{.workspaceId = "w1", .listId = "l2", .taskId = "t1"}}},
        {"comment of a task not local", tapCommentTarget("l1", "t9", "c1"),
         TapDestination{TapDestination::List{"w1", "l1"}}},
    };
    for (const auto& [name, target, expected] : cases) {
        SCOPED_TRACE(name);

        // Ids are compared with their exact case, so "L2" does not find "l2" and ends in the first
        // list, "l1". A comment its task does not list, such as "c9", is dropped while the task is
        // still opened. If the task itself is missing, the comment id cannot help and the list is
        // opened.
        EXPECT_EQ(tap_logic::resolve(target, tapLocalState()), expected);
    }
}

// A workspace held locally is resolved at once, even while no ids are known. If it is not local,
// the known ids decide. With none known yet, the decision is to wait without naming a workspace. A
// task in the known "w3" waits for "w3", and one in the unlisted "w9" goes home. A target that is
// just a workspace does not wait once ids are known: "w3" goes home. A home target needs no data
// and navigates immediately.
TEST(NotificationTapLogicTest, DecisionWaitsForKnownWorkspacesThatAreNotLocal) {
    const NotificationTapLocalState nothingLocal{};
    // An empty list means that the workspaces are not known yet, not that there are none. That is
    // why these rows wait, where an id missing from a filled list would go home.
    const std::vector<std::string> none;
    // "w1" is both known and in the shared local state, while "w3" is known but not local, which
    // is the case that makes a task wait.
    const std::vector<std::string> known{"w1", "w3"};
    struct Case {
        const char* name;
        TapTarget target;
        NotificationTapLocalState state;
        std::vector<std::string> knownWorkspaceIds;
        TapDecision expected;
    };
    const std::vector<Case> cases{
        {"home before anything is known", TapTarget{TapTarget::Home{}}, nothingLocal, none,
         TapDecision::navigate({TapDestination::Home{}})},
        {"workspace before anything is known", TapTarget{TapTarget::Workspace{"w1"}}, nothingLocal,
         none, TapDecision::pending(std::nullopt)},
        {"list before anything is known", TapTarget{TapTarget::List{"w1", "l1"}}, nothingLocal,
         none, TapDecision::pending(std::nullopt)},
        {"task before anything is known", tapTaskTarget("w1", "l1", "t1"), nothingLocal, none,
         TapDecision::pending(std::nullopt)},
        {"comment before anything is known", tapCommentTarget("l1", "t1", "c1"), nothingLocal, none,
         TapDecision::pending(std::nullopt)},
        {"workspace local", TapTarget{TapTarget::Workspace{"w2"}}, tapLocalState(), none,
         TapDecision::navigate({TapDestination::Workspace{"w2"}})},
        {"workspace known but not local goes home", TapTarget{TapTarget::Workspace{"w3"}},
         nothingLocal, known, TapDecision::navigate({TapDestination::Home{}})},
        {"task in a local workspace", tapTaskTarget("w1", "l2", "t1"), tapLocalState(), known,
         TapDecision::navigate(
             {TapDestination::Task{.workspaceId = "w1", .listId = "l2", .taskId = "t1"}})},
        {"task in a known workspace not local", tapTaskTarget("w3", "l1", "t1"), tapLocalState(),
         known, TapDecision::pending("w3")},
        {"task in an unknown workspace among known ones", tapTaskTarget("w9", "l1", "t1"),
         tapLocalState(), known, TapDecision::navigate({TapDestination::Home{}})},
        {"list in a local workspace while nothing is known", TapTarget{TapTarget::List{"w1", "l9"}},
         tapLocalState(), none, TapDecision::navigate({TapDestination::List{"w1", "l1"}})},
    };
    for (const auto& [name, target, state, knownWorkspaceIds, expected] : cases) {
        SCOPED_TRACE(name);

        // The state and the known ids are separate inputs and may disagree. In the last row
        // nothing is known, yet "w1" is local, so the missing list "l9" falls back to "l1" and no
        // waiting takes place.
        EXPECT_EQ(tap_logic::decision(target, state, knownWorkspaceIds), expected);
    }
}

// The accessors can be called on each kind of target. A part that the kind does not carry comes
// back as no value and not as an empty string, so callers need not check the kind first.
TEST(NotificationTapLogicTest, TargetAccessorsNameWhatEachCaseCarries) {
    const auto comment = tapCommentTarget("l1", "t1", "c1");
    const TapTarget workspace{TapTarget::Workspace{"w1"}};
    const TapTarget home{TapTarget::Home{}};

    EXPECT_EQ(comment.workspaceId(), "w1");
    EXPECT_EQ(comment.listId(), "l1");
    EXPECT_EQ(comment.taskId(), "t1");
    EXPECT_EQ(workspace.workspaceId(), "w1");
    EXPECT_EQ(workspace.listId(), std::nullopt);
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ((TapTarget{TapTarget::List{"w1", "l1"}}.taskId()), std::nullopt);
    EXPECT_EQ(home.workspaceId(), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
