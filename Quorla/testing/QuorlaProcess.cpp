#include "Quorla/testing/QuorlaProcess.h"
#include "UI/testing/ProgramSanitizerOptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>
#include <csignal>
#include <stdexcept>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QtTest/QTest>

namespace quorla::app::testing {

namespace {

// A loopback origin nothing listens on: the port was free a moment ago and is closed again.
std::string closedOrigin() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("no loopback port");
    }
    return "http://127.0.0.1:" + std::to_string(server.serverPort());
}

void writeJson(const QString& file, const nlohmann::json& value) {
    std::ofstream(file.toStdString()) << value.dump();
}

// Whether `line` holds every key of `wanted` with the same value.
bool matches(const nlohmann::json& line, const nlohmann::json& wanted) {
    for (const auto& [key, value] : wanted.items()) {
        if (!line.contains(key) || line.at(key) != value) {
            return false;
        }
    }
    return true;
}

// Whether this machine lets the test make a network namespace and bring its loopback up: a
// container may refuse.
bool networkNamespacesAllowed() {
    static const bool allowed = [] {
        QProcess probe;
        probe.start(QStringLiteral(QUORLA_OWN_NETWORK_SCRIPT), {QStringLiteral("--check")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
               probe.exitCode() == 0;
    }();
    return allowed;
}

// Whether the program may be given a mount namespace of its own (`unshare -m`).
bool mountNamespacesAllowed() {
    static const bool allowed = [] {
        QProcess probe;
        probe.start(QStringLiteral("unshare"),
                    {QStringLiteral("-m"), QStringLiteral("--"), QStringLiteral("true")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
               probe.exitCode() == 0;
    }();
    return allowed;
}

// The parent and the executable's file name of a process, from /proc.
std::optional<std::pair<pid_t, std::string>> parentAndExecutableOf(
    const std::filesystem::path& entry) {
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

// `text` quoted for the shell.
QString shellQuoted(const std::filesystem::path& path) {
    QString text = QString::fromStdString(path.string());
    return "'" + text.replace("'", R"('\'')") + "'";
}

// The file the test fills a small data folder with.
constexpr const char* kFillerName = "quorla-test-filler";

// The message pattern of `typedLog`.
constexpr const char* kTypedLogPattern = "%{type}: %{message}";

// Gives `folder` and everything in it to `user`.
void giveToUser(const std::filesystem::path& folder, const ui::testing::ProgramUser& user) {
    const auto give = [&user](const std::filesystem::path& path) {
        if (::lchown(path.c_str(), user.uid, user.gid) != 0) {
            throw std::runtime_error("cannot give " + path.string() + " to another user");
        }
    };
    give(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        give(entry.path());
    }
}

// Kills the local server `pid` names while it runs, and waits a while for its end: no child of
// this process, another reaps it.
void endLeftServer(const std::optional<pid_t>& pid) {
    if (!pid || !QuorlaProcess::isRunning(*pid)) {
        return;
    }
    const auto found = parentAndExecutableOf(std::filesystem::path("/proc") / std::to_string(*pid));
    if (!found || found->second != "quorla-local-server") {
        return;
    }
    ::kill(*pid, SIGKILL);
    QDeadlineTimer deadline(10000);
    while (QuorlaProcess::isRunning(*pid) && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
}

}  // namespace

QuorlaProcess::QuorlaProcess(const Options& options)
    : home_(options.home ? options.home : std::make_shared<QTemporaryDir>()),
      throughRunScript_(options.throughRunScript) {
    const QString home = home_->path();
    const QString config = home + "/.config";
    const QString runtime = home + "/runtime";
    for (const QString& folder :
         {config + "/quorla", home + "/.local/share", home + "/.cache", runtime}) {
        QDir().mkpath(folder);
    }
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (options.cloudConfig) {
        writeJson(config + "/quorla/cloud-config.json", *options.cloudConfig);
    }
    if (options.runtimeConfig) {
        writeJson(config + "/quorla/runtime-config.json", *options.runtimeConfig);
    }
    // Each start in a HOME writes a report of its own.
    for (int start = 1; reportFile_.isEmpty() || QFile::exists(reportFile_); ++start) {
        reportFile_ = home + QStringLiteral("/report-%1.jsonl").arg(start);
    }
    // Taken at once: a start made right after this one, before this program wrote a line, takes
    // the next.
    QFile(reportFile_).open(QIODevice::WriteOnly);
    if (options.user) {
        giveToUser(home.toStdString(), *options.user);
    }

    QProcessEnvironment environment;
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("LANG", options.language);
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    // Without a bus of the test's, one that cannot be reached: given no address at all, the bus
    // library of a program on a display launches a session bus for that display (autolaunch), and
    // the sanitizer finds what it read from the launcher leaked at the program's end.
    if (options.sessionBusAddress || !options.sessionBusAddressUnset) {
        environment.insert(
            "DBUS_SESSION_BUS_ADDRESS",
            options.sessionBusAddress
                ? QString::fromStdString(*options.sessionBusAddress)
                : QStringLiteral("unix:path=") + runtime + QStringLiteral("/no-bus"));
    }
    if (options.display) {
        environment.insert("DISPLAY", *options.display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
    }
    if (options.typedLog) {
        environment.insert("QT_MESSAGE_PATTERN", kTypedLogPattern);
    }
    ui::testing::passSanitizerOptions(environment, options.allocationStacks);
    companion_ = environment;
    for (const auto& [name, value] : options.environment) {
        environment.insert(name, value);
    }
    if (qEnvironmentVariableIsSet("QUORLA_UI_SNAPSHOTS")) {
        environment.insert("QUORLA_UI_SNAPSHOTS", qEnvironmentVariable("QUORLA_UI_SNAPSHOTS"));
    }
    environment.insert("QUORLA_AUTOMATION_REPORT", reportFile_);
    QString program = QString::fromStdString(options.program.value_or(builtProgram()).string());
    QStringList arguments = options.arguments;
    if (options.throughRunScript) {
        program = QStringLiteral(QUORLA_RUN_SCRIPT);
        arguments = QStringList{"--build-dir", QUORLA_BUILD_DIR, "--"} + options.arguments;
    }
    if (options.user) {
        arguments = QStringList{"--reuid",        QString::number(options.user->uid),
                                "--regid",        QString::number(options.user->gid),
                                "--clear-groups", "--",
                                program} +
                    arguments;
        program = QStringLiteral("setpriv");
    }
    isolated_ = options.withoutNetwork && networkNamespacesAllowed();
    QStringList mounts;
    if (options.readOnlyFolder && ::geteuid() == 0 && mountNamespacesAllowed()) {
        // Bound over itself read-only where only the program sees it.
        const QString folder = shellQuoted(*options.readOnlyFolder);
        mounts << "mount --bind " + folder + " " + folder << "mount -o remount,bind,ro " + folder;
        mountedReadOnly_ = options.readOnlyFolder;
    } else if (options.readOnlyFolder) {
        lockedFolder_ = options.readOnlyFolder;
        std::filesystem::permissions(
            *lockedFolder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
            std::filesystem::perm_options::replace);
    }
    if (options.dataFolderBytes && smallDataFoldersAllowed()) {
        // Where this process sees it too, so the test reads and fills it as the program writes;
        // unmounted when this ends.
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1").arg(*options.dataFolderBytes),
                     QStringLiteral("tmpfs"), QString::fromStdString(dataHome().string())});
        if (!mount.waitForFinished(60000) || mount.exitStatus() != QProcess::NormalExit ||
            mount.exitCode() != 0) {
            throw std::runtime_error("no file system of its own for the data folder");
        }
        smallDataFolder_ = true;
    }
    if (!mounts.isEmpty()) {
        // The program replaces the shell, and its pid holds the namespace.
        arguments =
            QStringList{"-m",   "--", "sh", "-c", mounts.join(" && ") + R"( && exec "$0" "$@")",
                        program} +
            arguments;
        program = QStringLiteral("unshare");
    }
    if (isolated_) {
        arguments.prepend(program);
        program = QStringLiteral(QUORLA_OWN_NETWORK_SCRIPT);
    }
    program_ =
        std::make_unique<ui::testing::ProbedProgram>(program, arguments, environment, options.user);
}

QuorlaProcess::~QuorlaProcess() {
    // The program ends first, then its folder opens again for the temporary folder's removal.
    program_.reset();
    if (throughRunScript_) {
        endLeftServer(localServerPid());
    }
    if (smallDataFolder_) {
        QProcess::execute(QStringLiteral("umount"),
                          {QStringLiteral("-l"), QString::fromStdString(dataHome().string())});
    }
    if (lockedFolder_) {
        std::filesystem::permissions(*lockedFolder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
}

std::filesystem::path QuorlaProcess::builtProgram() {
    return QUORLA_PROGRAM;
}

bool QuorlaProcess::readOnlyFoldersAllowed() {
    return ::geteuid() != 0 || mountNamespacesAllowed();
}

bool QuorlaProcess::smallDataFoldersAllowed() {
    return ::geteuid() == 0 && mountNamespacesAllowed();
}

bool QuorlaProcess::inProgramMounts(const QString& command) const {
    QProcess process;
    process.start(QStringLiteral("nsenter"),
                  {QStringLiteral("--mount=/proc/%1/ns/mnt").arg(program_->process().processId()),
                   QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), command});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool QuorlaProcess::makeReadOnlyFolderWritable() {
    if (mountedReadOnly_) {
        return inProgramMounts("mount -o remount,bind,rw " + shellQuoted(*mountedReadOnly_));
    }
    if (!lockedFolder_) {
        return false;
    }
    std::error_code error;
    std::filesystem::permissions(*lockedFolder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    lockedFolder_.reset();
    return !error;
}

bool QuorlaProcess::fillDataFolder() {
    if (!smallDataFolder_) {
        return false;
    }
    // Whole pages first, then nothing more fits: the file system has no byte left.
    std::ofstream filler(dataHome() / kFillerName, std::ios::binary);
    const std::string page(4096, '\0');
    while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) && filler.flush()) {
    }
    filler.close();
    std::ofstream more(dataHome() / kFillerName, std::ios::binary | std::ios::app);
    return !(more.put('\0') && more.flush());
}

bool QuorlaProcess::emptyDataFolder() {
    std::error_code error;
    return std::filesystem::remove(dataHome() / kFillerName, error);
}

QProcessEnvironment QuorlaProcess::companionEnvironment() const {
    return companion_;
}

std::unique_ptr<ui::testing::ProbedProgram> QuorlaProcess::startCompanion(
    const QString& program, const QStringList& arguments) const {
    if (!isolated_) {
        return std::make_unique<ui::testing::ProbedProgram>(program, arguments,
                                                            companionEnvironment());
    }
    // unshare became the shell and then the program: its pid holds the namespace.
    const QString network =
        QStringLiteral("--net=/proc/%1/ns/net").arg(program_->process().processId());
    return std::make_unique<ui::testing::ProbedProgram>(
        QStringLiteral("nsenter"), QStringList{network, QStringLiteral("--"), program} + arguments,
        companionEnvironment());
}

std::filesystem::path QuorlaProcess::dataHome() const {
    return std::filesystem::path(home_->path().toStdString()) / ".local/share";
}

std::filesystem::path QuorlaProcess::runtimeHome() const {
    return std::filesystem::path(home_->path().toStdString()) / "runtime";
}

std::optional<pid_t> QuorlaProcess::localServerPid() const {
    std::ifstream file(runtimeHome() / "quorla-local" / "server.pid");
    pid_t pid = 0;
    return file >> pid ? std::optional(pid) : std::nullopt;
}

std::optional<pid_t> QuorlaProcess::appPid() {
    const auto script = static_cast<pid_t>(program_->process().processId());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const auto found = parentAndExecutableOf(entry.path());
        if (found && found->first == script && found->second == "quorla") {
            return static_cast<pid_t>(std::stoi(entry.path().filename().string()));
        }
    }
    return std::nullopt;
}

bool QuorlaProcess::isRunning(pid_t pid) {
    if (::kill(pid, 0) != 0) {
        return false;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ...": the name may hold spaces and parentheses.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

std::vector<nlohmann::json> QuorlaProcess::report() const {
    std::vector<nlohmann::json> lines;
    std::ifstream file(reportFile_.toStdString());
    for (std::string line; std::getline(file, line);) {
        auto value = nlohmann::json::parse(line, nullptr, false);
        if (!value.is_discarded()) {
            lines.push_back(std::move(value));
        }
    }
    return lines;
}

bool QuorlaProcess::waitForReport(const nlohmann::json& line, int timeoutMilliseconds) {
    const auto found = [&] {
        for (const auto& written : report()) {
            if (matches(written, line)) {
                return true;
            }
        }
        return false;
    };
    QDeadlineTimer deadline(timeoutMilliseconds);
    while (!deadline.hasExpired()) {
        if (found()) {
            return true;
        }
        if (program_->process().state() == QProcess::NotRunning) {
            return found();
        }
        QTest::qWait(20);
    }
    return found();
}

nlohmann::json QuorlaProcess::closedCloudConfig() {
    const std::string origin = closedOrigin();
    return {{"projectId", "quorla-local"},
            {"apiKey", "local-api-key"},
            {"googleClientId", "client-1.apps.example.com"},
            {"endpoints",
             {{"documents", closedOrigin()},
              {"identity", origin},
              {"secureToken", origin},
              {"googleAuthorize", origin + "/google/authorize"},
              {"googleToken", origin + "/google/token"}}}};
}

nlohmann::json QuorlaProcess::closedRuntimeConfig() {
    const std::string origin = closedOrigin();
    return {{"QuorlaServerBaseURL", origin}, {"QuorlaInvitationWebOrigin", origin}};
}

}  // namespace quorla::app::testing
