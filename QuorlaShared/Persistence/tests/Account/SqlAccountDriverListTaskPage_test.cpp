/*
 * Checks the paged read of a list's tasks, which serves two orders in one call: tasks by place and
 * open tasks with the pinned ones first. A table of small lists is stored, and each list is walked
 * to its end with several page sizes, feeding the last key of each order back into the next
 * request. The joined pages must equal the expected order whatever the page size. A separate case
 * shows how a row that cannot be decoded still moves its order forward.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

using local_db::ListTaskKey;
using local_db::ListTaskPageRequest;
using local_db::SQLiteValue;
using Ids = std::vector<std::string>;

// A stored task of list "l-1" in workspace "w-1": only what the two orders read.
struct StoredListTask {
    std::string id;
    std::string orderKey;
    bool completed = false;
    // Without a pin both pin columns are stored as NULL, never just one of them.
    std::optional<domain::Instant> pinnedAt;
    // Adds a row to task_assignees for the user "me", the one assignee that the walks filter by.
    bool assigned = false;
};

// With the defaults a task is open, unpinned and unassigned, so a case spells out only what
// matters to it.
StoredListTask listTask(std::string id, std::string orderKey, bool completed = false,
                        std::optional<domain::Instant> pinnedAt = std::nullopt,
                        bool assigned = false) {
    return {.id = std::move(id),
            .orderKey = std::move(orderKey),
            .completed = completed,
            .pinnedAt = pinnedAt,
            .assigned = assigned};
}

class SqlAccountDriverListTaskPageTest : public ::testing::Test {
protected:
    // The workspace is fixed to "w-1"; only the list can be chosen. Title and creator are the same
    // for each task, so the order can come only from key, pin and id.
    void store(const std::vector<StoredListTask>& tasks, const std::string& listId = "l-1") {
        pool->write([&](SqlConnection& writer) {
            for (const StoredListTask& task : tasks) {
                // Six values are bound, in the order of the question marks: id, pin seconds, pin
                // nanoseconds, list, status and order key.
                writer.execute(
                    "INSERT INTO tasks (id, attachments_json, pinned_at_seconds, "
                    "pinned_at_nanoseconds, workspace_id, list_id, created_by_user_id, title, "
                    "title_normalized, status, order_key, schedule_generation, "
                    "projection_version) VALUES (?, '[]', ?, ?, 'w-1', ?, 'u-1', 'Task', 'task', "
                    "?, ?, 0, 1)",
                    {boundText(task.id),
                     task.pinnedAt ? boundInteger(task.pinnedAt->seconds) : SQLiteValue::null(),
                     task.pinnedAt ? boundInteger(task.pinnedAt->nanoseconds) : SQLiteValue::null(),
                     boundText(listId),
                     boundText(std::string(task.completed ? "COMPLETED" : "OPEN")),
                     boundText(task.orderKey)});
                if (task.assigned) {
                    writer.execute(
                        "INSERT INTO task_assignees (projection_version, task_id, user_id, "
                        "workspace_id) VALUES (1, ?, 'me', 'w-1')",
                        {boundText(task.id)});
                }
            }
        });
    }

    // Both orders read in pages of `limit`, each going on after the last row of the one before,
    // until a read ends its order.
    std::pair<Ids, Ids> walk(std::int64_t limit, const std::optional<domain::UserId>& assignee) {
        // The first vector collects the tasks by place, the second the open tasks.
        std::pair<Ids, Ids> ids;
        ListTaskPageRequest request{.placesAfter = std::nullopt,
                                    .openAfter = std::nullopt,
                                    .readsPlaces = true,
                                    .assignee = assignee,
                                    .limit = limit};
        bool placesEnded = false;
        bool openEnded = false;
        // The bound of 100 reads ends the loop even if a key fails to advance; the check after the
        // loop then reports it. The longest case has 6 tasks and needs 7 reads at a limit of 1.
        for (int reads = 0; reads < 100 && !(placesEnded && openEnded); ++reads) {
            const local_db::ListTaskPageRows rows =
                driver.readListTaskPage({"w-1"}, "l-1", request);
            EXPECT_LE(rows.places.yielded, limit);
            EXPECT_LE(rows.open.yielded, limit);
            // One request serves both orders, so the shorter one is still read after it has ended.
            // Its later rows are ignored, or they would be collected twice.
            if (!placesEnded) {
                for (const auto& row : rows.places.rows) {
                    ids.first.push_back(row.id.value);
                }
                // Only a read that yields fewer rows than the limit ends an order. With 4 tasks
                // and a limit of 2 the reads yield 2, 2 and 0. The count is yielded and not
                // rows.size(), since a row left out as unreadable still counts.
                placesEnded = rows.places.yielded < limit;
                request.placesAfter = rows.places.last;
            }
            if (!openEnded) {
                for (const auto& row : rows.open.rows) {
                    ids.second.push_back(row.id.value);
                }
                openEnded = rows.open.yielded < limit;
                request.openAfter = rows.open.last;
            }
        }
        EXPECT_TRUE(placesEnded && openEnded);
        return ids;
    }

    // The order of these members matters: the pool needs the folder's file and the driver needs
    // the pool, and they are destroyed in reverse.
    testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<SqlConnectionPool> pool = testing::openMigratedPool(folder.file());
    SqlAccountDriver driver{pool, [] {}};
};

domain::Instant pin(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return {.seconds = seconds, .nanoseconds = nanoseconds};
}

TEST_F(SqlAccountDriverListTaskPageTest, PagesWalkBothOrdersAsTheAppSortsThem) {
    // Both expected orders stand side by side because they differ once a task is pinned or
    // completed.
    struct Case {
        const char* label;
        std::vector<StoredListTask> tasks;
        bool onlyAssigned;
        Ids places;
        Ids open;
    };
    // In the pin case the places ignore pins and follow the keys a, b, c, d, e, z. The open order
    // starts with the two pins at 9 seconds, where key "d" comes before "z", then 5 seconds and 2
    // nanoseconds, then 5 seconds, and last the unpinned tasks by key.
    const std::vector<Case> cases{
        {"ties of order keys go by id",
         {listTask("b", "k"), listTask("a", "k"), listTask("c", "j"), listTask("a2", "k")},
         false,
         {"c", "a", "a2", "b"},
         {"c", "a", "a2", "b"}},
        // UTF-8 bytes put U+E000 before U+1F600; UTF-16 units (0xE000 against 0xD83D) the other
        // way round.
        {"order keys whose UTF-8 and UTF-16 orders differ",
         {listTask("private", "\uE000"), listTask("emoji", "\U0001F600"),
          listTask("replacement", "\uFFFD"), listTask("accent", "\u00E9"), listTask("ascii", "z")},
         false,
         {"ascii", "accent", "emoji", "private", "replacement"},
         {"ascii", "accent", "emoji", "private", "replacement"}},
        {"ids whose UTF-8 and UTF-16 orders differ break a tie",
         {listTask("\uE000", "k"), listTask("\U0001F600", "k"), listTask("\uFFFF", "k"),
          listTask("x", "k")},
         false,
         {"x", "\U0001F600", "\uE000", "\uFFFF"},
         {"x", "\U0001F600", "\uE000", "\uFFFF"}},
        {"newest pins first, apart in nanoseconds, equal pins by place",
         {listTask("plain", "a"), listTask("old", "b", false, pin(5)),
          listTask("new", "c", false, pin(5, 2)), listTask("same-z", "z", false, pin(9)),
          listTask("same-a", "d", false, pin(9)), listTask("plain-2", "e")},
         false,
         {"plain", "old", "new", "same-a", "plain-2", "same-z"},
         {"same-a", "same-z", "new", "old", "plain", "plain-2"}},
        {"completed tasks keep their places and are no open tasks",
         {listTask("a", "a", true), listTask("b", "b"), listTask("c", "c", true, pin(3)),
          listTask("d", "d", false, pin(1))},
         false,
         {"a", "b", "c", "d"},
         {"d", "b"}},
        {"only the tasks assigned",
         {listTask("a", "a", false, std::nullopt, true), listTask("b", "b"),
          listTask("c", "c", true, std::nullopt, true), listTask("d", "d", false, pin(1), true),
          listTask("e", "e", false, pin(2))},
         true,
         {"a", "c", "d"},
         {"d", "a"}},
    };
    for (const Case& row : cases) {
        // Each case starts from empty tables, so neither tasks nor assignments of the case before
        // leak into it.
        pool->write([](SqlConnection& writer) {
            writer.execute("DELETE FROM tasks");
            writer.execute("DELETE FROM task_assignees");
        });
        store(row.tasks);
        // Another list's and another workspace's tasks never show.
        store({listTask("other-list", "a")}, "l-2");
        // Inserted by hand because store always writes "w-1". It shares the list id "l-1", so only
        // the workspace condition keeps it out, and its key "a" would sort it near the front.
        pool->write([](SqlConnection& writer) {
            writer.execute(
                "INSERT INTO tasks (id, attachments_json, workspace_id, list_id, "
                "created_by_user_id, title, title_normalized, status, order_key, "
                "schedule_generation, projection_version) VALUES ('other-workspace', '[]', "
                "'w-2', 'l-1', 'u-1', 'Task', 'task', 'OPEN', 'a', 0, 1)");
        });
        // A limit of 1 puts a page boundary after each task, also between equal keys or equal
        // pins, where a key without the id would skip or repeat tasks. A limit of 50 reads each
        // list at once.
        for (const std::int64_t limit : {1, 2, 3, 50}) {
            SCOPED_TRACE(std::string(row.label) + ", reads of " + std::to_string(limit));
            const auto [places, open] =
                walk(limit, row.onlyAssigned ? std::optional(domain::UserId{"me"}) : std::nullopt);
            EXPECT_EQ(places, row.places);
            EXPECT_EQ(open, row.open);
        }
    }
}

TEST_F(SqlAccountDriverListTaskPageTest, ARowThatDoesNotReadCountsAndMovesTheKeyButIsLeftOut) {
    store({listTask("a", "a"), listTask("b", "b"), listTask("c", "c")});
    pool->write([](SqlConnection& writer) {
        // A blob in a text column: SQLite stores it as it is, and the row then fails to decode.
        writer.execute("UPDATE tasks SET title = x'00ff' WHERE id = 'b'");
    });

    // A key for the places is passed although readsPlaces is false: the flag decides, and that
    // half stays empty.
    const local_db::ListTaskPageRows rows = driver.readListTaskPage(
        {"w-1"}, "l-1",
        {.placesAfter = ListTaskKey{.orderKey = {"a"}, .id = {"a"}, .pinnedAt = {}},
         .openAfter = std::nullopt,
         .readsPlaces = false,
         .assignee = std::nullopt,
         .limit = 2});

    EXPECT_TRUE(rows.places.rows.empty());
    EXPECT_EQ(rows.places.yielded, 0);
    // The limit of 2 covers "a" and "b". Only "a" is returned, but 2 are counted, so a caller does
    // not take the short result for the end of the order and "c" is still reached.
    ASSERT_EQ(rows.open.rows.size(), 1U);
    EXPECT_EQ(rows.open.rows[0].id.value, "a");
    EXPECT_EQ(rows.open.yielded, 2);
    // The key is that of the unreadable "b". Were it still "a", the next page would meet the same
    // row again.
    EXPECT_EQ(rows.open.last, (ListTaskKey{.orderKey = {"b"}, .id = {"b"}, .pinnedAt = {}}));
    // The row left out is recorded, so it does not vanish unnoticed.
    ASSERT_EQ(driver.unreadableRows().size(), 1U);
    EXPECT_EQ(driver.unreadableRows()[0].table, "tasks");
}

}  // namespace
}  // namespace quorla::persistence
