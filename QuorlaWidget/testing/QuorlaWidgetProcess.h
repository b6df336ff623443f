// The quorla-widget executable started as a process for a test: its own HOME and XDG folders,
// offscreen, a session bus the test names, and the screen probe it writes; with "u1"'s account
// database made there as the application makes it, and "u1" signed in.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "UI/testing/ProbedProgram.h"

namespace quorla::runtime {
class FakeClock;
}

namespace quorla::local_db {
class LocalInitialSyncStore;
}

namespace quorla::widget::testing {

// "u1"'s database in the group folder of `containersRoot`, named by this build's bundle, with its
// personal workspace "w1" and `lists` and `tasks` of it, stored as the application stores what
// the server sends. Open until destroyed, as the application keeps it. Main thread.
class ApplicationAccount {
public:
    ApplicationAccount(const std::filesystem::path& containersRoot,
                       const std::vector<domain::List>& lists,
                       const std::vector<domain::Task>& tasks);
    ~ApplicationAccount();
    ApplicationAccount(const ApplicationAccount&) = delete;
    ApplicationAccount& operator=(const ApplicationAccount&) = delete;

    // Stores the tasks as the server now holds them.
    void receiveTasks(const std::vector<domain::Task>& tasks);

private:
    std::shared_ptr<runtime::FakeClock> clock_;
    persistence::AccountDatabaseSession session_;
    std::shared_ptr<const local_db::LocalInitialSyncStore> store_;
    std::int64_t revision_ = 1;
};

// A HOME of its own (XDG data, config, cache and a 0700 runtime folder inside it),
// LANG=en_US.UTF-8, a cloud configuration whose servers nothing listens on, and "u1" signed in as
// the application keeps its user where no Secret Service runs. Started by `start`.
class QuorlaWidgetProcess {
public:
    QuorlaWidgetProcess();
    ~QuorlaWidgetProcess();
    QuorlaWidgetProcess(const QuorlaWidgetProcess&) = delete;
    QuorlaWidgetProcess& operator=(const QuorlaWidgetProcess&) = delete;

    // Starts the program with `arguments` on the session bus at `busAddress`.
    void start(const QStringList& arguments, const std::string& busAddress);

    [[nodiscard]] ui::testing::ProbedProgram& program() { return *program_; }
    // <XDG_DATA_HOME> of the program: the group folders' root.
    [[nodiscard]] std::filesystem::path dataHome() const;
    // <XDG_CONFIG_HOME> of the program.
    [[nodiscard]] std::filesystem::path configHome() const;

private:
    QTemporaryDir home_;
    std::unique_ptr<ui::testing::ProbedProgram> program_;
};

}  // namespace quorla::widget::testing
