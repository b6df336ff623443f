/*
 * Lays out a temporary home folder and runs the share program inside it. The constructor makes the
 * folders and a cloud configuration, the sign-in methods add a stored user and a runtime
 * configuration, and `start` points the program's environment at all of this. A sign-in belongs
 * before `start`, so that the program finds the user when it launches. The data folder is the
 * common ground: the user is stored below it, and the program receives it as XDG_DATA_HOME.
 */
#include "QuorlaShare/testing/QuorlaShareProcess.h"

#include <fstream>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include "FirebaseAdapters/Auth/CloudAuthUser.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/BundleInfo.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/SecretBackendChoice.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/testing/ProgramSanitizerOptions.h"

namespace quorla::share::testing {

QuorlaShareProcess::QuorlaShareProcess() {
    const QString home = home_.path();
    for (const QString& folder :
         {home + "/.config/quorla", home + "/.local/share", home + "/.cache", home + "/runtime"}) {
        QDir().mkpath(folder);
    }
    // `mkpath` leaves the permissions to the umask, while a runtime folder has to belong to its
    // owner alone.
    QFile::setPermissions(home + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The stream is a temporary, so the file is complete and closed when the statement ends.
    std::ofstream((home + "/.config/quorla/cloud-config.json").toStdString())
        << R"({"projectId": "quorla-tests", "apiKey": "test-key",)"
        << R"( "endpoints": {"identity": "http://127.0.0.1:9", "secureToken": "http://127.0.0.1:9",)"
        << R"( "documents": "http://127.0.0.1:9"}})";
}

// `program_` is declared after `home_` and so destroyed before it: the folder outlives the
// program's handle.
QuorlaShareProcess::~QuorlaShareProcess() = default;

void QuorlaShareProcess::signIn() {
    storeUser("u1", "token-u1", 1e15);
    std::ofstream((home_.path() + "/.config/quorla/runtime-config.json").toStdString())
        << R"({"QuorlaServerBaseURL": "http://127.0.0.1:9"})";
}

void QuorlaShareProcess::signInToLocalServer(const std::string& uid, const std::string& idToken,
                                             double expiresAtMilliseconds, std::uint16_t port,
                                             std::uint16_t documentsPort) {
    storeUser(uid, idToken, expiresAtMilliseconds);
    const std::string server = "http://127.0.0.1:" + std::to_string(port);
    // Opening truncates, so this replaces the constructor's configuration. With ports 5000 and
    // 5001, identity and secureToken get paths on 5000, and documents gets 5001 without a path.
    std::ofstream((home_.path() + "/.config/quorla/cloud-config.json").toStdString())
        << R"({"projectId": "quorla-local", "apiKey": "quorla-local",)"
        << R"( "endpoints": {"identity": ")" << server << R"(/identity", "secureToken": ")"
        << server << R"(/securetoken", "documents": "http://127.0.0.1:)" << documentsPort
        << R"("}})";
    std::ofstream((home_.path() + "/.config/quorla/runtime-config.json").toStdString())
        << R"({"QuorlaServerBaseURL": ")" << server << R"("})";
}

void QuorlaShareProcess::storeUser(const std::string& uid, const std::string& idToken,
                                   double expiresAtMilliseconds) {
    const runtime::BundleInfo& bundle = runtime::BundleInfo::main();
    // The folder carries the bundle identifier, the same text `main` sets as the application's
    // name.
    secrets::FileSecretBackend secrets(secrets::secretsFolder(
        dataHome() / bundle.text(runtime::kBundleIdentifierInfoKey).value_or("")));
    // Anything but 0 is a failure. Throwing stops the test here instead of letting it run on
    // without a user.
    if (secrets.add(bundle.text(runtime::kAuthAccessGroupInfoKey).value_or(""),
                    firebase_adapters::kCloudAuthUserKey,
                    firebase_adapters::encodeCloudAuthUser(
                        {.uid = uid,
                         .isAnonymous = false,
                         .refreshToken = "refresh-" + uid,
                         .idToken = idToken,
                         .expiresAtMilliseconds = expiresAtMilliseconds})) != 0) {
        throw std::runtime_error("the signed-in user could not be stored");
    }
    std::filesystem::create_directories(dataHome() /
                                        runtime::appGroupIdentifier(bundle).value_or("group"));
    shared_preferences::AppGroupPreferencesStore(bundle, dataHome())
        .set(QVariant(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301")),
             "quorla.share.installation-id");
}

void QuorlaShareProcess::start(const QStringList& arguments, bool dataHomeIsFile) {
    const QString home = home_.path();
    QString dataFolder = QString::fromStdString(dataHome().string());
    if (dataHomeIsFile) {
        dataFolder = home + "/data-home-file";
        std::ofstream(dataFolder.toStdString()) << "not a folder\n";
    }
    // Starts empty, so the test's own variables get in just where a line below passes them on, as
    // with PATH.
    QProcessEnvironment environment;
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_DATA_HOME", dataFolder);
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    // No session bus: the secure store falls back to its file.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home + "/no-bus");
    environment.insert("LANG", "en_US.UTF-8");
    environment.insert("TZ", "UTC");
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    ui::testing::passSanitizerOptions(environment);
    // Replaces the program of an earlier call. `program()` dereferences this pointer, so `start`
    // has to come first.
    program_ =
        std::make_unique<ui::testing::ProbedProgram>(QUORLA_SHARE_PROGRAM, arguments, environment);
}

// Names the real folder even when `start` gave the program a regular file instead.
std::filesystem::path QuorlaShareProcess::dataHome() const {
    return std::filesystem::path(home_.path().toStdString()) / ".local/share";
}

}  // namespace quorla::share::testing
