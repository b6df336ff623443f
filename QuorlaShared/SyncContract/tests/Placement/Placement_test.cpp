/*
 * Checks how two versions of a task's or list's place are resolved and how placement types and
 * sequenced outbox entries are written to and read from JSON. The placement revision decides which
 * place wins, with ties going to the candidate; confirmed placements also carry a mutation
 * sequence, which is resolved separately. The selection tables are written for tasks and converted
 * row by row to the list form, so both overloads have to follow the same rule.
 */
#include "SyncContract/Placement/Placement.h"

#include <gtest/gtest.h>

#include <optional>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::sync {
namespace {

using domain::ListId;
using domain::OrderKey;
using domain::TaskId;
using domain::testing::vary;
using nlohmann::ordered_json;

// The candidate wins when its revision is at least the current one. Against revision 5, a
// candidate with 4 loses, while 5 and 6 win and bring their list and order key along.
TEST(PlacementTest, SelectingKeepsTheCurrentWithoutCandidateAndLetsTheCandidateWinTies) {
    const TaskPlacement current{ListId{"l1"}, OrderKey{"a"}, 5};
    struct Case {
        const char* name;
        std::optional<TaskPlacement> candidate;
        TaskPlacement expected;
    };
    const Case cases[] = {
        {"no candidate", std::nullopt, current},
        {"older", TaskPlacement{ListId{"l2"}, OrderKey{"b"}, 4}, current},
        {"equal", TaskPlacement{ListId{"l2"}, OrderKey{"b"}, 5},
         TaskPlacement{ListId{"l2"}, OrderKey{"b"}, 5}},
        {"newer", TaskPlacement{ListId{"l2"}, OrderKey{"b"}, 6},
         TaskPlacement{ListId{"l2"}, OrderKey{"b"}, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacementLogic::selectLatestTaskPlacement(current, c.candidate), c.expected);
        // The same row without the list id, which a list placement does not have.
        const ListPlacement list{OrderKey{"a"}, 5};
        const std::optional<ListPlacement> listCandidate =
            c.candidate ? std::optional(
                              ListPlacement{c.candidate->orderKey, c.candidate->placementRevision})
                        : std::nullopt;
        EXPECT_EQ(PlacementLogic::selectLatestListPlacement(list, listCandidate),
                  (ListPlacement{c.expected.orderKey, c.expected.placementRevision}));
    }
}

// The result can mix both inputs: list, order key and revision come together from the winner,
// while the sequence is the larger of the two. With current at revision 5 and sequence 10, a
// candidate at revision 4 and sequence 12 loses its place but still raises the sequence, giving
// l1, a, 5, 12.
TEST(PlacementTest, ConfirmedSelectionTakesThePlaceOfTheWinnerAndTheLargerSequence) {
    // Revision and sequence differ, so swapping the two in the selection would show up in the
    // results.
    const ConfirmedTaskPlacement current{.listId = ListId{"l1"},
                                         .orderKey = OrderKey{"a"},
                                         .placementRevision = 5,
                                         .mutationSequence = 10};
    struct Case {
        const char* name;
        std::optional<ConfirmedTaskPlacement> candidate;
        ConfirmedTaskPlacement expected;
    };
    const auto confirmed = [](const char* list, const char* key, std::int64_t revision,
                              std::int64_t sequence) {
        return ConfirmedTaskPlacement{.listId = ListId{list},
                                      .orderKey = OrderKey{key},
                                      .placementRevision = revision,
                                      .mutationSequence = sequence};
    };
    const Case cases[] = {
        {"no candidate", std::nullopt, current},
        {"equal revision, lower sequence", confirmed("l2", "b", 5, 3), confirmed("l2", "b", 5, 10)},
        {"lower revision, higher sequence", confirmed("l2", "b", 4, 12),
         confirmed("l1", "a", 5, 12)},
        {"higher revision, lower sequence", confirmed("l2", "b", 7, 1),
         confirmed("l2", "b", 7, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacementLogic::selectLatestTaskPlacement(current, c.candidate), c.expected);
        // Drops the list id and keeps the sequence. Used for the current value, the candidate and
        // the expected result alike.
        const auto listForm = [](const ConfirmedTaskPlacement& task) {
            return ConfirmedListPlacement{task.orderKey, task.placementRevision,
                                          task.mutationSequence};
        };
        const std::optional<ConfirmedListPlacement> listCandidate =
            c.candidate ? std::optional(listForm(*c.candidate)) : std::nullopt;
        EXPECT_EQ(PlacementLogic::selectLatestListPlacement(listForm(current), listCandidate),
                  listForm(c.expected));
    }
}

TEST(PlacementTest, PlacementsDropTheirExtraFields) {
    const AcknowledgedTaskPlacement acknowledged{.taskId = TaskId{"t"},
                                                 .listId = ListId{"l"},
                                                 .orderKey = OrderKey{"k"},
                                                 .placementRevision = 3};
    // placement() leaves out the task id here and the mutation sequence in the two checks below,
    // so the results can be compared with plain placements.
    EXPECT_EQ(acknowledged.placement(), (TaskPlacement{ListId{"l"}, OrderKey{"k"}, 3}));
    EXPECT_EQ((ConfirmedTaskPlacement{ListId{"l"}, OrderKey{"k"}, 3, 9}).placement(),
              (TaskPlacement{ListId{"l"}, OrderKey{"k"}, 3}));
    EXPECT_EQ((ConfirmedListPlacement{OrderKey{"k"}, 3, 9}).placement(),
              (ListPlacement{OrderKey{"k"}, 3}));
}

TEST(PlacementTest, WritesKeysInOrderAndEveryFieldCounts) {
    // Dumped text is compared because it also shows the key order, which follows the order of the
    // fields in the initializer.
    EXPECT_EQ(
        ordered_json(AcknowledgedTaskPlacement{TaskId{"t"}, ListId{"l"}, OrderKey{"k"}, 3}).dump(),
        R"({"taskId":"t","listId":"l","orderKey":"k","placementRevision":3})");
    EXPECT_EQ(ordered_json(ConfirmedTaskPlacement{ListId{"l"}, OrderKey{"k"}, 3, 9}).dump(),
              R"({"listId":"l","orderKey":"k","placementRevision":3,"mutationSequence":9})");
    EXPECT_EQ(ordered_json(ConfirmedListPlacement{OrderKey{"k"}, 3, 9}).dump(),
              R"({"orderKey":"k","placementRevision":3,"mutationSequence":9})");

    using domain::testing::expectEveryFieldCounts;
    // Each variation gives a JSON key, the member behind it and a value that differs from the
    // base, such as 4 for 3. A field added to one of these types needs its own variation here, or
    // it goes untested.
    expectEveryFieldCounts<ordered_json>(
        TaskPlacement{ListId{"l"}, OrderKey{"k"}, 3},
        {vary("listId", &TaskPlacement::listId, ListId{"m"}),
         vary("orderKey", &TaskPlacement::orderKey, OrderKey{"j"}),
         vary("placementRevision", &TaskPlacement::placementRevision, 4)});
    expectEveryFieldCounts<ordered_json>(
        AcknowledgedTaskPlacement{TaskId{"t"}, ListId{"l"}, OrderKey{"k"}, 3},
        {vary("taskId", &AcknowledgedTaskPlacement::taskId, TaskId{"u"}),
         vary("listId", &AcknowledgedTaskPlacement::listId, ListId{"m"}),
         vary("orderKey", &AcknowledgedTaskPlacement::orderKey, OrderKey{"j"}),
         vary("placementRevision", &AcknowledgedTaskPlacement::placementRevision, 4)});
    expectEveryFieldCounts<ordered_json>(
        ListPlacement{OrderKey{"k"}, 3},
        {vary("orderKey", &ListPlacement::orderKey, OrderKey{"j"}),
         vary("placementRevision", &ListPlacement::placementRevision, 4)});
    expectEveryFieldCounts<ordered_json>(
        ConfirmedTaskPlacement{ListId{"l"}, OrderKey{"k"}, 3, 9},
        {vary("listId", &ConfirmedTaskPlacement::listId, ListId{"m"}),
         vary("orderKey", &ConfirmedTaskPlacement::orderKey, OrderKey{"j"}),
         vary("placementRevision", &ConfirmedTaskPlacement::placementRevision, 4),
         vary("mutationSequence", &ConfirmedTaskPlacement::mutationSequence, 10)});
    expectEveryFieldCounts<ordered_json>(
        ConfirmedListPlacement{OrderKey{"k"}, 3, 9},
        {vary("orderKey", &ConfirmedListPlacement::orderKey, OrderKey{"j"}),
         vary("placementRevision", &ConfirmedListPlacement::placementRevision, 4),
         vary("mutationSequence", &ConfirmedListPlacement::mutationSequence, 10)});

    // In flight on purpose, so that the variation of the entry below can differ by state.
    const PendingOutboxEntry<ListMutation> entry(
        ListMutation{.command = {RenameListCommand{domain::ListName{"A"}}},
                     .listId = ListId{"l"},
                     .localOperationId = LocalOperationId{"op"},
                     .workspaceId = domain::WorkspaceId{"w"}},
        OutboxStatus::inFlight);
    const SequencedListOutboxEntry sequenced{7, entry};
    // The entry is nested whole, in the same JSON it has on its own, and the sequence stands
    // beside it, not inside it.
    EXPECT_EQ(ordered_json(sequenced).dump(),
              R"({"sequence":7,"entry":)" + ordered_json(entry).dump() + "}");
    // The varied entry keeps the mutation and changes its state from in flight to queued, so the
    // state by itself must make two entries differ.
    expectEveryFieldCounts<ordered_json>(
        sequenced, {vary("sequence", &SequencedListOutboxEntry::sequence, 8),
                    vary("entry", &SequencedListOutboxEntry::entry,
                         PendingOutboxEntry<ListMutation>(entry.mutation, OutboxStatus::queued))});
}

TEST(PlacementTest, ReadingChecksTypesOnlyAndNeedsEveryKey) {
    // Reading does not judge values: an empty order key and a negative revision are accepted, and
    // an unknown key is ignored.
    EXPECT_EQ(ordered_json::parse(R"({"orderKey":"","placementRevision":-4,"extra":1})")
                  .get<ListPlacement>(),
              (ListPlacement{OrderKey{""}, -4}));
    // One missing key, then three wrong types. The 3.5 row matters because nlohmann's own
    // conversion to an integer would cut it to 3 without an error.
    const char* broken[] = {
        R"({"orderKey":"k"})",
        R"({"orderKey":"k","placementRevision":"3"})",
        R"({"orderKey":"k","placementRevision":3.5})",
        R"({"orderKey":3,"placementRevision":3})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // The base exception class is expected because a missing key and a wrong type raise
        // different ones.
        EXPECT_THROW((void)ordered_json::parse(text).get<ListPlacement>(), ordered_json::exception);
    }
    // A complete plain placement is not enough for a confirmed one: the absent mutationSequence is
    // an error, not read as 0.
    EXPECT_THROW((void)ordered_json::parse(R"({"listId":"l","orderKey":"k","placementRevision":3})")
                     .get<ConfirmedTaskPlacement>(),
                 ordered_json::out_of_range);
}

// The mutation holds either a task or a list alternative, and sequence() reads the number from
// whichever is present. The two numbers differ so that a mix-up would be noticed.
TEST(PlacementTest, APendingPlacementMutationGivesTheSequenceOfEitherSide) {
    const PendingTaskPlacementMutation task{PendingTaskPlacementMutation::Task{
        4, PendingOutboxEntry<TaskMutation>(testing::taskMutation("op", "t", {DeleteTaskCommand{}}),
                                            OutboxStatus::queued)}};
    // The second member is left at its empty initializer, as this test looks at the sequence
    // alone.
    const PendingTaskPlacementMutation list{PendingTaskPlacementMutation::List{9, {}}};
    EXPECT_EQ(task.sequence(), 4);
    EXPECT_EQ(list.sequence(), 9);
}

}  // namespace
}  // namespace quorla::sync
