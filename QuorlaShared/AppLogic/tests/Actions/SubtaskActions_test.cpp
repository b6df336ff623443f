/*
 * Covers ordering, adding, updating, moving and removing subtasks within a task, using a fake
 * repository, counting generators and a counted reading-language hint. Accepted actions return the
 * changed task and queue a command for it, while refusals must commit nothing. Because each
 * generator and the hint count their uses, the tests fix the sequence of steps: adding and moving
 * draw the operation identifier early, whereas updating and removing first look for the subtask.
 */
#include "AppLogic/Actions/SubtaskActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/Actions/SubtaskActionLogic.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Actions/FakeMutationRepository.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using domain::Subtask;
using domain::Task;
using runtime::runToCompletion;

// The text follows the identifier and the reading is empty, so tests about readings must set one
// themselves.
Subtask subtask(const std::string& id, const std::string& orderKey) {
    return Subtask{.completed = false,
                   .id = domain::SubtaskId{id},
                   .orderKey = domain::OrderKey{orderKey},
                   .text = domain::SubtaskText{"step " + id},
                   .textReadingJa = std::nullopt};
}

// Reduces subtasks to their identifiers in the given order, so an ordering check fails with a
// short, readable difference.
std::vector<std::string> idsOf(const std::vector<Subtask>& subtasks) {
    std::vector<std::string> ids;
    for (const Subtask& item : subtasks) {
        ids.push_back(item.id.value);
    }
    return ids;
}

TEST(SubtaskActionLogicTest, OrdersByKeyThenIdentifierInUtf16Units) {
    EXPECT_TRUE(SubtaskActionLogic::precedes(subtask("b", "P"), subtask("a", "V")));
    // The reverse of the previous check; a comparison that answered true both ways would break
    // sorting.
    EXPECT_FALSE(SubtaskActionLogic::precedes(subtask("a", "V"), subtask("b", "P")));
    EXPECT_TRUE(SubtaskActionLogic::precedes(subtask("a", "P"), subtask("b", "P")));
    EXPECT_TRUE(SubtaskActionLogic::precedes(subtask("z", "P"), subtask("a", "Pa")));
    EXPECT_FALSE(SubtaskActionLogic::precedes(subtask("a", "P"), subtask("a", "P")));
    // U+FF5E is one UTF-16 unit above the surrogates of U+1F600, unlike in UTF-8 byte order.
    EXPECT_TRUE(SubtaskActionLogic::precedes(subtask("a", "\U0001F600"), subtask("b", "\uFF5E")));

    EXPECT_EQ(SubtaskActionLogic::displayOrdered({}), std::vector<Subtask>{});
    // Subtasks equal in key and identifier are both kept: ordering must not remove duplicates.
    const std::vector<Subtask> twins{subtask("x", "P"), subtask("x", "P")};
    EXPECT_EQ(SubtaskActionLogic::displayOrdered(twins), twins);
    // V sorts last, and the two items sharing P are settled by identifier, so c, b, a becomes a,
    // b, c.
    EXPECT_EQ(idsOf(SubtaskActionLogic::displayOrdered(
                  {subtask("c", "V"), subtask("b", "P"), subtask("a", "P")})),
              (std::vector<std::string>{"a", "b", "c"}));
}

// The actions member comes last because its initializer copies the pointers declared before it.
// Its hint function captures the fixture and reads the counter through it, so resetting the
// counter in a test takes effect at once, while replacing a generator needs an assignment to the
// action too.
class SubtaskActionsTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeMutationRepository> repository =
        std::make_shared<testing::FakeMutationRepository>();
    std::shared_ptr<testing::CountingUUIDGenerator> generator =
        std::make_shared<testing::CountingUUIDGenerator>("op");
    std::shared_ptr<testing::CountingUUIDGenerator> itemGenerator =
        std::make_shared<testing::CountingUUIDGenerator>("item");
    int hintReads = 0;
    SubtaskActions actions{.repository = repository,
                           .generator = generator,
                           .itemGenerator = itemGenerator,
                           .readingLanguageHint = [this] {
                               ++hintReads;
                               return sync::ReadingLanguageHint::none;
                           }};

    static Task taskWith(std::vector<Subtask> subtasks) {
        Task task = domain::testing::minimalTask();
        task.subtasks = std::move(subtasks);
        return task;
    }
    // Looks at the first task mutation only, so it suits tests with a single commit. It throws if
    // nothing was committed or if the command is of another type.
    template <class Command>
    [[nodiscard]] const Command& committedCommand() const {
        return std::get<Command>(
            repository->taskMutations.at(0).outboxEntry.mutation.command.value);
    }
};

TEST_F(SubtaskActionsTest, AddWithoutPlacementGoesAfterTheLastInDisplayOrder) {
    Subtask read = subtask("s-2", "V");
    read.textReadingJa = domain::CanonicalText{"よみ"};
    // s-2 is stored first but sorts last, since V comes after P. The new subtask must therefore
    // follow s-2 and not s-1, the last element of the vector.
    const Task task = taskWith({read, subtask("s-1", "P")});

    const auto added = runToCompletion(actions.add(task, "new step", std::nullopt));

    ASSERT_TRUE(added.has_value());
    const auto& command = committedCommand<sync::AddSubtaskCommand>();
    EXPECT_EQ(command.subtaskId.value, "item1");
    EXPECT_EQ(command.previousSubtaskId, domain::SubtaskId{"s-2"});
    EXPECT_EQ(command.nextSubtaskId, std::nullopt);
    EXPECT_TRUE(command.provisionalOrderKey.value.ends_with("~op1"));
    EXPECT_EQ(repository->taskMutations[0].outboxEntry.mutation.localOperationId.value, "op1");
    // The new subtask is appended to the vector whatever its place on display; its order key alone
    // decides where it appears.
    const Subtask& stored = added->subtasks.back();
    EXPECT_FALSE(stored.completed);
    EXPECT_EQ(stored.textReadingJa, std::nullopt);
    EXPECT_EQ(stored.orderKey, command.provisionalOrderKey);
    // Adding leaves the other subtasks' readings alone; only the new one starts without a reading.
    EXPECT_EQ(added->subtasks.front().textReadingJa, read.textReadingJa);
    EXPECT_EQ(hintReads, 1);
}

TEST_F(SubtaskActionsTest, AddDrawsTheOperationIdentifierBeforeTheSubtaskIdentifier) {
    // Sharing one generator between both roles turns the order of the draws into values: the
    // operation gets "op1" and the subtask "op2". With separate generators a swapped order would
    // go unnoticed.
    actions.itemGenerator = generator;

    const auto added = runToCompletion(actions.add(taskWith({}), "step", std::nullopt));

    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(repository->taskMutations.at(0).outboxEntry.mutation.localOperationId.value, "op1");
    EXPECT_EQ(added->subtasks.at(0).id.value, "op2");
}

TEST_F(SubtaskActionsTest, AddRefusalsDrawOnlyUpToTheirStep) {
    // One hundred subtasks is the most a task may hold, so one more must be refused.
    std::vector<Subtask> full;
    for (int index = 0; index < 100; ++index) {
        full.push_back(subtask("s-" + std::to_string(index), "P" + std::to_string(index)));
    }
    struct Case {
        const char* name;
        Task task;
        std::string text;
        std::optional<SubtaskPlacement> placement;
        std::string code;
        int itemDraws;
        int hintReads;
    };
    // The counts trace the sequence of an add: draw the operation identifier, build the order key
    // from the bounds, draw the subtask identifier, check the text, read the hint, check the
    // limit. Reversed bounds stop before the second draw, bad text after it, and only the 101st
    // subtask gets as far as the hint.
    const std::vector<Case> cases{
        {"bounds out of order", taskWith({}), "x",
         SubtaskPlacement{.nextItem = subtask("a", "P"), .previousItem = subtask("b", "V")},
         "INVALID_ORDER_KEY_BOUNDARIES", 0, 0},
        {"empty text", taskWith({}), "", std::nullopt, "SUBTASK_TEXT_REQUIRED", 1, 0},
        {"301 scalars", taskWith({}), std::string(301, 'x'), std::nullopt, "SUBTASK_TEXT_TOO_LONG",
         1, 0},
        {"101st subtask", taskWith(full), "x", std::nullopt, "SUBTASK_LIMIT_EXCEEDED", 1, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Generators and hint counter start anew for each row, so the expected numbers are per
        // call and not running totals.
        generator = std::make_shared<testing::CountingUUIDGenerator>("op");
        itemGenerator = std::make_shared<testing::CountingUUIDGenerator>("item");
        actions.generator = generator;
        actions.itemGenerator = itemGenerator;
        hintReads = 0;

        const auto added = runToCompletion(actions.add(row.task, row.text, row.placement));

        ASSERT_FALSE(added.has_value());
        EXPECT_EQ(added.error().code(), row.code);
        // Exactly one operation identifier is drawn in every row, even when the add stops at the
        // bounds.
        EXPECT_EQ(generator->draws(), 1);
        EXPECT_EQ(itemGenerator->draws(), row.itemDraws);
        EXPECT_EQ(hintReads, row.hintReads);
    }
    EXPECT_EQ(repository->commitCount(), 0U);
    // 300 characters are accepted where 301 were refused, so the limit includes 300.
    EXPECT_TRUE(runToCompletion(actions.add(taskWith({}), std::string(300, 'x'), std::nullopt))
                    .has_value());
}

TEST_F(SubtaskActionsTest, UpdateKeepsTheKeyDropsTheReadingAndFindsOnlyKnownSubtasks) {
    Subtask read = subtask("s-1", "P");
    read.textReadingJa = domain::CanonicalText{"よみ"};
    const Task task = taskWith({read});

    // Updates an identifier the task does not have; the later count of one draw shows that this
    // refusal happened before the generator was used.
    const auto unknown = runToCompletion(actions.update(task, domain::SubtaskId{"s-9"}, true, "x"));
    const auto updated = runToCompletion(actions.update(task, read.id, true, "done"));

    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().code(), "SUBTASK_NOT_FOUND");
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(generator->draws(), 1);
    const Subtask& stored = updated->subtasks.at(0);
    EXPECT_EQ(stored.orderKey, read.orderKey);
    // The old reading belonged to the old text, so it must not survive the new one.
    EXPECT_EQ(stored.textReadingJa, std::nullopt);
    EXPECT_TRUE(stored.completed);
    const auto& command = committedCommand<sync::UpdateSubtaskCommand>();
    EXPECT_EQ(command.text.value, "done");
    EXPECT_TRUE(command.completed);
}

TEST_F(SubtaskActionsTest, MoveDrawsFirstAndDeletionOnlyAfterItsRule) {
    const Task task = taskWith({subtask("s-1", "P"), subtask("s-2", "V")});
    // Having a next item and no previous one asks for the first place.
    const SubtaskPlacement toFront{.nextItem = task.subtasks[0], .previousItem = std::nullopt};

    const auto unknownMove = runToCompletion(actions.move(task, domain::SubtaskId{"s-9"}, toFront));
    // The lookup fails before the draw here, while the unknown move just above has already drawn
    // "op1" when it fails.
    const auto unknownDelete = runToCompletion(actions.remove(task, domain::SubtaskId{"s-9"}));
    const auto moved = runToCompletion(actions.move(task, domain::SubtaskId{"s-2"}, toFront));

    ASSERT_FALSE(unknownMove.has_value());
    EXPECT_EQ(unknownMove.error().code(), "SUBTASK_NOT_FOUND");
    ASSERT_FALSE(unknownDelete.has_value());
    EXPECT_EQ(unknownDelete.error().code(), "SUBTASK_NOT_FOUND");
    // The two draws are the refused move and the accepted one; the refused deletion took none.
    EXPECT_EQ(generator->draws(), 2);
    ASSERT_TRUE(moved.has_value());
    // Index 0 is the accepted move, because the two refused calls committed nothing.
    const auto& command = committedCommand<sync::MoveSubtaskCommand>();
    // The suffix is "op2" since the refused move used up "op1"; identifiers are not given back
    // after a refusal.
    EXPECT_TRUE(command.provisionalOrderKey.value.ends_with("~op2"));
    EXPECT_EQ(command.nextSubtaskId, domain::SubtaskId{"s-1"});
    // The subtasks are sorted before comparing because the new key, which lies before P, is what
    // puts s-2 in front.
    EXPECT_EQ(idsOf(SubtaskActionLogic::displayOrdered(moved->subtasks)),
              (std::vector<std::string>{"s-2", "s-1"}));
}

}  // namespace
}  // namespace quorla::app_logic
