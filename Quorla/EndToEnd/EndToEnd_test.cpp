// Quorla as a person gets it from the README: scripts/run over this build on a fresh HOME, with
// no network but loopback where the machine allows it, driven through the window alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <csignal>

#include <sqlite3.h>

#include "Quorla/testing/QuorlaProcess.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

constexpr int kStartTimeout = 120000;
// A row's own button, named by its task's identifier (the app makes them as UUIDs); its parts
// carry suffixes.
const std::regex kRow("app-shell-task-row-[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}");

// What the task rows shown say (their spoken labels, which start with the title), top to bottom.
std::vector<std::string> rowTexts(const std::vector<ProbedItem>& items) {
    std::vector<ProbedItem> rows;
    std::ranges::copy_if(items, std::back_inserter(rows), [](const ProbedItem& item) {
        return item.visible && std::regex_match(item.id, kRow);
    });
    std::ranges::stable_sort(rows, {}, &ProbedItem::top);
    std::vector<std::string> texts;
    for (const ProbedItem& item : rows) {
        texts.push_back(item.text);
    }
    return texts;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += "[" + text + "] ";
    }
    return all;
}

// The identifiers shown, for a failure's message.
std::string screenOf(const ProbedProgram& program) {
    std::string all;
    for (const ProbedItem& item : program.items()) {
        all += item.id + " ";
    }
    return all;
}

// Whether the shown rows hold rows of these titles in this order, and no others.
bool showsRows(const std::vector<ProbedItem>& items, const std::vector<std::string>& titles) {
    const std::vector<std::string> texts = rowTexts(items);
    return texts.size() == titles.size() &&
           std::ranges::equal(texts, titles, [](const std::string& text, const std::string& title) {
               return text.find(title) != std::string::npos;
           });
}

// Every SQLite file below `folder` (the server's store, the app's account databases).
std::vector<std::filesystem::path> databasesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        char header[16] = {};
        if (entry.is_regular_file() && std::ifstream(entry.path()).read(header, sizeof header) &&
            std::string_view(header, sizeof header) == std::string_view("SQLite format 3\0", 16)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// The number `sql` answers in the first database below `folder` that can answer it, read only
// (a running program may be writing it); none when no database can.
std::optional<long long> countIn(const std::filesystem::path& folder, const std::string& sql) {
    for (const std::filesystem::path& file : databasesUnder(folder)) {
        sqlite3* database = nullptr;
        std::optional<long long> count;
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(database, 5000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                count = sqlite3_column_int64(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        if (count) {
            return count;
        }
    }
    return std::nullopt;
}

std::optional<int> serverPid(const QuorlaProcess& run) {
    std::ifstream file(run.runtimeHome() / "quorla-local" / "server.pid");
    int pid = 0;
    return file >> pid ? std::optional(pid) : std::nullopt;
}

// Clicks through the onboarding's pages to its start button, which begins without an account.
void startWithoutAnAccount(ProbedProgram& program) {
    ASSERT_TRUE(program.waitForItem("app-shell-onboarding-screen", kStartTimeout))
        << program.errorOutput().toStdString();
    for (int page = 0; !program.item("app-shell-onboarding-start"); ++page) {
        ASSERT_LT(page, 5) << "the onboarding never reached its last page";
        // A click returns once the window has handled it, so the probe then shows its result.
        ASSERT_TRUE(program.click("app-shell-onboarding-next"));
    }
    ASSERT_TRUE(program.click("app-shell-onboarding-start"));
}

void addTask(ProbedProgram& program, const std::string& title) {
    ASSERT_TRUE(program.click("app-shell-task-list-create-title"));
    // The first keys reach code nothing has run yet: slow under the sanitizers.
    ASSERT_TRUE(program.type(title, kStartTimeout));
    ASSERT_TRUE(program.press("Return"));
}

TEST(EndToEndTest, TasksTypedIntoAFreshAppReachTheLocalServerAndAreThereOnTheNextRun) {
    QuorlaProcess first({.throughRunScript = true, .withoutNetwork = true});
    std::cout << (first.isolatedFromNetwork() ? "no network but loopback\n"
                                              : "this machine allows no network namespace: "
                                                "loopback beside the machine's network\n");
    ProbedProgram& program = first.program();
    startWithoutAnAccount(program);
    ASSERT_TRUE(program.waitForItem("app-shell-task-list-screen", kStartTimeout))
        << program.errorOutput().toStdString();

    addTask(program, "Pay rent");
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Pay rent"});
    })) << program.errorOutput().toStdString();
    addTask(program, "Buy milk");
    // A new task comes first.
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Buy milk", "Pay rent"});
    })) << joined(rowTexts(program.items()));
    const std::vector<std::string> shown = rowTexts(program.items());

    // Both are pushed to the server, which stores them as documents, and come back to the app
    // as the documents the server holds, with nothing left in its outbox.
    const std::filesystem::path serverData = first.dataHome() / "quorla-local-server";
    EXPECT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>&) {
        return countIn(serverData,
                       "SELECT count(*) FROM documents WHERE collection = 'tasks' AND "
                       "(body LIKE '%Pay rent%' OR body LIKE '%Buy milk%')") == 2;
    }));
    const std::filesystem::path appData = first.dataHome();
    EXPECT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>&) {
        return countIn(appData,
                       "SELECT count(*) FROM firestore_raw_documents WHERE "
                       "tagged_payload LIKE '%Pay rent%' OR tagged_payload LIKE '%Buy milk%'") ==
                   2 &&
               countIn(appData, "SELECT count(*) FROM outbox") == 0;
    }));

    const std::optional<int> server = serverPid(first);
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
    EXPECT_NE(::kill(*server, 0), 0) << "the server the run started ended with the app";

    // A second run finds the same account: no onboarding, the same rows in the same order.
    QuorlaProcess second({.home = first.home(), .throughRunScript = true, .withoutNetwork = true});
    ASSERT_TRUE(second.program().waitUntil(
        [&shown](const std::vector<ProbedItem>& items) { return rowTexts(items) == shown; },
        kStartTimeout))
        << joined(rowTexts(second.program().items())) << screenOf(second.program())
        << second.program().errorOutput().toStdString();
    EXPECT_EQ(second.program().item("app-shell-onboarding-screen"), std::nullopt);
    EXPECT_EQ(second.program().terminate(), std::optional<int>(0))
        << second.program().errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
