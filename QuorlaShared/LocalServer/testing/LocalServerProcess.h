// The quorla-local-server program started as a process for a test, on ports it reports.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QProcess;

namespace quorla::local_server::testing {

// Starts the program with `--data <dataFolder> --port <port>` (0: any free port), the extra
// arguments and an environment of HOME, XDG_DATA_HOME and XDG_CONFIG_HOME inside `home` plus
// `environment`, and waits for its "assets K" and "listening N M" lines; throws std::runtime_error
// with the program's error output when it ends or says something else first. Blocks only while
// starting and stopping.
class LocalServerProcess {
public:
    struct Options {
        std::filesystem::path home;
        std::filesystem::path dataFolder;
        std::uint16_t port = 0;
        // 0: the program's own choice, the HTTP port + 1 and + 2 when that is given, which
        // something else may hold by then; a restart passes every port its first run reported
        // (onTheSamePorts).
        std::uint16_t documentsPort = 0;
        std::uint16_t assetsPort = 0;
        // For a start a test means to repeat on the same ports: with no port given, the HTTP port
        // is chosen below the kernel's range of ephemeral ports, where no connection takes it or
        // the two after it by chance while the server is down, and another is tried while one of
        // the three is taken.
        bool keepsItsPorts = false;
        std::vector<std::string> extraArguments{};
        std::map<std::string, std::string> environment{};
    };

    explicit LocalServerProcess(Options options);
    // Kills a program still running.
    ~LocalServerProcess();
    LocalServerProcess(const LocalServerProcess&) = delete;
    LocalServerProcess& operator=(const LocalServerProcess&) = delete;

    [[nodiscard]] std::uint16_t port() const { return port_; }
    [[nodiscard]] std::uint16_t documentsPort() const { return documentsPort_; }
    [[nodiscard]] std::uint16_t assetsPort() const { return assetsPort_; }
    [[nodiscard]] std::int64_t processId() const;
    // `options` with the three ports this run listens on, for a start that takes its place.
    [[nodiscard]] Options onTheSamePorts(Options options) const;

    // Sends SIGTERM and answers the exit status once it has ended; none when it did not end within
    // a few seconds (it is killed then).
    std::optional<int> terminate();
    // Sends SIGKILL and waits for the end.
    void kill();
    // Sends `signal` and goes on.
    void signal(int signal);
    // The exit status once the program has ended, -1 when a signal ended it; none while it still
    // runs after `milliseconds` of real time (it is left running).
    [[nodiscard]] std::optional<int> waitForEnd(int milliseconds);
    // What the program wrote to its error output so far.
    [[nodiscard]] std::string errorOutput();

    // The program's path in this build.
    [[nodiscard]] static std::string program();

    // Runs the program with `arguments` to its end, in the environment of `home` and
    // `environment`; answers its exit status and outputs.
    struct Finished {
        int exitCode = 0;
        std::string errorOutput;
        std::string output;
    };
    [[nodiscard]] static Finished run(const std::vector<std::string>& arguments,
                                      const std::filesystem::path& home,
                                      const std::map<std::string, std::string>& environment = {});

private:
    // Starts the program once with these options; throws as the constructor does.
    void start(const Options& options);

    std::unique_ptr<QProcess> process_;
    std::uint16_t port_ = 0;
    std::uint16_t documentsPort_ = 0;
    std::uint16_t assetsPort_ = 0;
};

}  // namespace quorla::local_server::testing
