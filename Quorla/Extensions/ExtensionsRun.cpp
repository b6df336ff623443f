/*
 * Gives a test one private world: a temporary home folder, a session bus and a local server, with
 * the app, the widget and the share tool started as real processes inside it. Constructing a run
 * writes the configuration files that point those programs at the server's ports. Signing in and
 * the widget's choice of list are prepared as files and stored secrets before a program starts, so
 * no program is driven through those screens. What the app has stored is then read straight from
 * its SQLite databases under the same home, which is how a test learns the list it hands to the
 * widget.
 */
#include "Quorla/Extensions/ExtensionsRun.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>

#include "AppComposition/OnboardingStore.h"
#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Auth/CloudAuthClient.h"
#include "FirebaseAdapters/Auth/CloudAuthCredential.h"
#include "FirebaseAdapters/Auth/CloudAuthUser.h"
#include "FirebaseAdapters/Config/CloudConfig.h"
#include "LocalServer/Identity/TestIdentity.h"
#include "LocalServer/Store/ServerClock.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "Quorla/testing/SQLiteFiles.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/SystemAppClock.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/SecretBackendChoice.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/testing/ProgramSanitizerOptions.h"

namespace quorla::app::testing {
namespace {

// Bounds each single wait on dbus-daemon, not their sum: starting, printing the address and ending
// each get the full ten seconds.
constexpr int kStartWaitMilliseconds = 10000;

// Our own configuration: no service folders, so nothing is started on demand.
constexpr char kBusConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@FOLDER@</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// A key the bundle lacks reads as empty text, not as an error.
std::string bundleText(std::string_view key) {
    return runtime::BundleInfo::main().text(key).value_or("");
}

// Replaces a file that is already there. The stream is a temporary, so the file is flushed and
// closed when the statement ends, before a program started next can read it.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

// Returns only once the daemon has printed its address, so a constructed bus can be connected to
// at once. Each failure on the way throws.
SessionBusDaemon::SessionBusDaemon() {
    if (!folder_.isValid()) {
        throw std::runtime_error("no folder for the session bus");
    }
    std::string configuration = kBusConfiguration;
    // The 8 is the length of the placeholder "@FOLDER@"; the two have to change together.
    configuration.replace(configuration.find("@FOLDER@"), 8, folder_.path().toStdString());
    const QString file = folder_.filePath("bus.conf");
    writeText(file.toStdString(), configuration);
    // With --nofork the daemon stays this QProcess's own child, so the destructor's terminate
    // reaches it. Its socket gets a name of its own choosing in the folder, so the address is
    // known only from what it prints on standard output.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {"--config-file=" + file, "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(kStartWaitMilliseconds)) {
        throw std::runtime_error("dbus-daemon did not start");
    }
    // One read may bring only part of the line, so the loop goes on until a whole line is there.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(kStartWaitMilliseconds)) {
            throw std::runtime_error("dbus-daemon printed no address");
        }
    }
    address_ = daemon_.readLine().trimmed().toStdString();
}

// Asks the daemon to end and kills it if it has not done so in time, so that it does not outlive
// its folder.
SessionBusDaemon::~SessionBusDaemon() {
    daemon_.terminate();
    if (!daemon_.waitForFinished(kStartWaitMilliseconds)) {
        daemon_.kill();
        daemon_.waitForFinished(kStartWaitMilliseconds);
    }
}

// With `serverOf`, this run has its own home and bus but talks to the other run's server: only the
// ports are copied and server_ stays empty, so the other run has to outlive the use of this one.
ExtensionsRun::ExtensionsRun(const ExtensionsRun* serverOf) {
    const QString home = home_->path();
    for (const QString& folder :
         {home + "/.config/quorla", home + "/.local/share", home + "/.cache", home + "/runtime"}) {
        QDir().mkpath(folder);
    }
    // The base directory specification wants a runtime folder that its owner alone can enter, and
    // mkpath creates it with the default permissions.
    QFile::setPermissions(home + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (serverOf != nullptr) {
        port_ = serverOf->port_;
        documentsPort_ = serverOf->documentsPort_;
    } else {
        startServer();
    }
    // Built only now because the ports are settled by the branch above.
    const std::string origin = local_server::testing::taskAppHost(port_);
    // Where the three programs look for them: the application's own configuration folder.
    writeText(
        home.toStdString() + "/.config/quorla/cloud-config.json",
        nlohmann::json{{"projectId", local_server::testing::kTestProjectId},
                       {"apiKey", local_server::testing::kTestAPIKey},
                       {"googleClientId", "quorla-local"},
                       {"endpoints",
                        {{"identity", origin + "/identity"},
                         {"secureToken", origin + "/securetoken"},
                         {"googleAuthorize", origin + "/oauth/authorize"},
                         {"googleToken", origin + "/oauth/token"},
                         {"documents", "http://127.0.0.1:" + std::to_string(documentsPort_)}}}}
            .dump());
    // The invitation origin is the same text that startServer gives the server, so links the
    // server makes are ones the programs recognise.
    writeText(home.toStdString() + "/.config/quorla/runtime-config.json",
              nlohmann::json{{"QuorlaServerBaseURL", origin},
                             {"QuorlaInvitationWebOrigin", "https://invite.quorla.localhost"}}
                  .dump());
}

// The programs go before the server they talk to, so none of them sees its server vanish while it
// runs. A run that borrowed another's server has none to end.
ExtensionsRun::~ExtensionsRun() {
    extensions_.clear();
    apps_.clear();
    if (server_) {
        (void)server_->terminate();
    }
}

// Also serves as a restart: port_ and documentsPort_ then hold the earlier server's numbers, so
// the same ones are asked for and the addresses already written to cloud-config.json stay right.
// The data folder is kept as well.
void ExtensionsRun::startServer() {
    // The invitation origin the applications' runtime configuration names, on which the server
    // makes invitation links; its other origins are not the server's concern.
    const std::string runtimeConfig = serverHome_.filePath("runtime-config.json").toStdString();
    writeText(runtimeConfig,
              nlohmann::json{{"QuorlaServerBaseURL", "http://127.0.0.1:1"},
                             {"QuorlaInvitationWebOrigin", "https://invite.quorla.localhost"}}
                  .dump());
    server_ = std::make_unique<local_server::testing::LocalServerProcess>(
        local_server::testing::LocalServerProcess::Options{
            .home = serverHome_.path().toStdString(),
            .dataFolder = serverHome_.filePath("data").toStdString(),
            .port = port_,
            .documentsPort = documentsPort_,
            .extraArguments = {"--test-identity"},
            .environment = {{"QUORLA_RUNTIME_CONFIG", runtimeConfig}}});
    // Read back from the process, since the ports it serves on are what the configuration files
    // must name.
    port_ = server_->port();
    documentsPort_ = server_->documentsPort();
}

// True only for exit status 0; a process that gave no status compares unequal and counts as a
// failure. Having no server counts as stopped. The process object is dropped either way.
bool ExtensionsRun::stopServer() {
    const std::optional<int> status = server_ ? server_->terminate() : std::optional<int>(0);
    server_.reset();
    return status == 0;
}

// The server is stopped first, so the edit has the database file to itself, and the restarted
// server reads the edited data.
void ExtensionsRun::editServerStore(const std::function<void(local_server::StoreWriter&)>& edit) {
    if (server_ && !stopServer()) {
        throw std::runtime_error("the local server did not stop");
    }
    {
        // The block closes the store before startServer opens the same file again. The clock is
        // declared first so that it outlives the store using it. An exception leaving the block
        // skips the restart.
        const local_server::SystemServerClock clock;
        local_server::ServerStore store(
            std::filesystem::path(serverHome_.filePath("data").toStdString()) / "server.sqlite3",
            clock, local_server::StoreLimits{});
        store.write(edit);
    }
    startServer();
}

// Leaves the home as if someone had signed in with Apple and finished onboarding. A real anonymous
// account is made on the server and linked to a test identity, then the stored user is rewritten.
// It must run before the app starts, as runTheAppOnce does.
void ExtensionsRun::signInWithApple(const std::string& subject) {
    const std::string accessGroup = bundleText(runtime::kAuthAccessGroupInfoKey);
    const auto secrets = std::make_shared<secrets::FileSecretBackend>(
        secrets::secretsFolder(dataHome() / bundleText(runtime::kBundleIdentifierInfoKey)));
    {
        // The client holds plain pointers to the network manager and the clock, so it is declared
        // after them and destroyed before them.
        QNetworkAccessManager network;
        runtime::MonotonicClock monotonic;
        const std::shared_ptr<runtime::SystemAppClock> wall = runtime::SystemAppClock::system();
        const auto client = firebase_adapters::CloudAuthClient::create(
            local_server::testing::clientCloudConfig(port_, documentsPort_),
            {.network = &network, .clock = &monotonic}, *wall, accessGroup, secrets, "");
        const auto user = runtime::runToCompletion(client->signInAnonymously({}));
        const firebase_adapters::PendingCloudCredential credential{
            .providerId = std::string(local_server::kTestIdentityProviderId),
            .oauthIdToken = local_server::makeTestIdentityToken(subject)};
        (void)runtime::runToCompletion(client->linkWithCredential(credential, user.uid, {}));
        // Offloaded work is finished while the client still exists and before the stored user is
        // read back below.
        runtime::finishOffloadedWork();
    }
    const secrets::SecretReadResult stored =
        secrets->read(accessGroup, firebase_adapters::kCloudAuthUserKey);
    auto record = stored.data ? firebase_adapters::decodeCloudAuthUser(*stored.data) : std::nullopt;
    if (!record) {
        throw std::runtime_error("the signed-in user was not stored");
    }
    // The link was made with the test provider, so the record names that one. Only the provider
    // list is replaced; the account and its tokens stay those the server issued.
    record->providerIDs = {"apple.com"};
    // The backend reports success as 0.
    if (secrets->update(accessGroup, firebase_adapters::kCloudAuthUserKey,
                        firebase_adapters::encodeCloudAuthUser(*record)) != 0) {
        throw std::runtime_error("the signed-in user could not be stored");
    }
    // The onboarding that sign-in ends with is behind the user.
    shared_preferences::PreferencesFile preferences(
        std::filesystem::path(home_->path().toStdString()) / ".config" /
        bundleText(runtime::kBundleIdentifierInfoKey) / "preferences.ini");
    preferences.set(QVariant(true), app_composition::OnboardingStore::completionKey);
    if (!preferences.synchronize()) {
        throw std::runtime_error("the application's preferences could not be written");
    }
}

// The reference stays good when more apps are started: the vector holds pointers, so growing it
// does not move the process. It ends with the run.
QuorlaProcess& ExtensionsRun::startApp(const QStringList& arguments,
                                       const std::vector<std::pair<QString, QString>>& environment,
                                       const std::optional<QString>& display) {
    return *apps_.emplace_back(
        std::make_unique<QuorlaProcess>(QuorlaProcess::Options{.arguments = arguments,
                                                               .home = home_,
                                                               .sessionBusAddress = bus_.address(),
                                                               .display = display,
                                                               .environment = environment}));
}

::testing::AssertionResult ExtensionsRun::runTheAppOnce(const std::string& subject,
                                                        AppList& firstList) {
    // The sign-in comes first because the app looks for its user at the start. After success the
    // app has ended and its database holds at least one list, ready for the widget or another
    // start.
    signInWithApple(subject);
    QuorlaProcess& app = startApp();
    if (auto shown = showsTheTaskList(app.program()); !shown) {
        return shown;
    }
    if (auto stored = waitForFirstList(app.program(), firstList); !stored) {
        return stored;
    }
    // A missing status also differs from 0 and is reported as -1.
    if (const std::optional<int> status = app.program().terminate(); status != 0) {
        return ::testing::AssertionFailure() << "the application ended with " << status.value_or(-1)
                                             << ": " << app.program().errorOutput().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The configuration is written before the start, so the widget opens with its list already chosen;
// a later call overwrites it.
ui::testing::ProbedProgram& ExtensionsRun::startWidget(const AppList& list,
                                                       const std::optional<QString>& display) {
    writeText(home_->path().toStdString() + "/.config/quorla-widget/widgets.ini",
              "[default]\nworkspaceId=" + list.workspaceId + "\nworkspaceName=Home\nsourceId=" +
                  list.id + "\nsourceName=" + list.name + "\nassignedToMeOnly=false\n");
    QProcessEnvironment environment = programEnvironment();
    // Only a caller that names a display gets the xcb platform; the environment is otherwise built
    // without DISPLAY.
    if (display) {
        environment.insert("DISPLAY", *display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
    }
    return *extensions_.emplace_back(std::make_unique<ui::testing::ProbedProgram>(
        QUORLA_WIDGET_PROGRAM, QStringList{"--family", "medium"}, environment));
}

ui::testing::ProbedProgram& ExtensionsRun::startShare(const QStringList& arguments) {
    return *extensions_.emplace_back(std::make_unique<ui::testing::ProbedProgram>(
        QUORLA_SHARE_PROGRAM, arguments, programEnvironment()));
}

// Starts from an empty environment, so the developer's own folders, bus and language do not leak
// in. LANG is fixed because tests compare English texts.
QProcessEnvironment ExtensionsRun::programEnvironment() const {
    const QString home = home_->path();
    QProcessEnvironment environment;
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(bus_.address()));
    environment.insert("LANG", "en_US.UTF-8");
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    ui::testing::passSanitizerOptions(environment);
    return environment;
}

// Has to name the same folder as XDG_DATA_HOME above, or the databases and secrets of the programs
// are not found.
std::filesystem::path ExtensionsRun::dataHome() const {
    return std::filesystem::path(home_->path().toStdString()) / ".local/share";
}

::testing::AssertionResult ExtensionsRun::waitForFirstList(ui::testing::ProbedProgram& app,
                                                           AppList& first) const {
    // The probed items are ignored; each poll reads the databases anew until a list appears.
    // `first` is left untouched on failure.
    std::vector<AppList> lists;
    if (!app.waitUntil([&](const auto&) {
            lists = appLists();
            return !lists.empty();
        })) {
        return ::testing::AssertionFailure() << "the account database holds no list";
    }
    first = lists.front();
    return ::testing::AssertionSuccess();
}

// Takes the rows of the first database that has any and does not look at the rest. Equal order
// keys fall back to the id, so the front list is the same on each read.
std::vector<AppList> ExtensionsRun::appLists() const {
    std::vector<AppList> lists;
    for (const std::filesystem::path& file : databasesUnder(dataHome())) {
        sqlite3* database = nullptr;
        // Read-only, so that looking does not create or change a file the app may be using.
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            // Waits up to five seconds for a lock the running app holds instead of failing at
            // once.
            sqlite3_busy_timeout(database, 5000);
            sqlite3_stmt* statement = nullptr;
            // Fails on a database without this table, which then simply adds no rows.
            if (sqlite3_prepare_v2(
                    database,
                    "SELECT id, workspace_id, name, order_key FROM lists ORDER BY order_key, id",
                    -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    const auto column = [statement](int index) {
                        // SQLite's text pointer is valid only until the next step, so the text is
                        // copied here.
                        return std::string(
                            reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
                    };
                    lists.push_back({.id = column(0),
                                     .workspaceId = column(1),
                                     .name = column(2),
                                     .orderKey = column(3)});
                }
            }
            // Before the close, which SQLite refuses while a statement is open. A statement that
            // was never prepared is null, and finalizing null does nothing.
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        if (!lists.empty()) {
            return lists;
        }
    }
    return lists;
}

// Looks through the databases until one has a task with exactly this title. Nothing tells a
// missing task from a database that could not be read: both end in nullopt. If several tasks share
// the title, which one answers is not settled, so tests need distinct titles.
std::optional<std::string> ExtensionsRun::appListOfTask(const std::string& title) const {
    for (const std::filesystem::path& file : databasesUnder(dataHome())) {
        sqlite3* database = nullptr;
        std::optional<std::string> list;
        if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(database, 5000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(database, "SELECT list_id FROM tasks WHERE title = ?", -1,
                                   &statement, nullptr) == SQLITE_OK &&
                sqlite3_bind_text(statement, 1, title.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                list = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(database);
        if (list) {
            return list;
        }
    }
    return std::nullopt;
}

// A failed ASSERT returns from this function only, so the caller has to check HasFatalFailure
// before going on.
void signOutOfTheApp(ui::testing::ProbedProgram& app) {
    ASSERT_TRUE(app.click("app-shell-open-settings")) << shownScreen(app);
    ASSERT_TRUE(ui::testing::clickScrolledTo(app, "app-shell-settings-screen",
                                             "app-shell-settings-account-sign-out"))
        << shownScreen(app);
    ASSERT_TRUE(app.click("app-shell-settings-account-sign-out-confirm")) << shownScreen(app);
    ASSERT_TRUE(app.waitForItem("app-shell-onboarding-screen", kExtensionsStartTimeout))
        << shownScreen(app) << app.errorOutput().toStdString();
}

::testing::AssertionResult showsTheTaskList(ui::testing::ProbedProgram& app) {
    // Uses the longer start timeout, since the app may have only just been launched.
    if (app.waitForItem("app-shell-task-list-screen", kExtensionsStartTimeout)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "no task list; shown: " << shownScreen(app) << app.errorOutput().toStdString();
}

// The steps run in order and stop at the first that fails: shown and enabled, then no longer
// moving, then one press. Without the wait for stillness a press could land where the item was a
// moment ago.
bool clickWhenShown(ui::testing::ProbedProgram& app, const std::string& identifier) {
    return app.waitUntil([&](const std::vector<ui::testing::ProbedItem>& items) {
        return std::ranges::any_of(items, [&](const ui::testing::ProbedItem& item) {
            return item.visible && item.enabled && item.id == identifier;
        });
    }) && app.waitUntilStill(identifier) &&
           app.click(identifier);
}

// The whole text has to match, so "27 uses left" is not found in an item reading "127 uses left".
bool showsText(const std::vector<ui::testing::ProbedItem>& items, const std::string& identifier,
               const std::string& text) {
    for (const ui::testing::ProbedItem& item : items) {
        if (item.visible && item.id == identifier && item.text == text) {
            return true;
        }
    }
    return false;
}

// Keeps the items' order and repeats. Prefix and suffix are tested separately and may overlap:
// "row-title" matches the prefix "row-" with the suffix "-title".
std::vector<std::string> shownTexts(const std::vector<ui::testing::ProbedItem>& items,
                                    const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> texts;
    for (const ui::testing::ProbedItem& item : items) {
        if (item.visible && item.id.starts_with(prefix) && item.id.ends_with(suffix)) {
            texts.push_back(item.text);
        }
    }
    return texts;
}

}  // namespace quorla::app::testing
