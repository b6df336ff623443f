// A task as a person edits it in the running app: opened from the list, changed in its detail,
// and opened again by its link on the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

// Where a stored task lives: its own, its list's and its workspace's identifiers.
struct StoredTaskPlace {
    std::string task;
    std::string list;
    std::string workspace;
};

// The task titled `title` in the first account database below `folder` that holds one, read only;
// none while none does.
std::optional<StoredTaskPlace> storedTaskTitled(const std::filesystem::path& folder,
                                                const std::string& title) {
    // Each file gets a fresh handle and a fresh result. A database that does not open, has no
    // fitting table or holds no such title leaves the result empty, and the search moves on to the
    // next file.
    for (const std::filesystem::path& file : databasesUnder(folder)) {
        sqlite3* database = nullptr;
        std::optional<StoredTaskPlace> place;
        // Read only also means that SQLite creates no file here, so looking cannot change the data
        // the app works on.
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            // The app may be writing at this moment: SQLite retries a locked database for up to
            // five seconds before it reports it as busy.
            sqlite3_busy_timeout(database, 5000);
            sqlite3_stmt* statement = nullptr;
            // The three steps short-circuit. Where the table is missing, preparing fails, the
            // statement stays null and neither the bind nor the step runs. The title is bound as
            // parameter 1, so quotes in it cannot break the SQL.
            if (sqlite3_prepare_v2(database,
                                   "SELECT id, list_id, workspace_id FROM tasks WHERE title = ?",
                                   -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_bind_text(statement, 1, title.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                // SQLite owns the text it returns and frees it when the statement is finalized, so
                // each column is copied into a string first.
                const auto column = [statement](int index) {
                    return std::string(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
                };
                place = StoredTaskPlace{column(0), column(1), column(2)};
            }
            // Finalizing comes before closing, because sqlite3_close refuses a connection that
            // still has statements. On a null statement it does nothing.
            sqlite3_finalize(statement);
        }
        // This runs after a failed open too, since SQLite usually hands out a handle even then and
        // it has to be released.
        sqlite3_close(database);
        if (place) {
            return place;
        }
    }
    return std::nullopt;
}

// The texts of the comments stored in the first account database below `folder` that holds any,
// read only; none while none does.
std::vector<std::string> storedCommentTexts(const std::filesystem::path& folder) {
    for (const std::filesystem::path& file : databasesUnder(folder)) {
        sqlite3* database = nullptr;
        std::vector<std::string> texts;
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(database, 5000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(database, "SELECT text FROM comments", -1, &statement,
                                   nullptr) == SQLITE_OK) {
                // The query names no order, so the texts come in whatever order SQLite yields
                // them. A caller that expects several comments has to allow for that.
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    texts.emplace_back(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        // An empty comments table counts like a missing one, and the next database is tried.
        if (!texts.empty()) {
            return texts;
        }
    }
    return {};
}

// The text has to match in full: a title reading "Buy milk and eggs" does not pass for "Buy milk".
bool showsText(const std::vector<ProbedItem>& items, const std::string& identifier,
               const std::string& text) {
    return std::ranges::any_of(items, [&](const ProbedItem& item) {
        return item.visible && item.id == identifier && item.text == text;
    });
}

// From a new account's start: "Buy milk" added in the list, then its row clicked until its
// detail shows.
void openAddedTaskDetail(ProbedProgram& program) {
    startWithoutAnAccount(program);
    // A fatal failure in a helper returns from that helper alone, so every caller checks for it
    // before going on.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    addTask(program, "Buy milk");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Buy milk"});
    })) << joined(rowTexts(program.items()));

    // The row's identifier is not known beforehand, so it is taken from the items on show. With
    // exactly one visible task row left, the front one must be the added task.
    std::vector<ProbedItem> rows = program.items();
    std::erase_if(rows, [](const ProbedItem& item) { return !item.visible || !isTaskRow(item); });
    ASSERT_EQ(rows.size(), 1U);
    ASSERT_TRUE(program.click(rows.front().id));
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsText(items, "app-shell-task-detail-title", "Buy milk");
    })) << screenOf(program);
}

TEST(EndToEndTest, ATaskOpenedFromTheListIsEditedInItsDetailAndItsLinkOpensItOnTheNextRun) {
    QuorlaProcess first({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = first.program();
    openAddedTaskDetail(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(program.click("app-shell-task-detail-title"));
    // The click may put the cursor anywhere in the title. End moves it behind "Buy milk", so the
    // typed text makes "Buy milk and eggs".
    ASSERT_TRUE(program.press("End"));
    ASSERT_TRUE(program.type(" and eggs"));
    // Into the note: the title's blur stores it.
    ASSERT_TRUE(program.click("app-shell-task-detail-note"));
    // The items are ignored: the wait polls the database on disk until the new title is there.
    EXPECT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>&) {
        return storedTaskTitled(first.dataHome(), "Buy milk and eggs").has_value();
    })) << program.errorOutput().toStdString();
    ASSERT_TRUE(program.click("app-shell-task-detail-screen-close"));
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Buy milk and eggs"});
    })) << joined(rowTexts(program.items()));
    // The wait above yields no more than a yes or no, so the place is read here for the three
    // identifiers in the link.
    const std::optional<StoredTaskPlace> place =
        storedTaskTitled(first.dataHome(), "Buy milk and eggs");
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();

    // The task's link, as a notification or another program hands it over, opens its detail.
    const std::string link = "quorla://task/" + place->task + "?listId=" + place->list +
                             "&workspaceId=" + place->workspace;
    // The same home gives this run the first one's data, and the first app has already ended, so
    // the link reaches a newly started app.
    QuorlaProcess second({.arguments = {QString::fromStdString(link)},
                          .home = first.home(),
                          .throughRunScript = true,
                          .withoutNetwork = true});
    EXPECT_TRUE(second.program().waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return showsText(items, "app-shell-task-detail-title", "Buy milk and eggs");
        },
        kEndToEndStartTimeout))
        << link << " " << screenOf(second.program())
        << second.program().errorOutput().toStdString();
    EXPECT_EQ(second.program().terminate(), std::optional<int>(0))
        << second.program().errorOutput().toStdString();
}

TEST(EndToEndTest, ACommentSentInTheDetailIsStoredAndShownUnderTheTask) {
    QuorlaProcess process({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = process.program();
    openAddedTaskDetail(program);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    ASSERT_TRUE(program.click("app-shell-task-detail-comment"));
    ASSERT_TRUE(program.type("Looks good"));
    ASSERT_TRUE(program.click("app-shell-task-detail-comment-submit"));

    // The whole list is compared, so a comment stored twice would fail here as well as a missing
    // one.
    EXPECT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>&) {
        return storedCommentTexts(process.dataHome()) == std::vector<std::string>{"Looks good"};
    })) << program.errorOutput().toStdString();
    // The middle of the identifier varies. The suffix keeps out the submit button, which shares
    // the prefix.
    EXPECT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return std::ranges::any_of(items, [](const ProbedItem& item) {
            return item.visible && item.id.starts_with("app-shell-task-detail-comment-") &&
                   item.id.ends_with("-text") && item.text == "Looks good";
        });
    })) << screenOf(program);
    // An empty result is not equal to 0 either, so the app has to end with an exit code of zero.
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
