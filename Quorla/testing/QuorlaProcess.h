// The quorla executable started as a process for a test: its own HOME and XDG folders, offscreen,
// a session bus when given one, and the automation report and screen probe it writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "UI/testing/ProbedProgram.h"
#include "UI/testing/ProgramSanitizerOptions.h"

namespace quorla::app::testing {

// A HOME of its own, fresh unless given (XDG data, config, cache and a 0700 runtime folder inside
// it), LANG=en_US.UTF-8 and no session bus unless given one, so secrets go to the owner-only file.
// The configuration files are written under <XDG_CONFIG_HOME>/quorla before the start; none leaves
// that file as it is.
class QuorlaProcess {
public:
    struct Options {
        std::optional<nlohmann::json> cloudConfig{};
        std::optional<nlohmann::json> runtimeConfig{};
        QStringList arguments{};
        // An earlier start's HOME, for a start that finds what that one stored.
        std::shared_ptr<QTemporaryDir> home{};
        // Started as a user starts it: through scripts/run over this build, `arguments` after
        // its "--".
        bool throughRunScript = false;
        // In a network namespace of its own that holds only loopback (scripts/with-own-network),
        // where the machine allows one; see isolatedFromNetwork().
        bool withoutNetwork = false;
        // The session bus it talks on (DBUS_SESSION_BUS_ADDRESS); none: no bus.
        std::optional<std::string> sessionBusAddress{};
        // Without a session bus given, no DBUS_SESSION_BUS_ADDRESS at all, as a desktop that starts
        // no bus leaves it, rather than an address where nothing answers.
        bool sessionBusAddressUnset = false;
        // On this X display (VirtualDisplay::name()) through Qt's xcb platform, not offscreen.
        std::optional<QString> display{};
        // LANG, which decides the languages the program prefers.
        QString language = QStringLiteral("en_US.UTF-8");
        // More variables of the program's environment.
        std::vector<std::pair<QString, QString>> environment{};
        // A folder the program may read but not write: as root (whom permissions do not stop) a
        // read-only bind mount in a mount namespace of the program's own, else its permissions.
        std::optional<std::filesystem::path> readOnlyFolder{};
        // <XDG_DATA_HOME> a file system of this many bytes of its own, which the test can fill
        // (fillDataFolder): a tmpfs mounted there while this lives, where
        // smallDataFoldersAllowed().
        std::optional<std::int64_t> dataFolderBytes{};
        // Each line the program logs starts with its type: "info: ", "warning: ", ...
        bool typedLog = false;
        // The program file started instead of this build's (builtProgram()): a copy of it
        // installed elsewhere.
        std::optional<std::filesystem::path> program{};
        // In a sanitized build, how much of each allocation's stack the program records.
        ui::testing::AllocationStacks allocationStacks =
            ui::testing::AllocationStacks::toFirstLibraryFrame;
        // As another user of the computer, for a test run as root: the HOME and the probe are
        // given to that user, and the program starts through setpriv with no other groups.
        std::optional<ui::testing::ProgramUser> user{};
    };

    // A local server the run started through scripts/run goes on in a session of its own, past
    // the program's group (other users' apps may use it): the end of this object ends one still
    // running.
    explicit QuorlaProcess(const Options& options);
    // This build's program file.
    [[nodiscard]] static std::filesystem::path builtProgram();
    // Whether this machine lets a test make a folder read-only for its program.
    [[nodiscard]] static bool readOnlyFoldersAllowed();
    // Whether it lets a test give its program a data folder of a size of its own (as root).
    [[nodiscard]] static bool smallDataFoldersAllowed();
    ~QuorlaProcess();
    QuorlaProcess(const QuorlaProcess&) = delete;
    QuorlaProcess& operator=(const QuorlaProcess&) = delete;

    // The report's lines so far, each parsed; a line that does not parse is left out.
    [[nodiscard]] std::vector<nlohmann::json> report() const;
    // Until a line of the report equals `line` in every key `line` has; false when the time ran
    // out or the program ended first. The program is another process: real time passes.
    [[nodiscard]] bool waitForReport(const nlohmann::json& line, int timeoutMilliseconds = 30000);

    [[nodiscard]] ui::testing::ProbedProgram& program() { return *program_; }
    // Whether the program runs without any network but loopback: asked for, and allowed here.
    [[nodiscard]] bool isolatedFromNetwork() const { return isolated_; }
    [[nodiscard]] const std::shared_ptr<QTemporaryDir>& home() const { return home_; }
    // The environment a person's other programs start with beside this one: the same HOME, XDG
    // folders, language, session bus and display, and nothing that names a configuration.
    [[nodiscard]] QProcessEnvironment companionEnvironment() const;
    // `program` started as the person starts it beside this one, in its network (the program's
    // namespace while isolated from the network), with companionEnvironment() and `typedLog` as
    // given to this one.
    [[nodiscard]] std::unique_ptr<ui::testing::ProbedProgram> startCompanion(
        const QString& program, const QStringList& arguments) const;
    // <XDG_DATA_HOME> of the program.
    [[nodiscard]] std::filesystem::path dataHome() const;
    // The read-only folder writable again while the program runs, as a person mends it; false
    // when that failed.
    [[nodiscard]] bool makeReadOnlyFolderWritable();
    // Fills the program's data folder (`dataFolderBytes`) to its last byte with a file of the
    // test's, or removes that file again; false when that failed.
    [[nodiscard]] bool fillDataFolder();
    [[nodiscard]] bool emptyDataFolder();
    // <XDG_RUNTIME_DIR> of the program.
    [[nodiscard]] std::filesystem::path runtimeHome() const;
    // The local server scripts/run says it runs for this HOME, whether or not it still runs.
    [[nodiscard]] std::optional<pid_t> localServerPid() const;
    // The quorla program a run through scripts/run started, while it runs.
    [[nodiscard]] std::optional<pid_t> appPid();
    // Whether `pid` runs: a killed child nobody has reaped yet runs no more.
    [[nodiscard]] static bool isRunning(pid_t pid);

    // A cloud configuration whose servers are loopback ports nothing listens on.
    [[nodiscard]] static nlohmann::json closedCloudConfig();
    // A runtime configuration whose origins are loopback ports nothing listens on.
    [[nodiscard]] static nlohmann::json closedRuntimeConfig();

private:
    std::shared_ptr<QTemporaryDir> home_;
    bool throughRunScript_ = false;
    // A folder whose permissions were taken away, given back at the end.
    std::optional<std::filesystem::path> lockedFolder_;
    // The folder bound read-only in the program's mount namespace.
    std::optional<std::filesystem::path> mountedReadOnly_;
    // Whether <XDG_DATA_HOME> is a file system of its own, unmounted at the end.
    bool smallDataFolder_ = false;
    // Runs `command` (a shell command) in the program's mount namespace; whether it succeeded.
    [[nodiscard]] bool inProgramMounts(const QString& command) const;
    // What the program and its companions start with (companionEnvironment()).
    QProcessEnvironment companion_;
    QString reportFile_;
    bool isolated_ = false;
    std::unique_ptr<ui::testing::ProbedProgram> program_;
};

}  // namespace quorla::app::testing
