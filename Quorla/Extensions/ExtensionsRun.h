// The application, the widget and the share tool of one desktop user, run as their built programs
// for a test: one HOME, one private session bus, one local server of record, all in the test
// process's own network namespace (where the machine allows one), so the application's fixed
// ports meet no other run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "Quorla/testing/QuorlaProcess.h"
#include "Quorla/testing/ShownScreen.h"
#include "UI/testing/ProbedProgram.h"

namespace quorla::local_server {
class StoreWriter;
}

namespace quorla::local_server::testing {
class LocalServerProcess;
}

namespace quorla::app::testing {

// A program's start under the sanitizers takes its time; what a test then waits for is bounded on
// its own.
inline constexpr int kExtensionsStartTimeout = 120000;

// A dbus-daemon of the test's own, listening on a socket file in a folder of its own (a path, not
// an abstract name, so a program in another network namespace reaches it too); ended with it.
class SessionBusDaemon {
public:
    // Throws std::runtime_error when the daemon does not start.
    SessionBusDaemon();
    ~SessionBusDaemon();
    SessionBusDaemon(const SessionBusDaemon&) = delete;
    SessionBusDaemon& operator=(const SessionBusDaemon&) = delete;

    [[nodiscard]] const std::string& address() const { return address_; }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    std::string address_;
};

// A stored list of the application's account database.
struct AppList {
    std::string id;
    std::string workspaceId;
    std::string name;
    std::string orderKey;
};

// Main thread only. The server runs from construction; the programs start when asked, each
// ended with the run.
class ExtensionsRun {
public:
    // With `serverOf`, another desktop user of that run's server (which outlives this run) rather
    // than a server of its own.
    explicit ExtensionsRun(const ExtensionsRun* serverOf = nullptr);
    ~ExtensionsRun();
    ExtensionsRun(const ExtensionsRun&) = delete;
    ExtensionsRun& operator=(const ExtensionsRun&) = delete;

    // A new account of the server linked to the test identity's `subject`, stored as the
    // application's signed-in user the way the application keeps it; its record names Apple as
    // its provider, as after Sign in with Apple (which needs a browser), so the application offers
    // its sign-out. Before the application starts.
    void signInWithApple(const std::string& subject);

    // The application, started as a user starts it, with `environment` beside the run's and on
    // `display` (an X display, for a program that opens the system browser) when given; a second
    // start hands `arguments` to it.
    QuorlaProcess& startApp(const QStringList& arguments = {},
                            const std::vector<std::pair<QString, QString>>& environment = {},
                            const std::optional<QString>& display = std::nullopt);
    // Signs `subject` in and runs the application once, until its account database holds a list;
    // `firstList` is then the first, and the application has ended cleanly.
    [[nodiscard]] ::testing::AssertionResult runTheAppOnce(const std::string& subject,
                                                           AppList& firstList);
    // The widget showing the list `list` (its widget id "default", the medium family), on
    // `display` (an X display) when given, else offscreen.
    ui::testing::ProbedProgram& startWidget(const AppList& list,
                                            const std::optional<QString>& display = std::nullopt);
    ui::testing::ProbedProgram& startShare(const QStringList& arguments);

    // Stops the server (SIGTERM); true when it ended cleanly.
    [[nodiscard]] bool stopServer();
    // With the server stopped: `edit` writes in its store as its rules do (each write a new change
    // its listeners give the clients), then the server starts again on the same ports.
    void editServerStore(const std::function<void(local_server::StoreWriter&)>& edit);

    // The lists of the application's account database, in display order; empty before it has one.
    [[nodiscard]] std::vector<AppList> appLists() const;
    // Whether the application's account database comes to hold a list while `app` runs; `first`
    // is then the first.
    [[nodiscard]] ::testing::AssertionResult waitForFirstList(ui::testing::ProbedProgram& app,
                                                              AppList& first) const;
    // The list holding the task titled `title` in the application's account database.
    [[nodiscard]] std::optional<std::string> appListOfTask(const std::string& title) const;

    [[nodiscard]] std::filesystem::path dataHome() const;
    [[nodiscard]] const std::shared_ptr<QTemporaryDir>& home() const { return home_; }
    [[nodiscard]] QuorlaProcess* app() { return apps_.empty() ? nullptr : apps_.back().get(); }

private:
    void startServer();
    [[nodiscard]] QProcessEnvironment programEnvironment() const;

    SessionBusDaemon bus_;
    std::shared_ptr<QTemporaryDir> home_ = std::make_shared<QTemporaryDir>();
    QTemporaryDir serverHome_;
    std::uint16_t port_ = 0;
    std::uint16_t documentsPort_ = 0;
    std::unique_ptr<local_server::testing::LocalServerProcess> server_;
    std::vector<std::unique_ptr<QuorlaProcess>> apps_;
    std::vector<std::unique_ptr<ui::testing::ProbedProgram>> extensions_;
};

// Signs out of the running application as a person does it from its settings, confirming it,
// until the application shows its onboarding again.
void signOutOfTheApp(ui::testing::ProbedProgram& app);

// Whether the application comes to show its task list; otherwise what it shows and wrote.
[[nodiscard]] ::testing::AssertionResult showsTheTaskList(ui::testing::ProbedProgram& app);

// Clicks `identifier` once it is shown, takes input and is at rest, as a person waits for a page
// that slides in and for a button its screen enables once it has what it needs.
[[nodiscard]] bool clickWhenShown(ui::testing::ProbedProgram& app, const std::string& identifier);

// Whether the probe shows an item named `identifier` saying `text`.
[[nodiscard]] bool showsText(const std::vector<ui::testing::ProbedItem>& items,
                             const std::string& identifier, const std::string& text);
// The texts of the shown items whose identifier starts with `prefix` and ends with `suffix`, top
// to bottom.
[[nodiscard]] std::vector<std::string> shownTexts(const std::vector<ui::testing::ProbedItem>& items,
                                                  const std::string& prefix,
                                                  const std::string& suffix);

}  // namespace quorla::app::testing
