/*
 * Runs the server program as a child process for a test and learns its ports from what it prints.
 * The constructor goes through start(), which launches the program and parses its first lines of
 * standard output; when the ports must be repeatable, it calls start() again with other random
 * ports while the program reports them taken. Standard error is buffered apart and goes into the
 * exception texts, which that retry searches. A finished construction leaves process_ set, so the
 * other methods use it unchecked.
 */
#include "LocalServer/testing/LocalServerProcess.h"

#include <signal.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <random>
#include <stdexcept>

#include <QProcess>
#include <QProcessEnvironment>

namespace quorla::local_server::testing {
namespace {

// Bounds each single wait, not a whole start: launching and every further wait for output get 15
// seconds apiece.
constexpr int kWaitMilliseconds = 15000;

// Begins empty, so that of the test's own variables only PATH and the sanitizer options get
// through. `extra` goes in last and therefore replaces a default of the same name, HOME included.
QProcessEnvironment environmentFor(const std::filesystem::path& home,
                                   const std::map<std::string, std::string>& extra) {
    QProcessEnvironment environment;
    const auto path = QProcessEnvironment::systemEnvironment().value("PATH");
    environment.insert("PATH", path);
    environment.insert("HOME", QString::fromStdString(home.string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((home / "data").string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / "config").string()));
    environment.insert("QT_LOGGING_RULES", "*.debug=false");
    // A sanitized build's program reports as the tests do.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const auto value = QProcessEnvironment::systemEnvironment().value(name);
            !value.isEmpty()) {
            environment.insert(name, value);
        }
    }
    for (const auto& [name, value] : extra) {
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    return environment;
}

// Ports below this are left to the system's services.
constexpr int kLowestPort = 1024;
constexpr int kPortsTried = 20;

// The first port the kernel hands out on its own (ip_local_port_range); 32768 when it says none.
int firstEphemeralPort() {
    // A file that cannot be read fails the extraction, and a value of 1024 or less is refused too;
    // both give 32768.
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    int first = 0;
    return range >> first && first > kLowestPort ? first : 32768;
}

// The whole text has to be a number from 1 to 65535: "8080" passes, while "", "80a", "0" and
// "65536" throw.
std::uint16_t portOf(const std::string& text) {
    unsigned value = 0;
    const auto [next, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || next != text.data() + text.size() || value == 0 ||
        value > 65535) {
        throw std::runtime_error("not a port: " + text);
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::string LocalServerProcess::program() {
    return QUORLA_LOCAL_SERVER_PROGRAM;
}

LocalServerProcess::LocalServerProcess(Options options) {
    if (!options.keepsItsPorts || options.port != 0) {
        start(options);
        return;
    }
    const int below = std::max(kLowestPort + kPortsTried, firstEphemeralPort());
    std::mt19937 random(std::random_device{}());
    // The upper bound leaves room for the two ports after the chosen one: with `below` at 32768
    // the pick lies in 16384 to 32765, so port + 2 is at most 32767. The lowest possible `below`,
    // 1044, still gives ordered bounds, 1024 and 1041.
    std::uniform_int_distribution<int> pick(std::max(kLowestPort, below / 2), below - 3);
    std::string failures;
    for (int attempt = 0; attempt < kPortsTried; ++attempt) {
        options.port = static_cast<std::uint16_t>(pick(random));
        try {
            start(options);
            return;
        } catch (const std::runtime_error& error) {
            // Only a taken port is worth another pick. The words searched for come from the
            // program's error output, so rewording them there would end the retries.
            if (std::string(error.what()).find("cannot listen") == std::string::npos) {
                throw;
            }
            failures += std::string(error.what()) + "\n";
        }
        kill();
    }
    throw std::runtime_error("the local server found no free ports: " + failures);
}

void LocalServerProcess::start(const Options& options) {
    process_ = std::make_unique<QProcess>();
    QStringList arguments = {"--data", QString::fromStdString(options.dataFolder.string()),
                             "--port", QString::number(options.port)};
    if (options.documentsPort != 0) {
        arguments << "--documents-port" << QString::number(options.documentsPort);
    }
    if (options.assetsPort != 0) {
        arguments << "--assets-port" << QString::number(options.assetsPort);
    }
    for (const auto& argument : options.extraArguments) {
        arguments << QString::fromStdString(argument);
    }
    process_->setProcessEnvironment(environmentFor(options.home, options.environment));
    process_->setReadChannel(QProcess::StandardOutput);
    process_->start(QString::fromStdString(program()), arguments);
    if (!process_->waitForStarted(kWaitMilliseconds)) {
        throw std::runtime_error("the local server did not start");
    }
    const auto nextLine = [this] {
        // One read may bring half a line, so this waits for a full one. A failed wait means that
        // the time ran out or the program ended.
        while (!process_->canReadLine()) {
            if (!process_->waitForReadyRead(kWaitMilliseconds)) {
                throw std::runtime_error("the local server did not report its ports: " +
                                         errorOutput());
            }
        }
        return process_->readLine().trimmed().toStdString();
    };
    auto line = nextLine();
    auto parts = QString::fromStdString(line).split(' ');
    // The assets line is optional: "assets 5003" then "listening 5001 5002" sets all three ports,
    // while without it assetsPort_ stays 0 and the line already read is checked below.
    if (parts.size() == 2 && parts[0] == "assets") {
        assetsPort_ = portOf(parts[1].toStdString());
        line = nextLine();
        parts = QString::fromStdString(line).split(' ');
    }
    if (parts.size() != 3 || parts[0] != "listening") {
        throw std::runtime_error("the local server said " + line + ": " + errorOutput());
    }
    port_ = portOf(parts[1].toStdString());
    documentsPort_ = portOf(parts[2].toStdString());
}

LocalServerProcess::~LocalServerProcess() {
    if (process_->state() != QProcess::NotRunning) {
        kill();
    }
}

std::int64_t LocalServerProcess::processId() const {
    return process_->processId();
}

LocalServerProcess::Options LocalServerProcess::onTheSamePorts(Options options) const {
    options.port = port_;
    options.documentsPort = documentsPort_;
    options.assetsPort = assetsPort_;
    return options;
}

std::optional<int> LocalServerProcess::terminate() {
    ::kill(static_cast<pid_t>(process_->processId()), SIGTERM);
    if (!process_->waitForFinished(kWaitMilliseconds)) {
        kill();
        return std::nullopt;
    }
    if (process_->exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process_->exitCode();
}

void LocalServerProcess::signal(int signal) {
    ::kill(static_cast<pid_t>(process_->processId()), signal);
}

std::optional<int> LocalServerProcess::waitForEnd(int milliseconds) {
    // waitForFinished also answers false for a process that has already ended, so without the
    // state check an ended program would look like a running one.
    if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(milliseconds)) {
        return std::nullopt;
    }
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

void LocalServerProcess::kill() {
    process_->kill();
    process_->waitForFinished(kWaitMilliseconds);
}

std::string LocalServerProcess::errorOutput() {
    // Reading empties the buffer, so a second call answers only what arrived since the first.
    return process_->readAllStandardError().toStdString();
}

LocalServerProcess::Finished LocalServerProcess::run(
    const std::vector<std::string>& arguments, const std::filesystem::path& home,
    const std::map<std::string, std::string>& environment) {
    QProcess process;
    QStringList list;
    for (const auto& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    process.setProcessEnvironment(environmentFor(home, environment));
    process.start(QString::fromStdString(program()), list);
    // This is also false when the program could not be started, so that case throws the same
    // error.
    if (!process.waitForFinished(kWaitMilliseconds)) {
        process.kill();
        process.waitForFinished(kWaitMilliseconds);
        throw std::runtime_error("the local server did not end");
    }
    return {.exitCode = process.exitCode(),
            .errorOutput = process.readAllStandardError().toStdString(),
            .output = process.readAllStandardOutput().toStdString()};
}

}  // namespace quorla::local_server::testing
