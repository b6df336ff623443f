/*
 * Pins the bytes of the four subtask commands: add, update, move and delete. Each fill function
 * writes into an empty envelope, and the test reads back either the one member or the whole
 * envelope as hex. Ids are nested messages, so "s" appears as 0A 01 73 inside its field.
 */
#include "RPCContract/Mutations/SubtaskCommands.h"

#include <gtest/gtest.h>

#include <optional>

#include "Mutations/EmptyTaskEnvelope.h"
#include "WireBytes.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::emptyTaskEnvelope;
using testing::toHex;
namespace v1 = taskapp::v1;

TEST(SubtaskCommandsTest, AddSubtaskWritesTextHintIdAndOnlyTheGivenNeighbours) {
    const std::optional<domain::SubtaskId> none;
    const struct {
        const char* name;
        std::optional<domain::SubtaskId> previous;
        std::optional<domain::SubtaskId> next;
        const char* bytes;
    } cases[] = {
        {"no neighbours", none, none, "12 01 74 30 01 3A 03 0A 01 73"},
        {"after p before n", domain::SubtaskId{"p"}, domain::SubtaskId{"n"},
         "12 01 74 30 01 3A 03 0A 01 73 42 03 0A 01 70 4A 03 0A 01 6E"},
        {"before n", none, domain::SubtaskId{"n"}, "12 01 74 30 01 3A 03 0A 01 73 4A 03 0A 01 6E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mutation = emptyTaskEnvelope();

        // The false completion leaves no bytes, so field 3 is missing from all three rows.
        fillAddSubtask(mutation, domain::SubtaskId{"s"}, domain::SubtaskText{"t"}, false,
                       v1::READING_LANGUAGE_HINT_NONE, c.previous, c.next);

        EXPECT_EQ(toHex(mutation.add_subtask().SerializeAsString()), c.bytes);
    }
}

TEST(SubtaskCommandsTest, UpdateSubtaskWritesTheCompletionOnlyWhenCompleted) {
    auto mutation = emptyTaskEnvelope();

    fillUpdateSubtask(mutation, domain::SubtaskId{"s"}, domain::SubtaskText{"t"}, true,
                      v1::READING_LANGUAGE_HINT_JA);
    EXPECT_EQ(toHex(mutation.update_subtask().SerializeAsString()),
              "12 01 74 18 01 20 02 2A 03 0A 01 73");
    // Filling the same envelope again with false must remove the 18 01 (field 3, true) of the
    // first fill.
    fillUpdateSubtask(mutation, domain::SubtaskId{"s"}, domain::SubtaskText{"t"}, false,
                      v1::READING_LANGUAGE_HINT_JA);
    EXPECT_EQ(toHex(mutation.update_subtask().SerializeAsString()),
              "12 01 74 20 02 2A 03 0A 01 73");
}

TEST(SubtaskCommandsTest, MoveAndDeleteHaveTheContractBytes) {
    auto moved = emptyTaskEnvelope();
    fillMoveSubtask(moved, domain::SubtaskId{"s"}, domain::SubtaskId{"p"}, std::nullopt);
    auto deleted = emptyTaskEnvelope();
    fillDeleteSubtask(deleted, domain::SubtaskId{"s"});

    EXPECT_EQ(toHex(moved.move_subtask().SerializeAsString()), "22 03 0A 01 73 2A 03 0A 01 70");
    // The whole envelope is compared here, which also pins the member's number: B2 01 is the tag
    // of field 22, and its five bytes hold the id in field 2.
    EXPECT_EQ(toHex(deleted.SerializeAsString()), "12 00 1A 00 B2 01 05 12 03 0A 01 73");
}

}  // namespace
}  // namespace quorla::rpc_contract
