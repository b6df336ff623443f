/*
 * Builds the surroundings the widget program needs and starts it in them. ApplicationAccount opens
 * the account database and stores a user, a workspace, the lists and then the tasks through the
 * sync store; receiveTasks stores further pages while it lives. QuorlaWidgetProcess lays out a
 * temporary home with a configuration and a stored user, and start points the program there
 * through its environment. Both use the user "u1", and they meet on one database when the
 * account's containers root is the process's dataHome.
 */
#include "QuorlaWidget/testing/QuorlaWidgetProcess.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"
#include "AppLogic/testing/InitialSync/InitialAccountSyncHarness.h"
#include "FirebaseAdapters/Auth/CloudAuthUser.h"
#include "LocalDBModel/SyncStore/RepositorySyncStore.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/SecretBackendChoice.h"
#include "UI/testing/ProgramSanitizerOptions.h"

namespace quorla::widget::testing {
namespace {

using app_logic::testing::InitialAccountSyncHarness;

constexpr char kUser[] = "u1";
constexpr char kWorkspace[] = "w1";
// 2023-11-14T22:13:20Z.
constexpr double kStartMilliseconds = 1'700'000'000'000;

// The test environment with its bundle replaced by the build's own, so that the database lies
// where a program of this build looks for it.
persistence::AccountDatabaseEnvironment applicationEnvironment(
    const std::filesystem::path& containersRoot, std::shared_ptr<runtime::Clock> clock) {
    persistence::AccountDatabaseEnvironment environment =
        persistence::testing::accountDatabaseTestEnvironment(containersRoot, std::move(clock));
    environment.bundle = runtime::BundleInfo::main();
    return environment;
}

// Turns a refused store call into an exception, so that a half-filled account stops the test at
// once instead of showing later as a widget with missing rows.
template <class Result>
void requireStored(const Result& result, const char* what) {
    if (!result) {
        throw std::runtime_error(what);
    }
}

// Stores the documents as a whole first sync in a single page: no cursor, and already marked
// completed. The page is filed under "w1", so the lists and tasks passed in should belong to that
// workspace.
void storePage(const local_db::LocalInitialSyncStore& store, sync::SyncCollection collection,
               std::vector<local_db::LocalCollectionDocumentInput> documents) {
    requireStored(store.applyCollectionPage({.collection = collection,
                                             .cursor = std::nullopt,
                                             .documents = std::move(documents),
                                             .initialSyncCompleted = true,
                                             .workspaceId = domain::WorkspaceId{kWorkspace},
                                             .completesReread = false}),
                  "collection page refused");
}

}  // namespace

// The members are made in the order the class declares them, and each needs the one before: the
// clock goes into the session's environment, and the store works on the session's repository.
// Opening is asynchronous and is run to its end here, so the body finds an open database.
ApplicationAccount::ApplicationAccount(const std::filesystem::path& containersRoot,
                                       const std::vector<domain::List>& lists,
                                       const std::vector<domain::Task>& tasks)
    : clock_(std::make_shared<runtime::FakeClock>(kStartMilliseconds)),
      session_(runtime::runToCompletion(persistence::AccountDatabaseSession::open(
          kUser, std::nullopt, applicationEnvironment(containersRoot, clock_),
          &app_logic::InitialSyncDocumentMapper::rebuildProjectionFromRawDocument))),
      store_(std::make_shared<local_db::RepositorySyncStore>(session_.initialSyncRepository)) {
    requireStored(
        store_->applyUserSnapshot(app_logic::InitialSyncDocumentMapper::toUserSnapshotInput(
            InitialAccountSyncHarness::userDocument({kWorkspace}, false, kWorkspace),
            static_cast<std::int64_t>(kStartMilliseconds))),
        "user refused");
    requireStored(store_->applyWorkspaceSnapshot(
                      app_logic::InitialSyncDocumentMapper::toWorkspaceSnapshotInput(
                          domain::WorkspaceId{kWorkspace},
                          InitialAccountSyncHarness::workspaceDocument(kWorkspace),
                          static_cast<std::int64_t>(kStartMilliseconds))),
                  "workspace refused");
    // The lists carry revision 1, the member's initial value; receiveTasks then raises it, so the
    // first tasks carry 2.
    std::vector<local_db::LocalCollectionDocumentInput> listDocuments;
    for (const domain::List& list : lists) {
        listDocuments.push_back(local_db::testing::activeListDocument(list, revision_));
    }
    storePage(*store_, sync::SyncCollection::lists, std::move(listDocuments));
    receiveTasks(tasks);
}

ApplicationAccount::~ApplicationAccount() {
    // Offloaded work ends before the session closes, so that none of it meets a closed database.
    runtime::finishOffloadedWork();
    session_.close();
}

// Raises the revision on each call, so a task sent again carries a higher one than its stored
// copy: 2 from the constructor, 3 from the next call.
void ApplicationAccount::receiveTasks(const std::vector<domain::Task>& tasks) {
    ++revision_;
    std::vector<local_db::LocalCollectionDocumentInput> documents;
    for (const domain::Task& task : tasks) {
        documents.push_back(local_db::testing::activeTaskDocument(task, revision_));
    }
    storePage(*store_, sync::SyncCollection::tasks, std::move(documents));
}

// Lays out files only; the program pointer stays null until start, so program() may be used only
// after it.
QuorlaWidgetProcess::QuorlaWidgetProcess() {
    const QString home = home_.path();
    for (const QString& folder :
         {home + "/.config/quorla", home + "/.local/share", home + "/.cache", home + "/runtime"}) {
        QDir().mkpath(folder);
    }
    // The XDG rules ask that the runtime folder be open to its owner alone, and mkpath leaves the
    // permissions to the umask.
    QFile::setPermissions(home + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A stream creates no folders, so the config folder has to exist by now. The stream is a
    // temporary, which closes the file at the end of this statement.
    std::ofstream((configHome() / "quorla" / "cloud-config.json").string())
        << R"({"projectId": "quorla-tests", "apiKey": "test-key",)"
        << R"( "endpoints": {"identity": "http://127.0.0.1:9", "secureToken": "http://127.0.0.1:9",)"
        << R"( "documents": "http://127.0.0.1:9"}})";
    // Where the application's secure store keeps its items without a Secret Service.
    const runtime::BundleInfo& bundle = runtime::BundleInfo::main();
    // The folder is named by the bundle identifier, which main also sets as the application's
    // name, so the started program finds this item in its own data folder.
    secrets::FileSecretBackend secrets(secrets::secretsFolder(
        dataHome() / bundle.text(runtime::kBundleIdentifierInfoKey).value_or("")));
    // A result of zero means stored. The expiry, 1e15 ms, lies some 31,700 years after 1970, so
    // the token is not out of date during a test.
    if (secrets.add(bundle.text(runtime::kAuthAccessGroupInfoKey).value_or(""),
                    firebase_adapters::kCloudAuthUserKey,
                    firebase_adapters::encodeCloudAuthUser({.uid = kUser,
                                                            .isAnonymous = true,
                                                            .refreshToken = "refresh-u1",
                                                            .idToken = "token-u1",
                                                            .expiresAtMilliseconds = 1e15})) != 0) {
        throw std::runtime_error("the signed-in user could not be stored");
    }
}

// Members are destroyed in reverse order, so the program goes before the home folder it runs in is
// removed.
QuorlaWidgetProcess::~QuorlaWidgetProcess() = default;

void QuorlaWidgetProcess::start(const QStringList& arguments, const std::string& busAddress) {
    const QString home = home_.path();
    // Starts out empty, so of the test run's own variables only PATH and the sanitizer options are
    // carried over here.
    QProcessEnvironment environment;
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome().string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString(dataHome().string()));
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(busAddress));
    environment.insert("LANG", "en_US.UTF-8");
    environment.insert("TZ", "UTC");
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    ui::testing::passSanitizerOptions(environment);
    // On a second start the new program is made before the assignment destroys the former one.
    // Both share the home, so what the first run left there is found by the next.
    program_ =
        std::make_unique<ui::testing::ProbedProgram>(QUORLA_WIDGET_PROGRAM, arguments, environment);
}

// Has to name the same folder that the constructor creates under the home.
std::filesystem::path QuorlaWidgetProcess::dataHome() const {
    return std::filesystem::path(home_.path().toStdString()) / ".local/share";
}

std::filesystem::path QuorlaWidgetProcess::configHome() const {
    return std::filesystem::path(home_.path().toStdString()) / ".config";
}

}  // namespace quorla::widget::testing
