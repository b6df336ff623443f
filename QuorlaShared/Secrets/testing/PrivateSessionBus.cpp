/*
 * Starts real daemons as child processes and hands out the address of the bus they serve.
 * Construction goes in a fixed order: the folder, then the bus, whose printed address the keyring
 * daemon needs, then the keyring daemon, which is polled until it answers. Ending runs the other
 * way round. The two shared buses are created on demand under one mutex and torn down by a Qt post
 * routine. The address guard changes the environment of the whole process, which is how code that
 * takes no address is led to a private bus.
 */
#include "Secrets/testing/PrivateSessionBus.h"

#include <sys/prctl.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "Secrets/SecretServiceBackend.h"

namespace quorla::secrets::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// Bounds each single wait, not the whole start: the steps of one start can together take longer.
constexpr int kStartWaitMilliseconds = 10000;

// Our own configuration: no service folders, so nothing is started on demand.
constexpr char kBusConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Two random numbers in the name keep test processes that run at the same time apart. The folder
// is then narrowed to its owner.
fs::path makeFolder() {
    std::random_device random;
    auto folder = fs::temp_directory_path() /
                  ("quorla-bus-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    return folder;
}

// Starts a daemon owned by `daemons`. It is also sent SIGTERM when this thread ends, so a crashed
// test leaves none behind.
QProcess& startDaemon(std::vector<std::unique_ptr<QProcess>>& daemons, const QString& program,
                      const QStringList& arguments, const QProcessEnvironment& environment) {
    // The process joins the list before it starts, so the constructor's clean-up also covers one
    // that fails to start. It lives on the heap, so the returned reference stays valid when the
    // vector grows.
    auto& process = *daemons.emplace_back(std::make_unique<QProcess>());
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    // Runs in the child between fork and exec; the setting outlasts the exec and so applies to the
    // daemon itself.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start();
    if (!process.waitForStarted(kStartWaitMilliseconds)) {
        throw std::runtime_error(program.toStdString() + " did not start");
    }
    return process;
}

std::string startBus(const fs::path& folder, std::vector<std::unique_ptr<QProcess>>& daemons) {
    const auto configuration = folder / "bus.conf";
    // The stream is a temporary, closed at the end of this statement, so the configuration is on
    // disk before the daemon reads it.
    std::ofstream(configuration) << kBusConfiguration;
    // `--nofork` keeps the daemon as the direct child that `QProcess` can end, and
    // `--print-address=1` writes the address to standard output, read below.
    auto& bus = startDaemon(daemons, "dbus-daemon",
                            {"--config-file=" + QString::fromStdString(configuration.string()),
                             "--nofork", "--print-address=1"},
                            QProcessEnvironment::systemEnvironment());
    // Output can arrive in pieces, so this waits for a whole line; a partial address would be
    // useless.
    while (!bus.canReadLine()) {
        if (!bus.waitForReadyRead(kStartWaitMilliseconds)) {
            throw std::runtime_error("dbus-daemon printed no address");
        }
    }
    return bus.readLine().trimmed().toStdString();
}

void startSecretService(const fs::path& folder, const std::string& address,
                        std::vector<std::unique_ptr<QProcess>>& daemons) {
    const auto data = folder / "data";
    const auto runtime = folder / "run";
    fs::create_directories(data);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    auto environment = QProcessEnvironment::systemEnvironment();
    // The daemon inherits the environment of the test apart from these three variables, which tie
    // it to the private bus and to folders that go with it.
    environment.insert(kAddressVariable, QString::fromStdString(address));
    environment.insert("XDG_DATA_HOME", QString::fromStdString(data.string()));
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    auto& keyring = startDaemon(daemons, "gnome-keyring-daemon",
                                {"--foreground", "--unlock", "--components=secrets"}, environment);
    // The login keyring's password, read from standard input and unlocked at once.
    keyring.write("quorla-test");
    keyring.waitForBytesWritten(kStartWaitMilliseconds);
    // Sends end of input, which tells the daemon that the password is complete.
    keyring.closeWriteChannel();

    // The daemon announces nothing when its service is up, so ask until it answers.
    const SessionBusAddress pointed(address);
    // `secretServiceAnswers` takes no address, so `pointed` has to stay alive through the whole
    // loop. The deadline is checked after a failed ping, so with pings of up to 200 ms the loop
    // can run slightly past its 10 seconds.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartWaitMilliseconds);
    while (!secretServiceAnswers(std::chrono::milliseconds(200))) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("gnome-keyring-daemon did not answer on the bus");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The buses of the process. They end with the application, while Qt can still end their
// daemons; without an application, when the process exits.
struct Buses {
    std::mutex mutex;
    std::unique_ptr<PrivateSessionBus> withSecretService;
    std::unique_ptr<PrivateSessionBus> bare;
};

// Constructed on the first call, so no bus state exists in a process that asks for none.
Buses& buses() {
    static Buses instance;
    return instance;
}

// Registered once for each bus that was started, so it can run twice; the second run finds both
// pointers empty and does nothing.
void endBuses() {
    const std::lock_guard guard(buses().mutex);
    buses().withSecretService.reset();
    buses().bare.reset();
}

}  // namespace

PrivateSessionBus::PrivateSessionBus(bool secretService) : folder_(makeFolder()) {
    try {
        address_ = startBus(folder_, daemons_);
        if (secretService) {
            startSecretService(folder_, address_, daemons_);
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the daemons already started and
        // the folder are cleaned up here.
        end();
        throw;
    }
}

PrivateSessionBus::~PrivateSessionBus() {
    end();
}

void PrivateSessionBus::end() noexcept {
    // Last started goes first, so the keyring daemon ends while its bus still runs.
    while (!daemons_.empty()) {
        QProcess& daemon = *daemons_.back();
        daemon.terminate();
        // A daemon that ignores SIGTERM for 10 seconds is killed, so ending cannot hang on it
        // without limit.
        if (!daemon.waitForFinished(kStartWaitMilliseconds)) {
            daemon.kill();
            daemon.waitForFinished(kStartWaitMilliseconds);
        }
        daemons_.pop_back();
    }
    // The error code overload reports a failed removal instead of throwing, which in a `noexcept`
    // function would end the process.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

const PrivateSessionBus& PrivateSessionBus::withSecretService() {
    const std::lock_guard guard(buses().mutex);
    if (!buses().withSecretService) {
        // The constructor is private, hence `new` instead of `std::make_unique`. If it throws, the
        // pointer stays empty and the next call tries again.
        buses().withSecretService.reset(new PrivateSessionBus(true));
        qAddPostRoutine(endBuses);
    }
    return *buses().withSecretService;
}

const PrivateSessionBus& PrivateSessionBus::bare() {
    const std::lock_guard guard(buses().mutex);
    if (!buses().bare) {
        buses().bare.reset(new PrivateSessionBus(false));
        qAddPostRoutine(endBuses);
    }
    return *buses().bare;
}

SessionBusAddress::SessionBusAddress(const std::string& address) {
    // Copied before the variable is overwritten. A variable that was not set leaves `previous_`
    // empty, which the destructor tells apart from one set to empty text and answers by unsetting
    // it.
    if (const char* current = std::getenv(kAddressVariable)) {
        previous_ = current;
    }
    ::setenv(kAddressVariable, address.c_str(), 1);
}

SessionBusAddress::~SessionBusAddress() {
    if (previous_) {
        ::setenv(kAddressVariable, previous_->c_str(), 1);
    } else {
        ::unsetenv(kAddressVariable);
    }
}

}  // namespace quorla::secrets::testing
