#include "Quorla/EndToEnd/EndToEndSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string_view>

#include <csignal>

#include <sqlite3.h>
#include <QDeadlineTimer>
#include <QThread>

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;

// A row's own button, named by its task's identifier (the app makes them as UUIDs); its parts
// carry suffixes.
const std::regex kEndToEndRow(
    "app-shell-task-row-[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}");

// The parent and the executable's file name of a process, from /proc.
std::optional<std::pair<pid_t, std::string>> processOf(const std::filesystem::path& entry) {
    std::ifstream stat(entry / "stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return std::nullopt;
    }
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    char state = 0;
    pid_t parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink(entry / "exe", error);
    return std::pair(parent, error ? std::string() : exe.filename().string());
}

}  // namespace

bool isTaskRow(const ProbedItem& item) {
    return std::regex_match(item.id, kEndToEndRow);
}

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

std::vector<std::string> rowTexts(const std::vector<ProbedItem>& items) {
    std::vector<ProbedItem> rows;
    std::ranges::copy_if(items, std::back_inserter(rows),
                         [](const ProbedItem& item) { return item.visible && isTaskRow(item); });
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

std::string screenOf(const ui::testing::ProbedProgram& program) {
    std::string all;
    for (const ProbedItem& item : program.items()) {
        all += item.id + " ";
    }
    return all;
}

bool showsRows(const std::vector<ProbedItem>& items, const std::vector<std::string>& titles) {
    const std::vector<std::string> texts = rowTexts(items);
    return texts.size() == titles.size() &&
           std::ranges::equal(texts, titles, [](const std::string& text, const std::string& title) {
               return text.find(title) != std::string::npos;
           });
}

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

std::optional<long long> serverTasksTitled(const QuorlaProcess& run, const std::string& title) {
    // Titles are the tests' own: no quote to escape.
    return countIn(run.dataHome() / "quorla-local-server",
                   "SELECT count(*) FROM documents WHERE collection = 'tasks' AND body LIKE '%" +
                       title + "%'");
}

std::optional<long long> appTasksTitled(const QuorlaProcess& run, const std::string& title) {
    return countIn(
        run.dataHome(),
        "SELECT count(*) FROM firestore_raw_documents WHERE tagged_payload LIKE '%" + title + "%'");
}

std::optional<long long> appOutboxCount(const QuorlaProcess& run) {
    return countIn(run.dataHome(), "SELECT count(*) FROM outbox");
}

std::optional<pid_t> appPid(QuorlaProcess& run) {
    const auto script = static_cast<pid_t>(run.program().process().processId());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const auto found = processOf(entry.path());
        if (found && found->first == script && found->second == "quorla") {
            return static_cast<pid_t>(std::stoi(entry.path().filename().string()));
        }
    }
    return std::nullopt;
}

bool killAndWait(pid_t pid) {
    ::kill(pid, SIGKILL);
    QDeadlineTimer deadline(10000);
    while (QuorlaProcess::isRunning(pid)) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Another process's end: nothing to wait on but its state.
        QThread::msleep(20);
    }
    return true;
}

void startWithoutAnAccount(ui::testing::ProbedProgram& program) {
    ASSERT_TRUE(program.waitForItem("app-shell-onboarding-screen", kEndToEndStartTimeout))
        << program.errorOutput().toStdString();
    for (int page = 0; !program.item("app-shell-onboarding-start"); ++page) {
        ASSERT_LT(page, 5) << "the onboarding never reached its last page";
        // A click returns once the window has handled it, so the probe then shows its result.
        ASSERT_TRUE(program.click("app-shell-onboarding-next"));
    }
    ASSERT_TRUE(program.click("app-shell-onboarding-start"));
    ASSERT_TRUE(program.waitForItem("app-shell-task-list-screen", kEndToEndStartTimeout))
        << program.errorOutput().toStdString();
}

void addTask(ui::testing::ProbedProgram& program, const std::string& title) {
    ASSERT_TRUE(program.click("app-shell-task-list-create-title"));
    // The first keys reach code nothing has run yet: slow under the sanitizers.
    ASSERT_TRUE(program.type(title, kEndToEndStartTimeout));
    ASSERT_TRUE(program.press("Return"));
}

}  // namespace quorla::app::testing
