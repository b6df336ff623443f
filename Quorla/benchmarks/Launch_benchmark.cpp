// Times of the quorla executable's start, each a new process over a HOME of its own, offscreen:
//  - a fresh HOME whose servers are closed loopback ports: the start to the report's "loading"
//  state
//    (goal 600 ms) and to the local MCP server's "listening" (goal 1,500 ms), medians of 10;
//  - scripts/run over this build, on a HOME whose account a first run made against the local
//    server: the script's start to the task list's first frame (goal 1.5 s), median of 10;
//  - the same account once the server holds 10,000 tasks in its first list: the app's resident
//    memory once it shows them (goal 250 MiB), and its peak.
// Run a Release build (nothing else busy):
//   build-release/Quorla/Launch_benchmark
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalServer/LocalServer.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "Quorla/testing/QuorlaProcess.h"
#include "Quorla/testing/SQLiteFiles.h"

namespace {

using quorla::app::testing::countIn;
using quorla::app::testing::QuorlaProcess;
using quorla::ui::testing::ProbedItem;

constexpr int kLaunchStarts = 10;
constexpr qint64 kLaunchTimeoutMilliseconds = 60000;

double launchMedian(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Milliseconds on `clock` once `reached` holds, polled every 2 ms (the program is another process);
// none when the time ran out.
std::optional<double> launchTimeUntil(const QElapsedTimer& clock,
                                      const std::function<bool()>& reached) {
    while (clock.elapsed() < kLaunchTimeoutMilliseconds) {
        if (reached()) {
            return static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
        QThread::usleep(2000);
    }
    return std::nullopt;
}

bool reportHas(const QuorlaProcess& run, const char* event, const char* key, const char* value) {
    return std::ranges::any_of(run.report(), [&](const nlohmann::json& line) {
        return line.value("event", "") == event && line.value(key, "") == value;
    });
}

void BM_LaunchToLoadingAndMCPListening(benchmark::State& state) {
    std::vector<double> loading;
    std::vector<double> listening;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QuorlaProcess run({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                           .runtimeConfig = QuorlaProcess::closedRuntimeConfig()});
        const auto shown = launchTimeUntil(clock, [&] {
            return reportHas(run, "state", "state", "loading") ||
                   reportHas(run, "state", "state", "running");
        });
        const auto listens =
            launchTimeUntil(clock, [&] { return reportHas(run, "mcp", "phase", "listening"); });
        if (!shown || !listens) {
            state.SkipWithError("the app never showed its loading state or never listened");
            break;
        }
        state.SetIterationTime(*shown / 1000);
        loading.push_back(*shown);
        listening.push_back(*listens);
        if (run.program().terminate() != 0) {
            state.SkipWithError("the app did not end cleanly");
            break;
        }
    }
    if (!loading.empty()) {
        state.counters["loading_median_ms"] = launchMedian(loading);
        state.counters["listening_median_ms"] = launchMedian(listening);
    }
}
BENCHMARK(BM_LaunchToLoadingAndMCPListening)
    ->Iterations(kLaunchStarts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A HOME whose first run went through the onboarding to the task list, and ended.
std::shared_ptr<QTemporaryDir> launchAccountHome() {
    QuorlaProcess first({.throughRunScript = true});
    quorla::ui::testing::ProbedProgram& program = first.program();
    if (!program.waitForItem("app-shell-onboarding-screen", kLaunchTimeoutMilliseconds)) {
        throw std::runtime_error("no onboarding");
    }
    for (int page = 0; !program.item("app-shell-onboarding-start"); ++page) {
        if (page == 5 || !program.click("app-shell-onboarding-next")) {
            throw std::runtime_error("the onboarding never reached its last page");
        }
    }
    if (!program.click("app-shell-onboarding-start") ||
        !program.waitForItem("app-shell-task-list-screen", kLaunchTimeoutMilliseconds) ||
        program.terminate() != 0) {
        throw std::runtime_error("the first run never reached the task list");
    }
    return first.home();
}

void BM_RunScriptToTaskListFrame(benchmark::State& state) {
    const std::shared_ptr<QTemporaryDir> home = launchAccountHome();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QuorlaProcess run({.home = home, .throughRunScript = true});
        const auto shown = launchTimeUntil(clock, [&] {
            return std::ranges::any_of(run.program().items(), [](const ProbedItem& item) {
                return item.id == "app-shell-task-list-screen";
            });
        });
        if (!shown) {
            state.SkipWithError("the task list never showed");
            break;
        }
        state.SetIterationTime(*shown / 1000);
        times.push_back(*shown);
        if (run.program().terminate() != 0) {
            state.SkipWithError("the run did not end cleanly");
            break;
        }
    }
    if (!times.empty()) {
        state.counters["median_ms"] = launchMedian(times);
    }
}
BENCHMARK(BM_RunScriptToTaskListFrame)
    ->Iterations(kLaunchStarts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A figure of /proc/<pid>/status in MiB ("VmRSS", "VmHWM"); none without it.
std::optional<double> launchMemoryMiB(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::stod(line.substr(field.size() + 1)) / 1024;
        }
    }
    return std::nullopt;
}

void BM_RunScriptWith10000TasksMemory(benchmark::State& state) {
    const std::shared_ptr<QTemporaryDir> home = launchAccountHome();
    const std::filesystem::path store = std::filesystem::path(home->path().toStdString()) /
                                        ".local/share/quorla-local-server" /
                                        quorla::local_server::kStoreFileName;
    quorla::local_server::testing::seedSoleAccountTasks(store, 10'000);
    for (auto _ : state) {
        QuorlaProcess run({.home = home, .throughRunScript = true});
        QElapsedTimer clock;
        clock.start();
        // The server's tasks ("t00000" ...) shown, and all of them in the account's database.
        const auto listed = launchTimeUntil(clock, [&] {
            return std::ranges::any_of(run.program().items(),
                                       [](const ProbedItem& item) {
                                           return item.id.starts_with("app-shell-task-row-t") &&
                                                  item.visible;
                                       }) &&
                   countIn(run.dataHome(), "SELECT count(*) FROM tasks").value_or(0) >= 10'000;
        });
        const std::optional<pid_t> app = run.appPid();
        const auto resident = app ? launchMemoryMiB(*app, "VmRSS") : std::nullopt;
        const auto peak = app ? launchMemoryMiB(*app, "VmHWM") : std::nullopt;
        if (!listed || !resident || !peak) {
            state.SkipWithError("the app never showed the server's tasks");
            break;
        }
        state.SetIterationTime(*listed / 1000);
        state.counters["rss_mib"] = *resident;
        state.counters["peak_mib"] = *peak;
        if (run.program().terminate() != 0) {
            state.SkipWithError("the run did not end cleanly");
            break;
        }
    }
}
BENCHMARK(BM_RunScriptWith10000TasksMemory)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
