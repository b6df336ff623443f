/*
 * Covers the two maintenance calls that send task ids in slices, purge and recurrence repair, and
 * the reading of the purge answer. Building a request sorts the ids, removes repeats and cuts them
 * into groups of at most 100. Reading the answer needs the request that was sent, because the
 * answer counts only if it accounts for exactly those ids.
 */
#include "RPCContract/Mutations/MaintenanceRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WireBytes.h"
#include "taskapp/v1/maintenance.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::toHex;
namespace v1 = taskapp::v1;

// Keeps order, repeats and empty strings as given, so the sorting and refusing seen in the tests
// come from the code under test.
std::vector<domain::TaskId> taskIdsOf(const std::vector<std::string>& values) {
    std::vector<domain::TaskId> taskIds;
    for (const auto& value : values) {
        taskIds.push_back({value});
    }
    return taskIds;
}

template <class Request>
std::vector<std::string> idsOf(const Request& request) {
    return {request.task_ids().begin(), request.task_ids().end()};
}

TEST(MaintenanceRequestsTest, IdsGoInAscendingByteOrderOnceEach) {
    // U+FF5E (EF BD 9E) sorts before U+1F600 (F0 9F 98 80) by bytes, after it by UTF-16 units.
    const auto requests = purgeRequests(domain::WorkspaceId{"w"},
                                        taskIdsOf({"b", "\U0001F600", "a", "\uFF5E", "B", "a"}));

    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].workspace_id(), "w");
    // Six ids go in and five come out, as the second "a" is dropped. "B" is byte 42 and "a" is 61,
    // so capitals come first.
    EXPECT_EQ(idsOf(requests[0]),
              (std::vector<std::string>{"B", "a", "b", "\uFF5E", "\U0001F600"}));
    // Task ids travel as plain strings in field 2, one entry each, without the wrapper message
    // used in mutation envelopes.
    EXPECT_EQ(
        toHex(
            purgeRequests(domain::WorkspaceId{"w"}, taskIdsOf({"b", "a"}))[0].SerializeAsString()),
        "0A 01 77 12 01 61 12 01 62");
}

TEST(MaintenanceRequestsTest, SlicesHoldAtMostOneHundredIdsAndNoneIsEmpty) {
    std::vector<std::string> values;
    for (int index = 0; index < 250; ++index) {
        // Starting at 1000 gives each id four digits, so byte order equals numeric order and
        // `values` is already sorted for the comparison at the end.
        values.push_back(std::to_string(1000 + index));
    }

    const auto purges = purgeRequests(domain::WorkspaceId{"w"}, taskIdsOf(values));
    const auto repairs = recurrenceRepairRequests(domain::WorkspaceId{"w"}, taskIdsOf(values));

    ASSERT_EQ(purges.size(), 3U);
    ASSERT_EQ(repairs.size(), 3U);
    std::vector<std::string> sent;
    for (std::size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        // 250 ids split into 100, 100 and 50.
        EXPECT_EQ(purges[index].task_ids_size(), index < 2 ? 100 : 50);
        EXPECT_EQ(idsOf(repairs[index]), idsOf(purges[index]));
        const auto ids = idsOf(purges[index]);
        sent.insert(sent.end(), ids.begin(), ids.end());
    }
    // Joining the slices gives back the whole list, so none was lost, repeated or moved at a
    // boundary.
    EXPECT_EQ(sent, values);
    EXPECT_TRUE(purgeRequests(domain::WorkspaceId{"w"}, {}).empty());
    EXPECT_TRUE(recurrenceRepairRequests(domain::WorkspaceId{"w"}, {}).empty());
}

TEST(MaintenanceRequestsTest, PurgeAnswerIsAppliedOnlyWhenItAccountsForEachRequestedIdOnce) {
    // Copies the request out of the temporary vector; a reference to the element would dangle
    // after this statement.
    const auto request = purgeRequests(domain::WorkspaceId{"w"}, taskIdsOf({"a", "b"}))[0];
    // An answer applies when removed and skipped together name "a" and "b" once each, in any
    // order. A missing, repeated or foreign id makes the whole answer not applied.
    const struct {
        const char* name;
        std::vector<std::string> removed;
        std::vector<std::string> skipped;
        bool applied;
    } cases[] = {
        {"removed a, skipped b", {"a"}, {"b"}, true},
        {"removed b and a", {"b", "a"}, {}, true},
        {"skipped both", {}, {"a", "b"}, true},
        {"b missing", {"a"}, {}, false},
        {"b removed and skipped", {"a", "b"}, {"b"}, false},
        {"a removed twice", {"a", "a"}, {"b"}, false},
        {"an id not requested", {"a", "b", "c"}, {}, false},
        {"nothing", {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v1::PurgeExpiredCompletedTasksResponse response;
        for (const auto& id : c.removed) {
            response.add_removed_task_ids(id);
        }
        for (const auto& id : c.skipped) {
            response.add_skipped_task_ids(id);
        }

        const auto result = readPurgeResponse(request, response);

        ASSERT_TRUE(result.has_value());
        // There are two layers: the outer value tells whether the answer could be read, the inner
        // one whether it may be applied. A bad account of the ids is an empty inner value, not an
        // error.
        ASSERT_EQ(result->has_value(), c.applied);
        if (c.applied) {
            // Ids come back in the order of the answer, so the second case gives "b" before "a".
            EXPECT_EQ(**result, (PurgeResult{.removedTaskIds = taskIdsOf(c.removed),
                                             .skippedTaskIds = taskIdsOf(c.skipped)}));
        }
    }
}

TEST(MaintenanceRequestsTest, AnIdTheDomainRefusesFailsThePurgeCall) {
    const auto request = purgeRequests(domain::WorkspaceId{"w"}, taskIdsOf({"a"}))[0];
    v1::PurgeExpiredCompletedTasksResponse response;
    response.add_removed_task_ids("a");
    // The only requested id is accounted for, yet the empty one makes the reading itself fail with
    // the domain's own code, unlike an id that was merely not requested.
    response.add_skipped_task_ids("");

    const auto result = readPurgeResponse(request, response);

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, "EMPTY_ENTITY_ID");
}

}  // namespace
}  // namespace quorla::rpc_contract
