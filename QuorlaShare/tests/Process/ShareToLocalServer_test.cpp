// The built quorla-share over the built quorla-local-server: the application's user is an account
// of that server, the share's destinations are its documents and its task lands in its list.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QProcess>
#include <QTemporaryDir>

#include "LocalServer/testing/LocalServerProcess.h"
#include "LocalServer/testing/LocalSharingUser.h"
#include "QuorlaShare/testing/QuorlaShareProcess.h"

namespace quorla::share {
namespace {

using local_server::testing::LocalServerProcess;
using ui::testing::ProbedItem;

// Whether a shown item `id` says `text`.
bool shareShows(const std::vector<ProbedItem>& items, const std::string& id,
                const std::string& text) {
    for (const ProbedItem& item : items) {
        if (item.id == id && item.visible && item.text == text) {
            return true;
        }
    }
    return false;
}

class ShareToLocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(serverHome.isValid());
        server = std::make_unique<LocalServerProcess>(
            LocalServerProcess::Options{.home = serverHome.path().toStdString(),
                                        .dataFolder = dataFolder(),
                                        .extraArguments = {"--test-identity"}});
        user = std::make_unique<local_server::testing::LocalSharingUser>(
            server->port(), server->documentsPort(), "sharer");
        // The server's tokens last an hour by its own clock: the share uses this one as given.
        const double expires = static_cast<double>(
            std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch() + std::chrono::minutes(50))
                .count());
        share.signInToLocalServer(user->uid, user->client.idToken(), expires, server->port(),
                                  server->documentsPort());
    }

    [[nodiscard]] std::filesystem::path dataFolder() const {
        return std::filesystem::path(serverHome.path().toStdString()) / "data";
    }

    // The server's tasks titled `title` in the account's first list; none when the store cannot
    // be read.
    [[nodiscard]] std::optional<long long> tasksInTheFirstList(const std::string& title) const {
        sqlite3* database = nullptr;
        std::optional<long long> count;
        const std::string file = (dataFolder() / "server.sqlite3").string();
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(database, 5000);
            // The title is the test's own: no quote to escape.
            const std::string sql =
                "SELECT count(*) FROM documents task JOIN documents list ON list.collection = "
                "'lists' AND list.name LIKE '%/lists/' || task.list_id WHERE task.collection = "
                "'tasks' AND task.body LIKE '%\"" +
                title + "\"%' AND list.body LIKE '%Getting started%'";
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                count = sqlite3_column_int64(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        return count;
    }

    QTemporaryDir serverHome;
    std::unique_ptr<LocalServerProcess> server;
    std::unique_ptr<local_server::testing::LocalSharingUser> user;
    testing::QuorlaShareProcess share;
};

TEST_F(ShareToLocalServerTest, ASharedTextBecomesATaskInTheAccountsListAndTheRunEnds) {
    share.start({"--text", "Buy milk"});
    ui::testing::ProbedProgram& program = share.program();
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return shareShows(items, "share-task-title", "Buy milk");
    })) << program.errorOutput().toStdString();
    // The account's first list of its personal workspace, as the server made them.
    EXPECT_TRUE(shareShows(program.items(), "task-input-chip-title", "Getting started"));
    EXPECT_EQ(tasksInTheFirstList("Buy milk"), 0);

    // The add completes the request: the window closes and the run ends with 0.
    (void)program.click("share-task-add");
    QProcess& process = program.process();
    ASSERT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(30000))
        << program.errorOutput().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << program.errorOutput().toStdString();
    EXPECT_EQ(tasksInTheFirstList("Buy milk"), 1);
}

}  // namespace
}  // namespace quorla::share
