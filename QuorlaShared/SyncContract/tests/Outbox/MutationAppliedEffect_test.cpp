/*
 * Decides which reported effects are a credible answer to which command, and pins the JSON form of
 * those effects. Matching has two parts: the kind of effect must suit the kind of command, and its
 * contents must be well formed, with non-empty ids and keys, revisions in range and no task named
 * twice. Reading JSON makes no such checks on values, so an effect can be read successfully and
 * still match nothing.
 */
#include "SyncContract/Outbox/MutationAppliedEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::sync {
namespace {

using domain::ListId;
using domain::OrderKey;
using domain::TaskId;
using nlohmann::ordered_json;
using Effect = MutationAppliedEffect;

// The defaults form a valid place, so a test can spoil one part and leave the others sound.
Effect taskMovedEffect(std::int64_t revision, const char* key = "k", const char* list = "l") {
    return Effect{Effect::TaskMoved{ListId{list}, OrderKey{key}, revision}};
}

AcknowledgedTaskPlacement movedTask(const char* taskId, std::int64_t revision = 1) {
    return AcknowledgedTaskPlacement{.taskId = TaskId{taskId},
                                     .listId = ListId{"l"},
                                     .orderKey = OrderKey{"k"},
                                     .placementRevision = revision};
}

// The order is create, rename, move, delete and move tasks, delete with tasks. The table of list
// effects indexes its columns by it, so a change here shifts the meaning of that table.
std::vector<ListMutationCommand> oneListCommandOfEachKind() {
    return {
        {CreateListCommand{.name = domain::ListName{"A"},
                           .nextListId = std::nullopt,
                           .previousListId = std::nullopt,
                           .provisionalOrderKey = OrderKey{"k"}}},
        {RenameListCommand{domain::ListName{"B"}}},
        {MoveListCommand{std::nullopt, std::nullopt, OrderKey{"k"}}},
        {DeleteListAndMoveTasksCommand{ListId{"d"}, {}}},
        {ListMutationCommand::DeleteListWithTasks{false}},
    };
}

TEST(MutationAppliedEffectTest, TaskCommandsAcceptAMoveOnlyForAMoveAndNoneForTheRest) {
    const Effect effects[] = {taskMovedEffect(1),
                              Effect{Effect::TasksMoved{}},
                              Effect{Effect::TasksDeleted{}},
                              Effect{Effect::ListMoved{OrderKey{"k"}, 1}},
                              Effect{Effect::Unknown{}},
                              Effect{Effect::None{}}};
    for (const TaskMutationCommand& command : testing::oneCommandOfEachKind()) {
        // Among the task commands, a move is the only one that changes what is accepted, so this
        // flag is all the rule needs to know about the command.
        const bool isMove = command.kind() == MoveTaskCommand::kind;
        for (const Effect& effect : effects) {
            SCOPED_TRACE(std::string(command.kind()) + " answered by " +
                         ordered_json(effect).dump());
            // Unknown answers any task command, a task move answers only a move, and none answers
            // the rest but not a move. The three effects about several tasks or a list match no
            // term and are expected to be refused throughout.
            const bool expected =
                effect.kind() == MutationAppliedEffectKind::unknown ||
                (effect.kind() == MutationAppliedEffectKind::taskMoved && isMove) ||
                (effect.kind() == MutationAppliedEffectKind::none && !isMove);
            EXPECT_EQ(effect.matches(command), expected);
        }
    }
}

TEST(MutationAppliedEffectTest, ATaskMoveFitsOnlyWithAWellFormedPlace) {
    // The command names other-list and key p, while the effects below report list l and key k and
    // still fit. The reported place may therefore differ from the requested one.
    const TaskMutationCommand move{
        MoveTaskCommand{.listId = ListId{"other-list"}, .provisionalOrderKey = OrderKey{"p"}}};
    struct Case {
        const char* name;
        Effect effect;
        bool fits;
    };
    // The valid revisions run from 1 to 2^53 - 1, both included; the rows test each end and the
    // value just outside it. The remaining rows empty one string at a time.
    const Case cases[] = {
        {"revision 1", taskMovedEffect(1), true},
        {"revision 2^53 - 1", taskMovedEffect(kMaximumPlacementRevision), true},
        {"revision 0", taskMovedEffect(0), false},
        {"negative revision", taskMovedEffect(-1), false},
        {"revision 2^53", taskMovedEffect(kMaximumPlacementRevision + 1), false},
        {"empty order key", taskMovedEffect(1, ""), false},
        {"empty list", taskMovedEffect(1, "k", ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.effect.matches(move), c.fits);
    }
}

TEST(MutationAppliedEffectTest, ListCommandsAcceptTheirOwnEffects) {
    // Rows: effects; columns: create, rename, move, delete and move tasks, delete with tasks.
    struct Row {
        Effect effect;
        // One answer per command, in the order of oneListCommandOfEachKind; a row shorter than
        // that list would be read past its end.
        std::vector<bool> fits;
    };
    // Create and rename accept none, while the move and both deletions insist on an effect of
    // their own kind. A task move suits no list command, not even one that moves tasks.
    const Row rows[] = {
        {taskMovedEffect(1), {false, false, false, false, false}},
        {Effect{Effect::TasksMoved{{movedTask("t")}}}, {false, false, false, true, false}},
        {Effect{Effect::TasksDeleted{{TaskId{"t"}}}}, {false, false, false, false, true}},
        {Effect{Effect::ListMoved{OrderKey{"k"}, 1}}, {false, false, true, false, false}},
        {Effect{Effect::Unknown{}}, {true, true, true, true, true}},
        {Effect{Effect::None{}}, {true, true, false, false, false}},
    };
    const auto commands = oneListCommandOfEachKind();
    for (const Row& row : rows) {
        for (std::size_t index = 0; index < commands.size(); ++index) {
            SCOPED_TRACE(ordered_json(commands[index]).dump() + " answered by " +
                         ordered_json(row.effect).dump());
            EXPECT_EQ(row.effect.matches(commands[index]), row.fits[index]);
        }
    }
    // An empty list of deleted tasks is a full answer, also when the command demanded an empty
    // list.
    EXPECT_TRUE(Effect{Effect::TasksDeleted{}}.matches(
        ListMutationCommand{ListMutationCommand::DeleteListWithTasks{true}}));
}

TEST(MutationAppliedEffectTest, ListEffectsFitOnlyWithWellFormedDistinctContents) {
    // The rows below hold pointers to these three commands, so they must be named objects that
    // outlive the table.
    const ListMutationCommand move{MoveListCommand{std::nullopt, std::nullopt, OrderKey{"k"}}};
    const ListMutationCommand deleteAndMove{DeleteListAndMoveTasksCommand{ListId{"d"}, {}}};
    const ListMutationCommand deleteWith{ListMutationCommand::DeleteListWithTasks{true}};
    // Each of these two placements has a single fault, so a refusal can be traced to that one
    // field.
    AcknowledgedTaskPlacement emptyList = movedTask("u");
    emptyList.listId = ListId{""};
    AcknowledgedTaskPlacement emptyKey = movedTask("u");
    emptyKey.orderKey = OrderKey{""};
    struct Case {
        const char* name;
        Effect effect;
        const ListMutationCommand* command;
        bool fits;
    };
    // Duplicates are judged by task id alone: t at revision 1 and t at revision 2 still count as
    // the same task moved twice. One bad element spoils the effect, as in the row where t is sound
    // and u has no list. Empty lists of moved or deleted tasks are accepted.
    const Case cases[] = {
        {"list move at 2^53 - 1",
         Effect{Effect::ListMoved{OrderKey{"k"}, kMaximumPlacementRevision}}, &move, true},
        {"list move at 2^53",
         Effect{Effect::ListMoved{OrderKey{"k"}, kMaximumPlacementRevision + 1}}, &move, false},
        {"list move at 0", Effect{Effect::ListMoved{OrderKey{"k"}, 0}}, &move, false},
        {"list move without key", Effect{Effect::ListMoved{OrderKey{""}, 1}}, &move, false},
        {"no moved task", Effect{Effect::TasksMoved{}}, &deleteAndMove, true},
        {"two moved tasks", Effect{Effect::TasksMoved{{movedTask("t"), movedTask("u")}}},
         &deleteAndMove, true},
        {"one task moved twice", Effect{Effect::TasksMoved{{movedTask("t"), movedTask("t", 2)}}},
         &deleteAndMove, false},
        {"moved task without id", Effect{Effect::TasksMoved{{movedTask("")}}}, &deleteAndMove,
         false},
        {"moved task without list", Effect{Effect::TasksMoved{{movedTask("t"), emptyList}}},
         &deleteAndMove, false},
        {"moved task without key", Effect{Effect::TasksMoved{{emptyKey}}}, &deleteAndMove, false},
        {"moved task at 0", Effect{Effect::TasksMoved{{movedTask("t", 0)}}}, &deleteAndMove, false},
        {"moved task at 2^53",
         Effect{Effect::TasksMoved{{movedTask("t", kMaximumPlacementRevision + 1)}}},
         &deleteAndMove, false},
        {"no deleted task", Effect{Effect::TasksDeleted{}}, &deleteWith, true},
        {"one task deleted twice", Effect{Effect::TasksDeleted{{TaskId{"t"}, TaskId{"t"}}}},
         &deleteWith, false},
        {"deleted task without id", Effect{Effect::TasksDeleted{{TaskId{"t"}, TaskId{""}}}},
         &deleteWith, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.effect.matches(*c.command), c.fits);
    }
}

TEST(MutationAppliedEffectTest, WritesKindFirstAndReadsEveryCaseBack) {
    struct Case {
        Effect effect;
        const char* text;
    };
    // Within a placement taskId comes first, then listId, orderKey and placementRevision. Effects
    // without contents are written as their kind alone.
    const Case cases[] = {
        {taskMovedEffect(3),
         R"({"kind":"TASK_MOVED","listId":"l","orderKey":"k","placementRevision":3})"},
        {Effect{Effect::TasksMoved{{movedTask("t", 2)}}},
         R"({"kind":"TASKS_MOVED","placements":[{"taskId":"t","listId":"l","orderKey":"k","placementRevision":2}]})"},
        {Effect{Effect::TasksDeleted{{TaskId{"t"}, TaskId{"u"}}}},
         R"({"kind":"TASKS_DELETED","taskIds":["t","u"]})"},
        {Effect{Effect::ListMoved{OrderKey{"k"}, 4}},
         R"({"kind":"LIST_MOVED","orderKey":"k","placementRevision":4})"},
        {Effect{Effect::Unknown{}}, R"({"kind":"UNKNOWN"})"},
        {Effect{Effect::None{}}, R"({"kind":"NONE"})"},
    };
    // Each row is checked in both directions against the same literal text, so a matching mistake
    // in writer and reader cannot cancel out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ordered_json(c.effect).dump(), c.text);
        EXPECT_EQ(ordered_json::parse(c.text).get<Effect>(), c.effect);
    }
    EXPECT_NE(taskMovedEffect(3), taskMovedEffect(4));
    // The order of the ids counts in equality, although both effects name the same two tasks.
    EXPECT_NE((Effect{Effect::TasksDeleted{{TaskId{"t"}, TaskId{"u"}}}}),
              (Effect{Effect::TasksDeleted{{TaskId{"u"}, TaskId{"t"}}}}));
}

TEST(MutationAppliedEffectTest, ReadingIgnoresOtherKeysButFailsOnAnUnknownKindOrAMissingKey) {
    // The value 3 for taskIds would not read as a list, but none does not use that key, so it is
    // never looked at.
    EXPECT_EQ(ordered_json::parse(R"({"kind":"NONE","orderKey":"k","taskIds":3})").get<Effect>(),
              Effect{Effect::None{}});
    // Values are not checked while reading.
    EXPECT_EQ(ordered_json::parse(R"({"kind":"LIST_MOVED","orderKey":"","placementRevision":-1})")
                  .get<Effect>(),
              (Effect{Effect::ListMoved{OrderKey{""}, -1}}));
    // Kinds must match exactly: lower case, a near miss, a shortened name and an empty string are
    // each refused.
    for (const char* kind : {"none", "TASK_MOVE", "DELETED", ""}) {
        SCOPED_TRACE(kind);
        try {
            (void)ordered_json{{"kind", kind}}.get<Effect>();
            ADD_FAILURE() << "an unknown kind was read";
        } catch (const ordered_json::other_error& error) {
            // The library puts its own prefix with the error id in front of the message, so only
            // the end is compared.
            EXPECT_TRUE(std::string(error.what()).ends_with("Unknown applied effect"))
                << error.what();
        }
    }
    // The last text has no kind at all. A missing key raises out_of_range, whether it is the kind
    // or one of its contents, and so stays distinct from the other_error of an unknown kind.
    for (const char* text : {R"({"kind":"TASK_MOVED","listId":"l","orderKey":"k"})",
                             R"({"kind":"TASKS_MOVED"})", R"({"kind":"TASKS_DELETED"})",
                             R"({"kind":"LIST_MOVED","placementRevision":1})", R"({})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<Effect>(), ordered_json::out_of_range);
    }
}

}  // namespace
}  // namespace quorla::sync
