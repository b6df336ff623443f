// Times of a key typed into the task list's composer, on the real host over a real account
// database at 420 x 640 offscreen (software scene graph), in a shared workspace of two members
// whose one list holds no task or 10,000 open tasks: the key pressed and released to its frame
// (goal: a few milliseconds; median and 95th percentile as counters), the key's own handling
// before the frame as `handled_median_ms` and the process's first key as `first_key_ms`. The keys
// type "Buy milk tomorrow at 5pm" again and again, so that the due phrase comes, grows and goes.
// Run a Release build on one core, with QT_QPA_UPDATE_IDLE_TIME=0 so that a frame starts at once:
//   taskset -c 3 build-release/Quorla/TaskListComposerTyping_benchmark --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/testing/WorkspaceFixtures.h"
#include "Root/TaskList/RootTaskListHostScene.h"
#include "Runtime/testing/FrameTimeCounters.h"
#include "UI/testing/Editors/ViewProbe.h"

namespace {

using namespace quorla;
using app::testing::HostScene;

constexpr std::string_view kTyped = "Buy milk tomorrow at 5pm";
const QString kComposer = QStringLiteral("app-shell-task-list-create-title");

std::vector<domain::Task> openTasks(int count) {
    std::vector<domain::Task> tasks;
    tasks.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        char orderKey[16];
        std::snprintf(orderKey, sizeof orderKey, "a%05d", index);
        const std::string id = "t" + std::to_string(index);
        domain::Task made = app::testing::task(id.c_str(), "", orderKey);
        made.title = domain::TaskTitle{"Call the plumber about the sink, part " + id};
        tasks.push_back(std::move(made));
    }
    return tasks;
}

// "l1" of `count` tasks in "w1", shared by "u1" and "u2", shown with the composer focused.
std::unique_ptr<HostScene> typingScene(int count) {
    auto scene = std::make_unique<HostScene>(
        std::vector<domain::List>{app::testing::list("l1", "Errands", "a")}, openTasks(count),
        app::testing::listRoute("l1"));
    scene->account.receiveWorkspace(domain::makeWorkspace(
        domain::WorkspaceId{"w1"}, domain::WorkspaceKind::shared,
        {domain::testing::membershipOf("u1", domain::MembershipRole::owner, "w1", "Ann"),
         domain::testing::membershipOf("u2", domain::MembershipRole::member, "w1", "Bob")},
        "Team", true));
    scene->appear();
    const auto loaded = [&scene, count] {
        const auto& pages = scene->host->inputs().listPages;
        const auto page = pages.find(domain::ListId{"l1"});
        const auto* ready = scene->store->ready();
        return page != pages.end() && std::cmp_equal(page->second.tasks.size(), count) &&
               ready != nullptr && ready->workspace.memberships.size() == 2 &&
               scene->host->storeShowsRoute();
    };
    if (!runtime::runUntil(loaded, std::chrono::minutes(10))) {
        return nullptr;
    }
    scene->show();
    QQuickItem* composer = scene->item(kComposer);
    if (composer == nullptr) {
        return nullptr;
    }
    ui::testing::clickItem(scene->scope->window().window(), *composer);
    const bool focused = runtime::runUntil([&] {
        scene->scope->window().renderFrame();
        return scene->item(kComposer)->hasActiveFocus();
    });
    return focused ? std::move(scene) : nullptr;
}

// What an idle loop would do between frames: posted events and the objects let go of.
void finishTurn() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ComposerKeyToFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::unique_ptr<HostScene> scene = typingScene(count);
    if (!scene) {
        state.SkipWithError("the composer did not take the focus");
        return;
    }
    QQuickWindow& window = scene->scope->window().window();
    std::size_t next = 0;
    std::vector<double> frames;
    std::vector<double> handled;
    for (auto _ : state) {
        if (next == kTyped.size()) {
            state.PauseTiming();
            scene->store->changeComposerText("");
            finishTurn();
            scene->scope->window().renderFrame();
            next = 0;
            state.ResumeTiming();
        }
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&window, kTyped[next]);
        finishTurn();
        const double handledMilliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        scene->scope->window().renderFrame();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        ++next;
        if (scene->store->composer().text != kTyped.substr(0, next)) {
            state.SkipWithError("the key did not reach the composer's text");
            return;
        }
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1000);
        handled.push_back(handledMilliseconds);
    }
    // The process's first key: a locale's due-phrase rules used to be built by it.
    state.counters["first_key_ms"] = frames.front();
    runtime::testing::reportFrameTimes(state, std::move(frames));
    std::ranges::sort(handled);
    state.counters["handled_median_ms"] = handled[handled.size() / 2];
}
BENCHMARK(BM_ComposerKeyToFrame)
    ->Arg(0)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(240);

}  // namespace
