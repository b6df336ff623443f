/*
 * Pins the bytes of the task commands and the choice of the reading language hint. The fill
 * functions write one command into an envelope, and addCreateTaskSubtask appends to a create
 * command that was filled before. Optional values are tested both absent and present but empty,
 * because the two differ on the wire.
 */
#include "RPCContract/Mutations/TaskCommands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Mutations/EmptyTaskEnvelope.h"
#include "WireBytes.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::emptyTaskEnvelope;
using testing::toHex;
namespace v1 = taskapp::v1;

TEST(TaskCommandsTest, HintIsJapaneseOnlyForTheLocaleCodeJa) {
    EXPECT_EQ(readingLanguageHint("ja"), v1::READING_LANGUAGE_HINT_JA);
    // Only the exact code matches: a region suffix, capitals, a longer word and the empty string
    // all give NONE.
    for (const char* code : {"ja-JP", "ja_JP", "JA", "", "en", "jaa"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(readingLanguageHint(code), v1::READING_LANGUAGE_HINT_NONE);
    }
}

TEST(TaskCommandsTest, NoteIsWrittenExactlyWhenTheTaskHasOne) {
    // An absent note writes nothing, while an empty one writes its tag with length 0: 1A 00 in a
    // create, 12 00 in an update. Folding "" into nullopt would lose that difference. The hint JA
    // is the value 2, at field 4 in a create and field 3 in an update.
    const struct {
        const char* name;
        std::optional<domain::TaskNote> note;
        const char* createBytes;
        const char* updateBytes;
    } cases[] = {
        {"no note", std::nullopt, "0A 03 0A 01 6C 12 01 74 20 02 30 03", "0A 01 74 18 02"},
        {"empty note", domain::TaskNote{""}, "0A 03 0A 01 6C 12 01 74 1A 00 20 02 30 03",
         "0A 01 74 12 00 18 02"},
        {"note n", domain::TaskNote{"n"}, "0A 03 0A 01 6C 12 01 74 1A 01 6E 20 02 30 03",
         "0A 01 74 12 01 6E 18 02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mutation = emptyTaskEnvelope();

        fillCreateTask(mutation, domain::ListId{"l"}, domain::TaskTitle{"t"}, c.note,
                       v1::READING_LANGUAGE_HINT_JA, v1::TASK_CREATION_ORIGIN_SHARE);
        EXPECT_EQ(toHex(mutation.create_task().SerializeAsString()), c.createBytes);
        fillUpdateTaskContent(mutation, domain::TaskTitle{"t"}, c.note,
                              v1::READING_LANGUAGE_HINT_JA);
        EXPECT_EQ(toHex(mutation.update_task_content().SerializeAsString()), c.updateBytes);
    }
}

TEST(TaskCommandsTest, RefillingWritesTheWholeNewCommand) {
    auto mutation = emptyTaskEnvelope();
    fillUpdateTaskContent(mutation, domain::TaskTitle{"old"}, domain::TaskNote{"old"},
                          v1::READING_LANGUAGE_HINT_JA);
    // Switches the envelope to another command and back, so the content fill below has to build
    // its command afresh.
    fillSetTaskAssignees(mutation, std::vector<domain::UserId>{{"u"}});

    // No field 2 may appear in the result: the note "old" must not survive a refill without a
    // note.
    fillUpdateTaskContent(mutation, domain::TaskTitle{"t"}, std::nullopt,
                          v1::READING_LANGUAGE_HINT_NONE);
    EXPECT_EQ(toHex(mutation.update_task_content().SerializeAsString()), "0A 01 74 18 01");
    fillSetTaskAssignees(mutation, std::vector<domain::UserId>{{"a"}, {"b"}});
    // Assignees replace the earlier list instead of adding to it, so only "b" is left of "a" and
    // "b".
    fillSetTaskAssignees(mutation, std::vector<domain::UserId>{{"b"}});
    EXPECT_EQ(toHex(mutation.set_task_assignees().SerializeAsString()), "0A 03 0A 01 62");
}

TEST(TaskCommandsTest, CreateTaskCarriesItsSubtasksInOrder) {
    auto mutation = emptyTaskEnvelope();
    // The empty list id is still written as 0A 00 because it is a message, whereas the empty title
    // is a plain string and leaves no bytes.
    fillCreateTask(mutation, domain::ListId{""}, domain::TaskTitle{""}, std::nullopt,
                   v1::READING_LANGUAGE_HINT_NONE, v1::TASK_CREATION_ORIGIN_MANUAL);

    // Subtasks are appended after the fill, in call order: s2 comes before s1, so sorting by id
    // would fail. They are field 5 and therefore serialize ahead of the origin in field 6,
    // although they were added later.
    addCreateTaskSubtask(mutation, domain::SubtaskId{"s2"}, domain::SubtaskText{"b"});
    addCreateTaskSubtask(mutation, domain::SubtaskId{"s1"}, domain::SubtaskText{"a"});

    EXPECT_EQ(toHex(mutation.create_task().SerializeAsString()),
              "0A 00 20 01 2A 09 0A 04 0A 02 73 32 12 01 62 2A 09 0A 04 0A 02 73 31 12 01 61 "
              "30 01");
}

TEST(TaskCommandsTest, MoveTaskNamesEachNeighbourOnlyWhenGiven) {
    const std::optional<domain::TaskId> none;
    const struct {
        const char* name;
        std::optional<domain::TaskId> previous;
        std::optional<domain::TaskId> next;
        const char* bytes;
    } cases[] = {
        {"no neighbours", none, none, "0A 03 0A 01 6C"},
        {"after p", domain::TaskId{"p"}, none, "0A 03 0A 01 6C 12 03 0A 01 70"},
        {"before n", none, domain::TaskId{"n"}, "0A 03 0A 01 6C 1A 03 0A 01 6E"},
        {"between p and an empty id", domain::TaskId{"p"}, domain::TaskId{""},
         "0A 03 0A 01 6C 12 03 0A 01 70 1A 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mutation = emptyTaskEnvelope();

        fillMoveTask(mutation, domain::ListId{"l"}, c.previous, c.next);

        EXPECT_EQ(toHex(mutation.move_task().SerializeAsString()), c.bytes);
    }
}

TEST(TaskCommandsTest, SmallCommandsCarryTheirValues) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; a lambda with a
        // capture would not convert to it.
        void (*fill)(v1::TaskMutation&);
        const char* envelopeBytes;
    } cases[] = {
        {"complete",
         [](v1::TaskMutation& m) { fillSetTaskStatus(m, domain::TaskStatus::completed); },
         "2A 02 08 02"},
        {"reopen", [](v1::TaskMutation& m) { fillSetTaskStatus(m, domain::TaskStatus::open); },
         "2A 02 08 01"},
        {"pin", [](v1::TaskMutation& m) { fillSetTaskPinned(m, true); }, "BA 01 02 08 01"},
        {"no assignees", [](v1::TaskMutation& m) { fillSetTaskAssignees(m, {}); }, "8A 01 00"},
        {"remove attachment",
         [](v1::TaskMutation& m) { fillRemoveAttachment(m, domain::AttachmentId{"f"}); },
         "92 01 05 0A 03 0A 01 66"},
        {"update comment",
         [](v1::TaskMutation& m) {
             fillUpdateComment(m, domain::CommentId{"c"}, domain::CommentText{"x"});
         },
         "72 08 0A 03 0A 01 63 12 01 78"},
        {"delete comment",
         [](v1::TaskMutation& m) { fillDeleteComment(m, domain::CommentId{"c"}); },
         "7A 05 0A 03 0A 01 63"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mutation = emptyTaskEnvelope();

        c.fill(mutation);

        EXPECT_EQ(toHex(mutation.SerializeAsString()),
                  std::string("12 00 1A 00 ") + c.envelopeBytes);
    }
}

TEST(TaskCommandsTest, AddCommentSendsOnlyTheCommentsIdAndText) {
    // Every field gets a value so that an extra one sent by mistake would change the bytes. Only
    // the id "c" and the text "x" may appear.
    const domain::Comment comment{
        .authorUserId = domain::UserId{"author"},
        .createdAt = {1, 0},
        .id = {"c"},
        .taskId = {"task"},
        .text = {"x"},
        .updatedAt = {2, 0},
        .workspaceId = {"w"},
    };
    auto mutation = emptyTaskEnvelope();

    fillAddComment(mutation, comment);

    EXPECT_EQ(toHex(mutation.add_comment().SerializeAsString()), "0A 03 0A 01 63 12 01 78");
}

}  // namespace
}  // namespace quorla::rpc_contract
