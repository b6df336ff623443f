/*
 * Checks how the server's result for a mutation settles the in-flight outbox entry that sent it.
 * The operation id is compared first, and a result for another operation is an error. A matching
 * rejection then settles the entry as permanently rejected, whatever its reason, while a matching
 * applied result is acknowledged only if its effect suits the entry's command.
 */
#include "SyncContract/Task/MutationResultLogic.h"

#include <gtest/gtest.h>

#include <string>

#include "Domain/Core/Json.h"
#include "SyncContract/SyncErrorCodes.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::sync {
namespace {

using InFlightTaskEntry = OutboxEntry<TaskMutation, InFlightOutboxState>;

// The operation id is fixed at "op-1", the default of appliedWith, so a test gets a mismatch only
// by passing another id.
InFlightTaskEntry settlementEntry(TaskMutationCommand command) {
    return InFlightTaskEntry{testing::taskMutation("op-1", "task-1", std::move(command))};
}

TaskMutationCommand settlementMove() {
    return {MoveTaskCommand{.listId = domain::ListId{"list-2"},
                            .provisionalOrderKey = domain::OrderKey{"m"}}};
}

TaskMutationResult appliedWith(MutationAppliedEffect effect, const char* op = "op-1") {
    return {TaskMutationApplied{LocalOperationId{op}, std::move(effect)}};
}

TEST(MutationResultLogicTest, EveryRejectionOfTheEntrysOperationIsPermanent) {
    const InFlightTaskEntry entry = settlementEntry(settlementMove());
    for (const auto reason : domain::allCases<MutationRejectionReason>()) {
        SCOPED_TRACE(std::string(domain::toRawValue(reason)));
        const auto settled = MutationResultLogic::settleOutboxEntry(
            entry, {TaskMutationRejected{LocalOperationId{"op-1"}, reason}});
        // The reason is carried into the resolution unchanged, so a case added to the enum is
        // covered here without an edit.
        EXPECT_EQ(settled,
                  (OutboxResolution{OutboxPermanentlyRejected{LocalOperationId{"op-1"}, reason}}));
    }
}

// The rejection and the unknown effect would both settle this move under the right id, so the
// error can come only from the id. "OP-1" shows that ids differing in letter case do not match.
TEST(MutationResultLogicTest, AResultForAnotherOperationFailsWhateverItSays) {
    const InFlightTaskEntry entry = settlementEntry(settlementMove());
    const TaskMutationResult results[] = {
        {TaskMutationRejected{LocalOperationId{"op-2"}, MutationRejectionReason::unknown}},
        appliedWith({UnknownEffect{}}, "op-2"),
        appliedWith({NoneEffect{}}, "OP-1"),
    };
    for (const TaskMutationResult& result : results) {
        SCOPED_TRACE(nlohmann::ordered_json(result).dump());
        EXPECT_EQ(MutationResultLogic::settleOutboxEntry(entry, result),
                  std::unexpected(domain::DomainError{kMutationResultOperationMismatch}));
    }
}

TEST(MutationResultLogicTest, AnAppliedResultIsAcknowledgedOnlyWhenItsEffectFits) {
    const TaskMutationCommand content{
        UpdateTaskContentCommand{.note = std::nullopt, .title = domain::TaskTitle{"t"}}};
    const TaskMutationCommand deletion{DeleteTaskCommand{}};
    // The effect names "list-9" while the move asked for "list-2", and it is still acknowledged:
    // the server's list need not be the requested one.
    const MutationAppliedEffect moved{
        TaskMovedEffect{domain::ListId{"list-9"}, domain::OrderKey{"k"}, 3}};
    struct Case {
        const char* name;
        TaskMutationCommand command;
        MutationAppliedEffect effect;
        bool acknowledged;
    };
    // A move's effect needs a non-empty key and a revision above 0, so revision 3 passes and 0
    // fails. An unknown effect passes for both the move and the deletion, but a known effect of
    // the wrong kind does not.
    const Case cases[] = {
        {"none for a content update", content, {NoneEffect{}}, true},
        {"none for a move", settlementMove(), {NoneEffect{}}, false},
        {"a move for a move", settlementMove(), moved, true},
        {"a move at revision 0",
         settlementMove(),
         {TaskMovedEffect{domain::ListId{"l"}, domain::OrderKey{"k"}, 0}},
         false},
        {"a move without key",
         settlementMove(),
         {TaskMovedEffect{domain::ListId{"l"}, domain::OrderKey{""}, 1}},
         false},
        {"a move for a content update", content, moved, false},
        {"unknown for a move", settlementMove(), {UnknownEffect{}}, true},
        {"unknown for a deletion", deletion, {UnknownEffect{}}, true},
        {"tasks deleted for a deletion", deletion, {TasksDeletedEffect{}}, false},
        {"tasks moved for a deletion", deletion, {TasksMovedEffect{}}, false},
        {"a list move for a move",
         settlementMove(),
         {ListMovedEffect{domain::OrderKey{"k"}, 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto settled = MutationResultLogic::settleOutboxEntry(settlementEntry(c.command),
                                                                    appliedWith(c.effect));
        if (c.acknowledged) {
            // The effect is handed on whole, so the acknowledgement keeps the list, key and
            // revision the server reported.
            EXPECT_EQ(settled,
                      (OutboxResolution{OutboxAcknowledged{LocalOperationId{"op-1"}, c.effect}}));
        } else {
            EXPECT_EQ(settled, std::unexpected(domain::DomainError{kMutationResultEffectMismatch}));
        }
    }
}

}  // namespace
}  // namespace quorla::sync
