#include "AppLogic/Notifications/NotificationTapLogic.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace {

namespace logic = NotificationTapLogic;
using Target = NotificationTapTarget;
using Destination = NotificationTapDestination;
using Decision = NotificationTapDecision;
using Payload = std::map<std::string, std::string>;

Payload payloadOf(std::string kind, Payload more = {}) {
    more["routeVersion"] = "1";
    more["routeKind"] = std::move(kind);
    return more;
}

const Payload kCommentIds{
    {"workspaceId", "w1"}, {"listId", "l1"}, {"taskId", "t1"}, {"commentId", "c1"}};

TEST(NotificationTapLogicTest, ParseReadsEachKindFromItsIdentifiers) {
    struct Case {
        const char* name;
        std::optional<Payload> data;
        std::optional<Target> expected;
    };
    const std::vector<Case> cases{
        {"no payload", std::nullopt, std::nullopt},
        {"no route version", Payload{{"routeKind", "HOME"}}, std::nullopt},
        {"route version 2", Payload{{"routeVersion", "2"}, {"routeKind", "HOME"}}, std::nullopt},
        {"route version 1.0", Payload{{"routeVersion", "1.0"}, {"routeKind", "HOME"}},
         std::nullopt},
        {"no route kind", Payload{{"routeVersion", "1"}}, std::nullopt},
        {"home alone", payloadOf("HOME"), Target{Target::Home{}}},
        {"home ignores the rest", payloadOf("HOME", {{"workspaceId", ""}}), Target{Target::Home{}}},
        {"unknown kind", payloadOf("SETTINGS", kCommentIds), std::nullopt},
        {"kind in lower case", payloadOf("task", kCommentIds), std::nullopt},
        {"workspace", payloadOf("WORKSPACE", {{"workspaceId", "w1"}}),
         Target{Target::Workspace{"w1"}}},
        {"workspace without identifier", payloadOf("WORKSPACE"), std::nullopt},
        {"workspace with an empty identifier", payloadOf("WORKSPACE", {{"workspaceId", ""}}),
         std::nullopt},
        {"list", payloadOf("LIST", {{"workspaceId", "w1"}, {"listId", "l1"}}),
         Target{Target::List{"w1", "l1"}}},
        {"list with an empty list identifier",
         payloadOf("LIST", {{"workspaceId", "w1"}, {"listId", ""}}), std::nullopt},
        {"task without event type",
         payloadOf("TASK", {{"workspaceId", "w1"}, {"listId", "l1"}, {"taskId", "t1"}}),
         Target{Target::Task{.workspaceId = "w1",
                             .listId = "l1",
                             .taskId = "t1",
                             .eventType = Target::TaskEvent::unknown}}},
        {"task with its event type",
         payloadOf("TASK", {{"workspaceId", "w1"},
                            {"listId", "l1"},
                            {"taskId", "t1"},
                            {"eventType", "RECURRENCE_APPEARED"}}),
         Target{Target::Task{.workspaceId = "w1",
                             .listId = "l1",
                             .taskId = "t1",
                             .eventType = Target::TaskEvent::recurrenceAppeared}}},
        {"task with an event type in another case",
         payloadOf("TASK", {{"workspaceId", "w1"},
                            {"listId", "l1"},
                            {"taskId", "t1"},
                            {"eventType", "reminder_due"}}),
         Target{Target::Task{.workspaceId = "w1",
                             .listId = "l1",
                             .taskId = "t1",
                             .eventType = Target::TaskEvent::unknown}}},
        {"task without task identifier",
         payloadOf("TASK", {{"workspaceId", "w1"}, {"listId", "l1"}}), std::nullopt},
        {"comment", payloadOf("COMMENT", kCommentIds),
         Target{Target::Comment{
             .workspaceId = "w1", .listId = "l1", .taskId = "t1", .commentId = "c1"}}},
        {"comment without comment identifier",
         payloadOf("COMMENT", {{"workspaceId", "w1"}, {"listId", "l1"}, {"taskId", "t1"}}),
         std::nullopt},
        {"comment with an empty comment identifier",
         payloadOf("COMMENT",
                   {{"workspaceId", "w1"}, {"listId", "l1"}, {"taskId", "t1"}, {"commentId", ""}}),
         std::nullopt},
        {"identifiers kept as received",
         payloadOf("LIST", {{"workspaceId", " W\xC3\xA9"}, {"listId", "e\xCC\x81"}}),
         Target{Target::List{" W\xC3\xA9", "e\xCC\x81"}}},
    };
    for (const auto& [name, data, expected] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(logic::parse(data), expected);
    }
}

// Workspace "w1" with lists "l1" and "l2" and a task "t1" in "l2" with comment "c1"; workspace
// "w2" without lists.
NotificationTapLocalState localState() {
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

Target taskTarget(std::string workspaceId, std::string listId, std::string taskId) {
    return Target{Target::Task{.workspaceId = std::move(workspaceId),
                               .listId = std::move(listId),
                               .taskId = std::move(taskId),
                               .eventType = Target::TaskEvent::assigneeAdded}};
}

Target commentTarget(std::string listId, std::string taskId, std::string commentId) {
    return Target{Target::Comment{.workspaceId = "w1",
                                  .listId = std::move(listId),
                                  .taskId = std::move(taskId),
                                  .commentId = std::move(commentId)}};
}

TEST(NotificationTapLogicTest, ResolveFallsBackFromWhatIsMissingLocally) {
    const Destination home{Destination::Home{}};
    struct Case {
        const char* name;
        Target target;
        Destination expected;
    };
    const std::vector<Case> cases{
        {"home", Target{Target::Home{}}, home},
        {"unknown workspace", Target{Target::Workspace{"w9"}}, home},
        {"workspace", Target{Target::Workspace{"w2"}}, Destination{Destination::Workspace{"w2"}}},
        {"list", Target{Target::List{"w1", "l2"}}, Destination{Destination::List{"w1", "l2"}}},
        {"missing list gives the first list", Target{Target::List{"w1", "l9"}},
         Destination{Destination::List{"w1", "l1"}}},
        {"list of a workspace without lists", Target{Target::List{"w2", "l1"}}, home},
        {"identifiers compared as bytes", Target{Target::List{"w1", "L2"}},
         Destination{Destination::List{"w1", "l1"}}},
        {"task not local gives its list", taskTarget("w1", "l2", "t9"),
         Destination{Destination::List{"w1", "l2"}}},
        {"task moves to its own list", taskTarget("w1", "l1", "t1"),
         Destination{Destination::Task{.workspaceId = "w1", .listId = "l2", .taskId = "t1"}}},
        {"task in an unknown list keeps the target's list", taskTarget("w1", "l2", "t2"),
         Destination{Destination::Task{.workspaceId = "w1", .listId = "l2", .taskId = "t2"}}},
        {"task in an unknown list with an unknown target list", taskTarget("w1", "l9", "t2"),
         Destination{Destination::Task{.workspaceId = "w1", .listId = "l1", .taskId = "t2"}}},
        {"comment listed by its task", commentTarget("l2", "t1", "c1"),
         Destination{Destination::Task{
             .workspaceId = "w1", .listId = "l2", .taskId = "t1", .commentId = "c1"}}},
        {"comment not listed by its task", commentTarget("l2", "t1", "c9"),
         Destination{Destination::Task{.workspaceId = "w1", .listId = "l2", .taskId = "t1"}}},
        {"comment of a task not local", commentTarget("l1", "t9", "c1"),
         Destination{Destination::List{"w1", "l1"}}},
    };
    for (const auto& [name, target, expected] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(logic::resolve(target, localState()), expected);
    }
}

TEST(NotificationTapLogicTest, DecisionWaitsForKnownWorkspacesThatAreNotLocal) {
    const NotificationTapLocalState nothingLocal{};
    const std::vector<std::string> none;
    const std::vector<std::string> known{"w1", "w3"};
    struct Case {
        const char* name;
        Target target;
        NotificationTapLocalState state;
        std::vector<std::string> knownWorkspaceIds;
        Decision expected;
    };
    const std::vector<Case> cases{
        {"home before anything is known", Target{Target::Home{}}, nothingLocal, none,
         Decision::navigate({Destination::Home{}})},
        {"workspace before anything is known", Target{Target::Workspace{"w1"}}, nothingLocal, none,
         Decision::pending(std::nullopt)},
        {"list before anything is known", Target{Target::List{"w1", "l1"}}, nothingLocal, none,
         Decision::pending(std::nullopt)},
        {"task before anything is known", taskTarget("w1", "l1", "t1"), nothingLocal, none,
         Decision::pending(std::nullopt)},
        {"comment before anything is known", commentTarget("l1", "t1", "c1"), nothingLocal, none,
         Decision::pending(std::nullopt)},
        {"workspace local", Target{Target::Workspace{"w2"}}, localState(), none,
         Decision::navigate({Destination::Workspace{"w2"}})},
        {"workspace known but not local goes home", Target{Target::Workspace{"w3"}}, nothingLocal,
         known, Decision::navigate({Destination::Home{}})},
        {"task in a local workspace", taskTarget("w1", "l2", "t1"), localState(), known,
         Decision::navigate(
             {Destination::Task{.workspaceId = "w1", .listId = "l2", .taskId = "t1"}})},
        {"task in a known workspace not local", taskTarget("w3", "l1", "t1"), localState(), known,
         Decision::pending("w3")},
        {"task in an unknown workspace among known ones", taskTarget("w9", "l1", "t1"),
         localState(), known, Decision::navigate({Destination::Home{}})},
        {"list in a local workspace while nothing is known", Target{Target::List{"w1", "l9"}},
         localState(), none, Decision::navigate({Destination::List{"w1", "l1"}})},
    };
    for (const auto& [name, target, state, knownWorkspaceIds, expected] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(logic::decision(target, state, knownWorkspaceIds), expected);
    }
}

TEST(NotificationTapLogicTest, TargetAccessorsNameWhatEachCaseCarries) {
    const auto comment = commentTarget("l1", "t1", "c1");
    const Target workspace{Target::Workspace{"w1"}};
    const Target home{Target::Home{}};

    EXPECT_EQ(comment.workspaceId(), "w1");
    EXPECT_EQ(comment.listId(), "l1");
    EXPECT_EQ(comment.taskId(), "t1");
    EXPECT_EQ(workspace.workspaceId(), "w1");
    EXPECT_EQ(workspace.listId(), std::nullopt);
    EXPECT_EQ((Target{Target::List{"w1", "l1"}}.taskId()), std::nullopt);
    EXPECT_EQ(home.workspaceId(), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
