/*
 * Checks the order of completed tasks and the cursor that pages through it. Tasks without a
 * completion instant come first, then the newest, with ids breaking ties. One function sorts and
 * another decides what follows a cursor; the tests use both together, since a page would skip or
 * repeat tasks if they disagreed.
 */
#include "LocalDBModel/SyncStore/Reads/PreviousCompletedTaskCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"

namespace quorla::local_db {
namespace {

using Cursor = PreviousCompletedTaskCursor;

constexpr domain::Instant kAtTen{.seconds = 36000, .nanoseconds = 0};
constexpr domain::Instant kAtNine{.seconds = 32400, .nanoseconds = 0};

// a and b without instant, c and d at 10:00, e at 09:00.
const std::vector<Cursor> kPositions{
    {std::nullopt, "a"}, {std::nullopt, "b"}, {kAtTen, "c"}, {kAtTen, "d"}, {kAtNine, "e"}};

// Without a cursor every id is returned, as for a first page. No page size is applied, so the
// result is everything that remains.
std::string idsAfter(const std::optional<Cursor>& cursor) {
    std::vector<Cursor> positions = kPositions;
    // Reversing first puts the input in the opposite of the expected order, so the sort has to do
    // all the work, including c before d at their equal instant.
    std::ranges::reverse(positions);
    std::ranges::sort(positions, previousCompletedTaskPrecedes);
    std::string ids;
    for (const Cursor& position : positions) {
        if (!cursor || followsPreviousCompletedTaskCursor(*cursor, position)) {
            ids += position.taskID;
        }
    }
    return ids;
}

TEST(PreviousCompletedTaskCursorTest, OrdersUnknownCompletionFirstThenNewestAndPagesAfterACursor) {
    struct Case {
        const char* name;
        std::optional<Cursor> cursor;
        std::string ids;
    };
    // With the cursor at c, d shares its instant and follows by its greater id, and e follows
    // because it is older, giving "de". An empty id sorts before "a", so the last cursor lets
    // every task follow.
    const std::vector<Case> cases{
        {"no cursor", std::nullopt, "abcde"},
        {"at a task without instant", kPositions[1], "cde"},
        {"at a task with an instant shared by the next", kPositions[2], "de"},
        {"at the last task", kPositions[4], ""},
        {"before every task without instant", Cursor{std::nullopt, ""}, "abcde"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(idsAfter(each.cursor), each.ids);
    }
}

TEST(PreviousCompletedTaskCursorTest, ComparesNanosecondsAndIdsByUtf8Bytes) {
    const Cursor earlier{domain::Instant{.seconds = 5, .nanoseconds = 1}, "z"};
    const Cursor later{domain::Instant{.seconds = 5, .nanoseconds = 2}, "z"};
    // U+FF61 precedes U+10000 in UTF-8 bytes, though not in UTF-16 code units.
    const Cursor halfwidth{std::nullopt, "\uFF61"};
    // The first bytes decide: EF for U+FF61 against F0 for U+10000. In UTF-16 the second would
    // begin with D800 and come first.
    const Cursor supplementary{std::nullopt, "\U00010000"};

    EXPECT_TRUE(previousCompletedTaskPrecedes(later, earlier));
    EXPECT_FALSE(previousCompletedTaskPrecedes(earlier, later));
    EXPECT_TRUE(previousCompletedTaskPrecedes(halfwidth, supplementary));
    EXPECT_FALSE(previousCompletedTaskPrecedes(supplementary, halfwidth));
    // Following is strict. A cursor does not follow itself, so the task that ended one page is not
    // repeated on the next.
    EXPECT_FALSE(followsPreviousCompletedTaskCursor(later, later));
}

TEST(PreviousCompletedTaskCursorTest, IsMadeOnlyAtCompletedTasks) {
    domain::Task completed = domain::testing::fullTask();
    domain::Task unknownInstant = completed;
    unknownInstant.completedAt.reset();
    // The open task keeps the completion instant it was copied with, so its missing cursor can
    // come only from its status.
    domain::Task open = completed;
    open.status = domain::TaskStatus::open;

    EXPECT_EQ(Cursor::fromTask(completed), (Cursor{completed.completedAt, "t-1"}));
    EXPECT_EQ(Cursor::fromTask(unknownInstant), (Cursor{std::nullopt, "t-1"}));
    EXPECT_EQ(Cursor::fromTask(open), std::nullopt);
    EXPECT_NE(Cursor::fromTask(completed), Cursor::fromTask(unknownInstant));
    EXPECT_EQ(Cursor::pageSize, 50);
}

}  // namespace
}  // namespace quorla::local_db
