/*
 * Checks that full-text search over tasks finds the same tasks, in the same order, as a plain scan
 * of the stored rows. The tests build tasks, write them through the account driver's transactions,
 * then compare the scan, the index and the driver's own search. Further tests cover paging of
 * short queries, the query plan of a page, rollback, migration of a database that already holds
 * rows, and repair of a damaged index. Several tests end by rebuilding the index from the rows and
 * comparing its entries with those kept before, so that check has to follow the searches it is
 * meant to back up.
 */
#include "Persistence/Account/TaskSearchIndex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Migrations/LocalSchemaManifest.h"
#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Migrations/SqlMigrationExecutor.h"
#include "Persistence/testing/CapturedWarnings.h"
#include "Persistence/testing/MigratedPool.h"
#include "Persistence/testing/QueryPlan.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"

namespace quorla::persistence {
namespace {

namespace converter = local_db::ProjectionConverter;

// Queries are asked in both workspaces, so a match that leaks from one into the other fails the
// comparison.
const domain::WorkspaceId kSearchHome{"w-1"};
const domain::WorkspaceId kSearchAway{"w-2"};

// What a test says about one task. The default member values let a case name just the fields it
// cares about, and a task lands in the home workspace unless it says otherwise.
struct SearchedTask {
    std::string id;
    std::string title;
    std::optional<std::string> note = std::nullopt;
    std::optional<std::string> reading = std::nullopt;
    std::vector<std::string> subtasks = {};
    domain::WorkspaceId workspace = kSearchHome;
};

// Turns the short description into a full domain task, starting from a minimal valid input and
// overwriting the searched texts, the workspace and the order key. The order key is a separate
// argument because it decides the place in the results, which the tests control independently of
// the id.
domain::Task searchedTask(const SearchedTask& given, const std::string& orderKey) {
    auto input = domain::testing::minimalTaskInput();
    input.id = domain::TaskId{given.id};
    input.workspaceId = given.workspace;
    input.orderKey = domain::OrderKey{orderKey};
    input.title = given.title;
    input.note = given.note;
    input.titleReadingJa = given.reading;
    std::vector<domain::Subtask> subtasks;
    // Subtask ids restart at s-0 in every task, so tasks stored side by side share subtask ids and
    // can be told apart only together with their task.
    for (std::size_t index = 0; index < given.subtasks.size(); ++index) {
        subtasks.push_back({.completed = false,
                            .id = domain::SubtaskId{"s-" + std::to_string(index)},
                            .orderKey = domain::OrderKey{"O~" + std::to_string(index)},
                            .text = domain::SubtaskText{given.subtasks[index]},
                            .textReadingJa = std::nullopt});
    }
    input.subtasks = subtasks;
    return domain::TaskLogic::createTask(input).value();
}

// Writes the task row and its complete subtask list, both projected at the same version. Because
// the list is replaced and not added to, writing a task again under the same id also drops its
// earlier subtasks: in the first test "old step" gives way to "new step" and a search for "old"
// finds nothing.
void writeSearchedTask(local_db::LocalInitialSyncTransaction& transaction,
                       const domain::Task& task) {
    const auto version = local_db::kCurrentProjectionVersion;
    transaction.upsertTask(converter::toTaskProjection(task, version));
    transaction.replaceSubtasks(task.workspaceId, task.id.value,
                                converter::toSubtaskProjections(task, version));
}

// Reduces records to their ids without reordering them, so comparing two results checks the order
// as well as the set.
std::vector<std::string> foundIds(const std::vector<local_db::TaskProjectionRecord>& tasks) {
    std::vector<std::string> ids;
    for (const auto& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

// GoogleTest constructs a new fixture for each test, so every test starts with its own folder and
// a freshly migrated database.
class TaskSearchIndexTest : public ::testing::Test {
protected:
    // Written in one transaction through the driver; order keys run against the ids, so a result
    // in id order would be the wrong order.
    void writeTasks(const std::vector<SearchedTask>& tasks) {
        driver->transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
            for (std::size_t index = 0; index < tasks.size(); ++index) {
                // Index 0 gets k900, index 1 gets k899, and so on, so the task written last comes
                // first in a result. The keys are compared as text and keep falling only while
                // they have three digits: index 800 gives k100, but index 801 would give k99,
                // which sorts after it. The largest table here has 400 tasks and ends at k501.
                writeSearchedTask(transaction,
                                  searchedTask(tasks[index], "k" + std::to_string(900 - index)));
            }
        });
    }

    // Searches by reading the stored rows, without a limit. The text has to be folded already, so
    // callers pass normalized queries or plain lowercase words.
    std::vector<std::string> scanned(const domain::WorkspaceId& workspace,
                                     const std::string& folded) {
        return foundIds(pool->read([&](SqlConnection& reader) {
            return scanTaskSearchMatches(reader, workspace, folded, std::nullopt, unreadable);
        }));
    }
    // The same question put to the index directly, with no fallback to the scan. Callers keep to
    // texts of at least three characters, either by asking taskSearchIndexAnswers first or by
    // using longer words.
    std::vector<std::string> indexed(const domain::WorkspaceId& workspace,
                                     const std::string& folded) {
        return foundIds(pool->read([&](SqlConnection& reader) {
            return indexedTaskSearchMatches(reader, workspace, folded, std::nullopt, unreadable);
        }));
    }

    // Every entry of both index tables (term, row id, column, offset), read through FTS5's
    // vocabulary tables.
    std::vector<std::string> indexEntries() {
        // Creating the vocabulary table is a write, even in the temp schema, so this runs on the
        // writer connection although it only reads the index.
        return pool->write([](SqlConnection& writer) {
            std::vector<std::string> entries;
            for (const std::string table : {"task_search", "subtask_search"}) {
                // A table name cannot be a bound parameter, so it is concatenated here, while the
                // query below binds it as an ordinary value to prefix each entry. The instance
                // form yields one row for each occurrence of a term, which is what makes the
                // offsets comparable.
                writer.execute("CREATE VIRTUAL TABLE temp.search_terms USING fts5vocab(main, " +
                               table + ", instance)");
                for (const auto& row : writer.fetchAll(
                         "SELECT ?1 || '|' || term || '|' || doc || '|' || col || '|' || offset "
                         "FROM temp.search_terms ORDER BY term, doc, col, offset",
                         {boundText(table)})) {
                    // The || operator yields text even for the numeric columns, so the value can
                    // be taken as a string.
                    entries.push_back(std::get<std::string>(row.values().at(0).value));
                }
                // Both rounds use the same temporary name, so the second CREATE would fail if the
                // first table were still there.
                writer.execute("DROP TABLE temp.search_terms");
            }
            return entries;
        });
    }

    // The index holds exactly what making it again from the stored rows gives: no entry of a row
    // that is gone or of a text since changed, none missing. (FTS5's own integrity check does not
    // look for entries whose row is gone.)
    void expectIndexAsTheRowsMakeIt() {
        // The entries have to be read before the rebuild, which replaces them. After this call the
        // index is the rebuilt one, so any later search says nothing about what the triggers had
        // kept.
        const auto kept = indexEntries();
        pool->write([](SqlConnection& writer) { rebuildTaskSearchIndex(writer); });
        EXPECT_EQ(kept, indexEntries());
        // Two empty indexes would compare equal, so a test that calls this must leave at least one
        // indexed row behind.
        EXPECT_FALSE(kept.empty());
    }

    // Members are initialized in this order and destroyed in reverse: the pool needs the folder's
    // file path, the driver needs the pool, and both fixture members let go of the database before
    // the folder goes.
    testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<SqlConnectionPool> pool = testing::openMigratedPool(folder.file());
    std::shared_ptr<SqlAccountDriver> driver = std::make_shared<SqlAccountDriver>(pool, [] {});
    SqlUnreadableRows unreadable;
};

TEST_F(TaskSearchIndexTest, IndexAndScanFindTheSameTasksInTheSameOrder) {
    writeTasks({
        {.id = "a-case", .title = "Buy MILK today"},
        {.id = "b-accent", .title = "Café au lait"},
        {.id = "c-decomposed", .title = "Cafe\u0301 noir"},
        {.id = "d-width", .title = "ＴＡＳＫ list"},
        {.id = "e-kana", .title = "カタカナの本", .reading = "ホン"},
        {.id = "f-sigma", .title = "ΟΔΟΣ street"},
        {.id = "g-note", .title = "Call", .note = "Ask the PLUMBER about milk"},
        {.id = "h-subtask", .title = "Trip", .subtasks = {"Pack the TENT", "Buy milk"}},
        {.id = "i-syntax", .title = "Say \"hi\" * NEAR(a b) - c: OR ^x AND y"},
        {.id = "j-percent", .title = "it's 50% off_now"},
        {.id = "k-deleted", .title = "Deleted zebra", .subtasks = {"stripe"}},
        {.id = "l-moved", .title = "Moved zebra", .subtasks = {"stripe"}},
        {.id = "m-renamed", .title = "Old name", .subtasks = {"old step"}},
        {.id = "n-away", .title = "Buy milk elsewhere", .workspace = kSearchAway},
        {.id = "o-kept", .title = "Kept zebra"},
    });
    // A deletion, a move to the other workspace, a rename and a list move after the first write.
    driver->transaction([](local_db::LocalInitialSyncTransaction& transaction) {
        // A move between workspaces is a deletion in one and a write in the other within a single
        // transaction. The new key k0 sorts before k887 of n-away, so l-moved leads the away
        // results for "m".
        transaction.deleteTask(kSearchHome, "k-deleted");
        transaction.deleteTask(kSearchHome, "l-moved");
        writeSearchedTask(transaction, searchedTask({.id = "l-moved",
                                                     .title = "Moved zebra",
                                                     .subtasks = {"stripe"},
                                                     .workspace = kSearchAway},
                                                    "k0"));
        // m-renamed is entry 12, so its first key was 900 - 12 = k888. Writing the same key again
        // changes the texts but keeps its place in the results.
        writeSearchedTask(
            transaction,
            searchedTask({.id = "m-renamed", .title = "New name", .subtasks = {"new step"}},
                         "k888"));
        // This write leaves the title alone and changes the list and the order key, so the task
        // must still be found by "zebra" although none of its searched text changed.
        auto kept = searchedTask({.id = "o-kept", .title = "Kept zebra"}, "k001");
        kept.listId = domain::ListId{"l-other"};
        writeSearchedTask(transaction, kept);
    });

    // The expected ids are listed in result order for each workspace. A case that leaves out the
    // second list expects no match in the away workspace.
    struct Case {
        std::string query;
        std::vector<std::string> home;
        std::vector<std::string> away = {};
    };
    // Several empty results are the telling ones. "hi AND y" finds nothing because those
    // characters do not stand in one run in i-syntax, even though each word occurs there. "f%n"
    // finds nothing although "off_now" contains f_n, so the percent sign does not act as a
    // wildcard. "cafe" misses both café titles while "caf" finds them, because é stays a different
    // letter from e.
    const Case cases[] = {
        // Folding: case, width, accents kept as letters of their own, kana, final sigma.
        {"milk", {"h-subtask", "g-note", "a-case"}, {"n-away"}},
        {"MILK", {"h-subtask", "g-note", "a-case"}, {"n-away"}},
        {"Mi", {"h-subtask", "g-note", "a-case"}, {"n-away"}},
        {"m", {"m-renamed", "h-subtask", "g-note", "a-case"}, {"l-moved", "n-away"}},
        {"CAFÉ", {"c-decomposed", "b-accent"}},
        {"cafe\u0301", {"c-decomposed", "b-accent"}},
        {"caf", {"c-decomposed", "b-accent"}},
        {"cafe", {}},
        {"é", {"c-decomposed", "b-accent"}},
        {"task", {"d-width"}},
        {"ＴＡ", {"d-width"}},
        {"カタカナ", {"e-kana"}},
        {"かたか", {"e-kana"}},
        {"ほん", {"e-kana"}},
        {"οδος", {"f-sigma"}},
        {"ΟΔΟΣ", {"f-sigma"}},
        {"οδοσ", {}},
        // Note and subtasks.
        {"plumber", {"g-note"}},
        {"TENT", {"h-subtask"}},
        {"the", {"h-subtask", "g-note"}},
        // The index language's syntax, taken literally.
        {"\"hi\"", {"i-syntax"}},
        {"\"", {"i-syntax"}},
        {"\" *", {"i-syntax"}},
        {"*", {"i-syntax"}},
        {"NEAR(a b)", {"i-syntax"}},
        {"NEAR", {"i-syntax"}},
        {"near(a b c)", {}},
        {"- c:", {"i-syntax"}},
        {"c: or", {"i-syntax"}},
        {"^x and", {"i-syntax"}},
        {"OR", {"i-syntax"}},
        {"hi AND y", {}},
        {"'s 50% off_", {"j-percent"}},
        {"50%", {"j-percent"}},
        {"f_n", {"j-percent"}},
        {"f%n", {}},
        // Deleted, moved and renamed tasks.
        {"zebra", {"o-kept"}, {"l-moved"}},
        {"stripe", {}, {"l-moved"}},
        {"old", {}},
        {"new", {"m-renamed"}},
        {"new step", {"m-renamed"}},
        {"name", {"m-renamed"}},
        {"absent", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query);
        // Stored texts are searched in folded form, so the query has to go through the same
        // folding before it reaches the scan, the index or the driver.
        const std::string folded = local_db::normalizeLocalTaskSearchText(each.query);
        for (const auto& [workspace, expected] :
             {std::pair{kSearchHome, each.home}, std::pair{kSearchAway, each.away}}) {
            SCOPED_TRACE(workspace.value);
            EXPECT_EQ(scanned(workspace, folded), expected);
            // Queries such as "Mi" or "é" are too short for the index, so asking it directly would
            // prove nothing. The scan and the driver are still checked for them.
            if (taskSearchIndexAnswers(folded)) {
                EXPECT_EQ(indexed(workspace, folded), expected);
            }
            EXPECT_EQ(foundIds(driver->readTaskSearchMatches(workspace, folded, std::nullopt)),
                      expected);
        }
    }
    expectIndexAsTheRowsMakeIt();
}

// A query too short for the index reads its matches a page at a time: the first pages are
// exactly the first rows of every match, in the same order, and the page that holds the last
// match ends there. Longer queries answer every match whatever the pages asked.
TEST_F(TaskSearchIndexTest, AShortQueryAnswersItsPagesAsTheFirstRowsOfEveryMatch) {
    // Ids run from t-1000 to t-1399 while the order keys fall from k900 to k501, so the last task
    // comes first.
    std::vector<SearchedTask> tasks;
    for (int index = 0; index < 400; ++index) {
        const std::string id = "t-" + std::to_string(1000 + index);
        // The first matching branch wins: index 35 is divisible by both 7 and 5 and becomes a
        // "Pack" task, index 10 becomes a café task, 2 an "Item" and 1 an "Errand". The word milk
        // thus sits in a subtask, a title or a note depending on the index, and the café tasks
        // contain neither "milk" nor a plain "e".
        if (index % 7 == 0) {
            tasks.push_back({.id = id, .title = "Pack", .subtasks = {"Buy MILK", "tent"}});
        } else if (index % 5 == 0) {
            tasks.push_back({.id = id, .title = "Cafe\u0301 " + std::to_string(index)});
        } else if (index % 2 == 0) {
            tasks.push_back({.id = id, .title = "Item " + std::to_string(index) + " milk"});
        } else {
            tasks.push_back({.id = id, .title = "Errand", .note = "ＭＩＬＫ " + id});
        }
    }
    writeTasks(tasks);
    // Deleted and moved matches are gone from every page.
    driver->transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        for (int index = 0; index < 400; index += 9) {
            transaction.deleteTask(kSearchHome, tasks[index].id);
        }
        // The two loops overlap: index 81 is a multiple of 9 and also 4 + 7 * 11, so it is deleted
        // from the home workspace twice and then written to the other one. The test therefore
        // relies on deleting an absent task being accepted.
        for (int index = 4; index < 400; index += 11) {
            auto moved = tasks[index];
            moved.workspace = kSearchAway;
            transaction.deleteTask(kSearchHome, moved.id);
            writeSearchedTask(transaction, searchedTask(moved, "k" + std::to_string(index)));
        }
    });
    const local_db::LocalInitialSyncRepository repository{.driver = driver};
    const auto page = static_cast<std::size_t>(local_db::kLocalTaskSearchPageSize);

    // Pairs a query with whether its folded form is read page by page or answered whole.
    struct Case {
        std::string query;
        bool readsInPages;
    };
    const Case cases[] = {
        {"m", true},  {"MI", true},   {"é", true},     {"e", true},        {"t", true},
        {"zz", true}, {"mil", false}, {"MILK", false}, {"ca\u0301", true}, {"ent", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query);
        const std::string folded = local_db::normalizeLocalTaskSearchText(each.query);
        EXPECT_EQ(local_db::localTaskSearchReadsInPages(folded), each.readsInPages);
        for (const auto& workspace : {kSearchHome, kSearchAway}) {
            SCOPED_TRACE(workspace.value);
            // The unlimited read is the reference for all the pages below; comparing it with the
            // scan first makes sure that reference is itself right.
            const auto every =
                foundIds(driver->readTaskSearchMatches(workspace, folded, std::nullopt));
            EXPECT_EQ(scanned(workspace, folded), every);
            // Rounds up to whole pages, with at least one page for an empty result. With a page of
            // 50, 120 matches would give (120 + 49) / 50 = 3.
            const std::size_t lastPage = std::max<std::size_t>(1, (every.size() + page - 1) / page);
            // Goes one page past the last, where the answer must stay the complete result and not
            // turn empty or fail.
            for (std::size_t pages = 1; pages <= lastPage + 1; ++pages) {
                SCOPED_TRACE(pages);
                // The repository gets the query as typed and folds it itself, unlike the driver
                // above, which is handed the folded text. The number passed is how many pages to
                // show from the start, not which single page to fetch.
                const auto read =
                    repository
                        .observeTaskSearch(workspace, each.query, static_cast<std::int64_t>(pages))
                        .reader();
                // Stops the test here because the loop below dereferences the result.
                ASSERT_TRUE(read.has_value());
                std::vector<std::string> shown;
                for (const auto& task : *read) {
                    shown.push_back(task.id.value);
                }
                // Pages add up: with a page of 50 and 120 matches, two pages show 100 tasks and
                // three show min(120, 150) = 120. A query that is not read in pages shows
                // everything from page one on.
                const std::size_t count =
                    each.readsInPages ? std::min(every.size(), pages * page) : every.size();
                EXPECT_EQ(shown, std::vector(every.begin(), every.begin() + count));
            }
        }
    }
    // The table reaches a third page, a partial last page and an empty result.
    EXPECT_GT(foundIds(driver->readTaskSearchMatches(kSearchHome, "e", std::nullopt)).size(),
              2 * page);
    // Without this, a change to the table could give "zz" a match and the empty case would quietly
    // stop being tested.
    EXPECT_TRUE(scanned(kSearchHome, "zz").empty());
}

// A page of a short query walks the workspace's tasks in the result order and stops at its
// limit: no scan of every task and no sort of them; also once SQLite has statistics of the
// tables.
TEST_F(TaskSearchIndexTest, AShortQuerysPageReadsTheTasksInTheirOrderWithoutSortingThem) {
    std::vector<SearchedTask> tasks;
    for (int index = 0; index < 40; ++index) {
        tasks.push_back({.id = "t-" + std::to_string(index),
                         .title = "Task " + std::to_string(index),
                         .subtasks = {"step"}});
    }
    tasks.push_back({.id = "t-away", .title = "Task away", .workspace = kSearchAway});
    writeTasks(tasks);
    // The order of the two rounds matters: ANALYZE stores its statistics in the database, so the
    // round without them has to come first.
    for (const bool analyzed : {false, true}) {
        SCOPED_TRACE(analyzed ? "with statistics" : "without statistics");
        if (analyzed) {
            pool->write([](SqlConnection& writer) { writer.execute("ANALYZE"); });
        }
        // The values are bound in the order the statement numbers them: workspace, folded query,
        // row limit. The one-letter query is of the short kind that is read in pages.
        const auto plan = testing::queryPlan(
            *pool, kTaskSearchPageScan,
            {boundText(kSearchHome.value), boundText(std::string("t")),
             local_db::SQLiteValue::integer(local_db::kLocalTaskSearchPageSize)});
        // The equality on workspace_id narrows the walk to one workspace, and the index delivers
        // its rows in result order. A sort would add a "USE TEMP B-TREE FOR ORDER BY" line, so the
        // exact comparison rules it out. The subquery over subtasks is listed without CORRELATED,
        // which means it is not run again for each task. The strings are SQLite's own wording, so
        // they can change with the library.
        EXPECT_EQ(plan, (std::vector<std::string>{
                            "SEARCH tasks USING INDEX tasks_by_search_order (workspace_id=?)",
                            "LIST SUBQUERY 1", "SCAN subtasks"}));
    }
}

// The limit counts Unicode scalars, not bytes: "日本" takes six bytes in UTF-8 yet is too short,
// while "日本語" with three scalars is answered.
TEST_F(TaskSearchIndexTest, AnswersFromThreeScalarsAndQuotesEveryPhrase) {
    struct Case {
        std::string query;
        bool answers;
        std::string phrase;
    };
    // A phrase is wrapped in double quotes and each quote inside it is doubled, which is how FTS5
    // takes text literally. Two quote characters become four, plus the enclosing pair makes six.
    // The phrase is built for short queries too, so its existence does not mean the index can
    // answer.
    const Case cases[] = {
        {"ab", false, "\"ab\""},         {"abc", true, "\"abc\""},
        {"éé", false, "\"éé\""},         {"日本", false, "\"日本\""},
        {"日本語", true, "\"日本語\""},  {"a\"b", true, "\"a\"\"b\""},
        {"\"\"", false, "\"\"\"\"\"\""}, {"x*", false, "\"x*\""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.query);
        EXPECT_EQ(taskSearchIndexAnswers(each.query), each.answers);
        EXPECT_EQ(taskSearchPhrase(each.query), each.phrase);
    }
}

TEST_F(TaskSearchIndexTest, ARolledBackWriteLeavesTheIndexAsTheRows) {
    writeTasks({{.id = "t-1", .title = "Water the plants", .subtasks = {"fern"}}});
    // The exception has to leave the transaction callback for the driver to roll back, and
    // EXPECT_THROW also checks that the driver passes it on to the caller.
    EXPECT_THROW(driver->transaction([](local_db::LocalInitialSyncTransaction& transaction) {
        writeSearchedTask(transaction,
                          searchedTask({.id = "t-2", .title = "Water the lawn"}, "k1"));
        transaction.deleteTask(kSearchHome, "t-1");
        // Thrown after both an insertion and a deletion, so the rollback has to take out the
        // entries of t-2 and bring back those of t-1.
        throw std::runtime_error("the write stops between two rows");
    }),
                 std::runtime_error);

    // The title and the subtask are looked up separately because they live in two index tables,
    // and both must be back.
    EXPECT_EQ(indexed(kSearchHome, "water"), std::vector<std::string>{"t-1"});
    EXPECT_EQ(indexed(kSearchHome, "fern"), std::vector<std::string>{"t-1"});
    EXPECT_TRUE(indexed(kSearchHome, "lawn").empty());
    expectIndexAsTheRowsMakeIt();
}

// An account made before the index holds tasks and subtasks; the migration indexes them at once.
TEST(TaskSearchIndexMigration, IndexesTheRowsAnOlderDatabaseHolds) {
    // Built by hand instead of through the fixture, whose pool is already fully migrated and so
    // could not hold rows from before the index.
    const testing::TemporaryDatabaseFolder folder;
    const auto pool = std::make_shared<SqlConnectionPool>(folder.file());
    const auto manifest = local_db::LocalSchemaManifest::load();
    const auto index =
        std::ranges::find(manifest, "0006_task_search_index", &local_db::LocalMigration::name);
    // Must stop the test when the name is not found: the end iterator would make the older list
    // the complete manifest, and the rows would then be written with the index already in place.
    ASSERT_NE(index, manifest.end());
    SqlMigrationExecutor executor(*pool);
    // The range excludes the index migration itself and everything after it.
    const std::vector<local_db::LocalMigration> older(manifest.begin(), index);
    ASSERT_TRUE(local_db::runLocalMigrations(executor, older, [] { return 1; }).has_value());
    {
        // The ordinary driver writes to the older schema here, so these rows get in with no index
        // tables or triggers to record them. The block ends this driver before the remaining
        // migrations run.
        SqlAccountDriver before(pool, [] {});
        before.transaction([](local_db::LocalInitialSyncTransaction& transaction) {
            writeSearchedTask(transaction,
                              searchedTask({.id = "t-1", .title = "Renew the PASSPORT"}, "k2"));
            writeSearchedTask(transaction, searchedTask({.id = "t-2",
                                                         .title = "Trip",
                                                         .note = "passport photos",
                                                         .subtasks = {"Book a flight"}},
                                                        "k1"));
        });
    }
    // Confirms the starting point: were the table already here, the searches below could succeed
    // without the migration having indexed anything.
    ASSERT_FALSE(
        pool->read([](SqlConnection& reader) { return reader.tableExists("task_search"); }));

    // Gets the full manifest, including the migrations the first run has already applied, and must
    // still succeed.
    ASSERT_TRUE(local_db::runLocalMigrations(executor, manifest, [] { return 2; }).has_value());

    SqlUnreadableRows unreadable;
    const auto found = [&](const std::string& folded) {
        return foundIds(pool->read([&](SqlConnection& reader) {
            return indexedTaskSearchMatches(reader, kSearchHome, folded, std::nullopt, unreadable);
        }));
    };
    // t-2 comes first because its key k1 sorts before k2, and it matches through its note where
    // t-1 matches through its title. The search for "flight" then covers the subtask table.
    EXPECT_EQ(found("passport"), (std::vector<std::string>{"t-2", "t-1"}));
    EXPECT_EQ(found("flight"), std::vector<std::string>{"t-2"});
    EXPECT_TRUE(pool->read([](SqlConnection& reader) { return taskSearchIndexUsable(reader); }));
}

TEST_F(TaskSearchIndexTest, AMissingOrUnreadablePartOfTheIndexIsMadeAgainAtTheOpeningAndReported) {
    // Each entry breaks one part on its own: either index table, a trigger of either table, or the
    // content of a table that still exists. The last kind cannot be noticed by looking at which
    // tables and triggers are present.
    const char* damages[] = {
        "DROP TABLE task_search",
        "DROP TABLE subtask_search",
        "DROP TRIGGER task_search_deleted",
        "DROP TRIGGER subtask_search_updated",
        // Row 10 of a data table is the index's structure record.
        "UPDATE subtask_search_data SET block = x'ffffffffffff' WHERE id = 10",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        // Puts t-1 back to its cat and fish texts, since the previous round left it with dog and
        // bones. In the first round there is no t-1 yet and the deletion finds nothing.
        driver->transaction([](local_db::LocalInitialSyncTransaction& transaction) {
            transaction.deleteTask(kSearchHome, "t-1");
            writeSearchedTask(
                transaction,
                searchedTask({.id = "t-1", .title = "Feed the cat", .subtasks = {"buy fish"}},
                             "k1"));
        });
        pool->write([damage](SqlConnection& writer) { writer.execute(damage); });
        // Makes sure the damage is noticed at all, as otherwise the repair below would have
        // nothing to prove.
        ASSERT_FALSE(
            pool->read([](SqlConnection& reader) { return taskSearchIndexUsable(reader); }));
        // Created after the damage and anew in each round, so the count below covers this one
        // repair.
        const testing::CapturedWarnings warnings;

        driver->restoreTaskSearchIndex();

        EXPECT_EQ(warnings.countContaining("the task search index is incomplete or does not read"),
                  1);
        EXPECT_TRUE(
            pool->read([](SqlConnection& reader) { return taskSearchIndexUsable(reader); }));
        // Writes go on through every trigger, and the index follows them.
        driver->transaction([](local_db::LocalInitialSyncTransaction& transaction) {
            writeSearchedTask(
                transaction,
                searchedTask({.id = "t-1", .title = "Feed the dog", .subtasks = {"buy bones"}},
                             "k1"));
        });
        // The new words show that the triggers add entries again; the old ones being gone shows
        // that they also remove those of the replaced text, including when the dropped trigger was
        // the one for updates or deletions.
        EXPECT_EQ(indexed(kSearchHome, "dog"), std::vector<std::string>{"t-1"});
        EXPECT_EQ(indexed(kSearchHome, "bones"), std::vector<std::string>{"t-1"});
        EXPECT_TRUE(indexed(kSearchHome, "cat").empty());
        EXPECT_TRUE(indexed(kSearchHome, "fish").empty());
        expectIndexAsTheRowsMakeIt();
    }
    // The last round left the index whole, so another call must find nothing to report. This keeps
    // an ordinary opening free of warnings.
    const testing::CapturedWarnings warnings;
    driver->restoreTaskSearchIndex();
    EXPECT_TRUE(warnings.messages().empty());
}

TEST_F(TaskSearchIndexTest, ASearchThatMeetsADamagedIndexAnswersByTheScanAndMakesItAgain) {
    writeTasks({{.id = "t-1", .title = "Fix the bike"}, {.id = "t-2", .title = "Bike lights"}});
    // Row 10 of the data table is the index's structure record.
    pool->write([](SqlConnection& writer) {
        writer.execute("UPDATE task_search_data SET block = x'ffffffffffff' WHERE id = 10");
    });
    const testing::CapturedWarnings warnings;

    // The caller gets the complete answer in the right order from the very search that meets the
    // damage: t-2 has key k899 and so precedes t-1 with k900.
    EXPECT_EQ(foundIds(driver->readTaskSearchMatches(kSearchHome, "bike", std::nullopt)),
              (std::vector<std::string>{"t-2", "t-1"}));

    EXPECT_EQ(warnings.countContaining("the task search index does not read"), 1);
    // Asks the index directly, with no scan to fall back on, so this passes only if the search
    // above has already made it again. No call to restoreTaskSearchIndex was needed.
    EXPECT_EQ(indexed(kSearchHome, "bike"), (std::vector<std::string>{"t-2", "t-1"}));
    expectIndexAsTheRowsMakeIt();
}

}  // namespace
}  // namespace quorla::persistence
