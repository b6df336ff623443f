/*
 * Checks the provisional order keys given to tasks that move to another list when their own list
 * is deleted. The tasks are sorted by order key and then by id, and each position becomes a
 * numbered suffix behind the destination's last key. A failure yields an error for the whole call
 * and no partial list. The last test covers the JSON form of the input, whose destination key is
 * optional.
 */
#include "SyncContract/List/ListProvisionalTaskOrders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/List/ListLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "SyncContract/SyncErrorCodes.h"

namespace quorla::sync {
namespace {

using domain::OrderKey;
using domain::Task;
using domain::TaskId;
using ListMutationLogic::createDeleteListProvisionalTaskOrders;

// Only the id and the order key are set, since those two decide the sorting; the rest stays as
// minimalTask gives it.
Task provisionalSourceTask(const std::string& id, const std::string& orderKey) {
    Task task = domain::testing::minimalTask();
    task.id = TaskId{id};
    task.orderKey = OrderKey{orderKey};
    return task;
}

// Leaving the destination out means that there is no last key to follow. The operation id op1 is
// what reappears in the middle of each expected key.
CreateDeleteListProvisionalTaskOrdersInput provisionalInput(
    std::vector<Task> tasks, std::optional<OrderKey> destination = std::nullopt) {
    return CreateDeleteListProvisionalTaskOrdersInput{
        .destinationLastOrderKey = std::move(destination),
        .localOperationId = LocalOperationId{"op1"},
        .sourceTasks = std::move(tasks)};
}

std::vector<Task> provisionalManyTasks(int count) {
    std::vector<Task> tasks;
    for (int index = 0; index < count; ++index) {
        // The tasks share the key k, so their order falls to the id, compared as text: t10 comes
        // before t2. Tests that use these tasks therefore look at the generated keys and not at
        // which task got which.
        tasks.push_back(provisionalSourceTask("t" + std::to_string(index), "k"));
    }
    return tasks;
}

// The input has b-task first, yet a-task receives suffix 000, so numbering follows the sorted
// order. A key is the destination's last key, then O~, the operation id, a hyphen and the
// three-digit position: AZ gives AZO~op1-000, and no destination gives O~op1-000.
TEST(ListProvisionalTaskOrdersTest, OrdersByKeyThenIdAndPlacesEveryKeyAfterTheDestination) {
    const auto tasks =
        std::vector{provisionalSourceTask("b-task", "b"), provisionalSourceTask("a-task", "a")};
    const auto withoutDestination = createDeleteListProvisionalTaskOrders(provisionalInput(tasks));
    ASSERT_TRUE(withoutDestination.has_value());
    EXPECT_EQ(*withoutDestination,
              (std::vector<ProvisionalTaskOrder>{
                  {.orderKey = OrderKey{"O~op1-000"}, .taskId = TaskId{"a-task"}},
                  {.orderKey = OrderKey{"O~op1-001"}, .taskId = TaskId{"b-task"}}}));

    const auto withDestination =
        createDeleteListProvisionalTaskOrders(provisionalInput(tasks, OrderKey{"AZ"}));
    ASSERT_TRUE(withDestination.has_value());
    EXPECT_EQ(withDestination->front().orderKey, OrderKey{"AZO~op1-000"});
    // Asking for a key between AZ and the new key serves as the check of order: it has to succeed
    // for each generated key.
    for (const auto& order : *withDestination) {
        EXPECT_TRUE(domain::ListLogic::createFractionalOrderKey(OrderKey{"AZ"}, order.orderKey, "x")
                        .has_value())
            << order.orderKey.value << " does not follow the destination's last key";
    }
}

TEST(ListProvisionalTaskOrdersTest, TiesAndUnicodeOrderInUtf16Units) {
    struct Case {
        const char* name;
        std::vector<Task> tasks;
        std::vector<std::string> expectedIds;
    };
    // U+10000 is D800 DC00 in UTF-16 and so precedes U+FF01, though its UTF-8 bytes follow.
    const std::vector<Case> cases = {
        {"equal keys by id",
         {provisionalSourceTask("y", "k"), provisionalSourceTask("x", "k")},
         {"x", "y"}},
        {"key before id",
         {provisionalSourceTask("a", "m"), provisionalSourceTask("z", "b")},
         {"z", "a"}},
        {"prefix key first",
         {provisionalSourceTask("1", "ab"), provisionalSourceTask("2", "a")},
         {"2", "1"}},
        {"utf16 key order",
         {provisionalSourceTask("fullwidth", "\uFF01"),
          provisionalSourceTask("astral", "\U00010000")},
         {"astral", "fullwidth"}},
        {"utf16 id order",
         {provisionalSourceTask("\uFF01", "k"), provisionalSourceTask("\U00010000", "k")},
         {"\U00010000", "\uFF01"}},
    };
    // Only the task ids are compared, in the order returned, because the rows are about sorting
    // and the form of the keys is checked elsewhere.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto orders = createDeleteListProvisionalTaskOrders(provisionalInput(testCase.tasks));
        ASSERT_TRUE(orders.has_value());
        std::vector<std::string> ids;
        for (const auto& order : *orders) {
            ids.push_back(order.taskId.value);
        }
        EXPECT_EQ(ids, testCase.expectedIds);
    }
}

TEST(ListProvisionalTaskOrdersTest, CountsUpToTheLimitWithThreeDigitSuffixesThatSortInOrder) {
    // No tasks is a valid input and gives an empty list, not an error.
    EXPECT_EQ(createDeleteListProvisionalTaskOrders(provisionalInput({})),
              std::vector<ProvisionalTaskOrder>{});

    const auto twelve = createDeleteListProvisionalTaskOrders(
        provisionalInput(provisionalManyTasks(12), OrderKey{"M"}));
    ASSERT_TRUE(twelve.has_value());
    // Positions count from zero, so the twelfth task gets 011, behind the destination key M and
    // the letter O.
    EXPECT_EQ(twelve->back().orderKey, OrderKey{"MO~op1-011"});
    // The zero padding is what makes the text sort like the numbers: without it, a suffix of 10
    // would come before 2.
    EXPECT_TRUE(std::ranges::is_sorted(
        *twelve, {}, [](const ProvisionalTaskOrder& order) { return order.orderKey.value; }));

    const auto full = createDeleteListProvisionalTaskOrders(
        provisionalInput(provisionalManyTasks(domain::ListLogic::LIST_DELETE_TASK_MOVE_LIMIT)));
    ASSERT_TRUE(full.has_value());
    // The last suffix is the count minus one, so 399 holds only while LIST_DELETE_TASK_MOVE_LIMIT
    // is 400. Reaching the limit exactly is still allowed. Raising it beyond 1000 would outgrow
    // three digits and break the text order.
    EXPECT_EQ(full->back().orderKey, OrderKey{"O~op1-399"});
}

TEST(ListProvisionalTaskOrdersTest, FailsWholeWithTheFirstFault) {
    struct Case {
        const char* name;
        CreateDeleteListProvisionalTaskOrdersInput input;
        const char* code;
    };
    // The underscore in op_1 is not accepted in a key suffix, so the fault lies in the operation
    // id while the task itself is fine.
    auto badSuffix = provisionalInput({provisionalSourceTask("a", "a")});
    badSuffix.localOperationId = LocalOperationId{"op_1"};
    // The count is checked before any key is made, so a bad suffix does not mask it.
    auto tooManyAndBadSuffix =
        provisionalInput(provisionalManyTasks(domain::ListLogic::LIST_DELETE_TASK_MOVE_LIMIT + 1));
    tooManyAndBadSuffix.localOperationId = LocalOperationId{"op_1"};
    // The first row has two faults and must report the limit. The key A B fails because of the
    // blank in it.
    const std::vector<Case> cases = {
        {"over the limit", tooManyAndBadSuffix, kListTaskMoveLimitExceeded},
        {"bad destination key",
         provisionalInput({provisionalSourceTask("a", "a")}, OrderKey{"A B"}),
         "INVALID_ORDER_KEY_CHARACTER"},
        {"bad operation id", badSuffix, "INVALID_ORDER_KEY_SUFFIX"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto orders = createDeleteListProvisionalTaskOrders(testCase.input);
        ASSERT_FALSE(orders.has_value());
        EXPECT_EQ(orders.error().code, testCase.code);
    }
}

TEST(ListProvisionalTaskOrdersTest, InputJsonLeavesAnAbsentDestinationOutAndReadsBackEqual) {
    const auto withDestination =
        provisionalInput({provisionalSourceTask("a", "a")}, OrderKey{"AZ"});
    const auto withoutDestination = provisionalInput({});
    const nlohmann::ordered_json written = withDestination;
    EXPECT_EQ(written.at("destinationLastOrderKey"), "AZ");
    // The destination key is written first when present; without it the text starts at
    // localOperationId.
    EXPECT_EQ(written.begin().key(), "destinationLastOrderKey");
    EXPECT_EQ(written.get<CreateDeleteListProvisionalTaskOrdersInput>(), withDestination);

    const nlohmann::ordered_json writtenWithout = withoutDestination;
    EXPECT_EQ(writtenWithout.dump(), R"({"localOperationId":"op1","sourceTasks":[]})");
    auto withNull = writtenWithout;
    // An explicit null must read the same as a missing key, though writing never produces it.
    withNull["destinationLastOrderKey"] = nullptr;
    EXPECT_EQ(withNull.get<CreateDeleteListProvisionalTaskOrdersInput>(), withoutDestination);
    // Only the destination is optional: leaving out sourceTasks is an error and is not read as an
    // empty list.
    EXPECT_THROW((void)nlohmann::ordered_json::parse(R"({"localOperationId":"op1"})")
                     .get<CreateDeleteListProvisionalTaskOrdersInput>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::sync
