// Times of the list manager screen over a real account database with 100 lists: from loading the
// screen to its first frame (goal 120 ms), and from a reordering drop to the next frame (goal
// 16 ms). Run from a Release build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/ListManager/ListManagerStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/ListManager/ListManagerScreenModel.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace {

using namespace quorla;

// Sets how many lists the account holds. The three-digit keys in `hundredLists()` have room for up
// to 1000.
constexpr int kListCount = 100;

// Makes the lists in the order of their keys. Index 7 gives the id "l007", the order key "k007"
// and the name "List 8". The zeros keep text order equal to number order; without them "k10" would
// sort before "k9".
std::vector<domain::List> hundredLists() {
    std::vector<domain::List> lists;
    for (int index = 0; index < kListCount; ++index) {
        std::string key = std::to_string(index);
        // The count of zeros is unsigned, so the key must have at most three digits here: "42"
        // gets one zero, "7" two.
        key.insert(0, 3 - key.size(), '0');
        lists.push_back({.id = {"l" + key},
                         .name = {"List " + std::to_string(index + 1)},
                         .orderKey = {"k" + key},
                         .workspaceId = {"w1"}});
    }
    return lists;
}

// The account, its stores and an offscreen window that shows the screen on `show()`.
struct Screen {
    // Members are made in this order and destroyed in reverse. Each store is built from the one
    // above it, and the window, being last, goes first, while the stores its screen is bound to
    // still exist.
    app_composition::testing::LocalAccountFixture account{hundredLists(), {}};
    app_composition::AccountDataStore accountData{account.controller()};
    app_composition::ListManagerStore store{
        &accountData, [] { return domain::ListId{"new"}; }, [](const domain::ListId&) {}, [] {},
        std::make_shared<app_logic::testing::CountingUUIDGenerator>("s-")};
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    ui::testing::DisplayScopeWindow scope;

    // Draws a frame before it returns, so timing this call covers loading the QML and its first
    // frame.
    void show() {
        QVariantMap properties;
        properties.insert(QStringLiteral("listStore"), QVariant::fromValue<QObject*>(&store));
        properties.insert(QStringLiteral("notices"), QVariant::fromValue<QObject*>(notices.get()));
        scope.show(QStringLiteral("ListManagerScreen { anchors.fill: parent; store: "
                                  "root.listStore; notices: root.notices }"),
                   properties, 720, 800);
        scope.window().renderFrame();
    }
    // Needs `show()` first, since the model is reached through the shown view's `screenModel`
    // property.
    [[nodiscard]] ui::ListManagerScreenModel* screenModel() const {
        QQuickItem* view = scope.item(QStringLiteral("app-shell-lists-screen"));
        return qobject_cast<ui::ListManagerScreenModel*>(
            view->property("screenModel").value<QObject*>());
    }
};

void BM_HundredListsToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        // Work queued by making the account and stores runs here, so that it does not fall into
        // the timed part.
        runtime::runUntilIdle();
        state.ResumeTiming();

        screen->show();

        state.PauseTiming();
        // Teardown and the work still offloaded end while the timer is paused, so neither counts
        // here nor runs on into the next iteration.
        screen.reset();
        runtime::finishOffloadedWork();
        state.ResumeTiming();
    }
}
// Real time also counts the waits on other threads, which the CPU time of this thread would leave
// out.
BENCHMARK(BM_HundredListsToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReorderingDropToNextFrame(benchmark::State& state) {
    Screen screen;
    screen.show();
    ui::ListManagerScreenModel* model = screen.screenModel();
    bool down = true;
    for (auto _ : state) {
        // Read anew in each iteration, because the drop before changed the order. The copy keeps
        // the ids valid while the drop changes the store.
        const auto rows = screen.store.rows();
        const QString first = QString::fromStdString(rows.front().id.value);
        const QString last = QString::fromStdString(rows.back().id.value);
        // The direction alternates: the first row is dropped on the last, then the last on the
        // first, so each iteration moves a row across the whole list.
        if (!(down ? model->handleDrop({first}, last) : model->handleDrop({last}, first))) {
            state.SkipWithError("the drop was refused");
            break;
        }
        screen.scope.window().renderFrame();

        state.PauseTiming();
        // The save ends before the next drop, which a running save would refuse.
        if (!runtime::runUntil([&] { return !screen.store.busy(); })) {
            state.ResumeTiming();
            state.SkipWithError("the save did not end");
            break;
        }
        runtime::runUntilIdle();
        down = !down;
        state.ResumeTiming();
    }
    // Runs while `screen` is still alive, so offloaded work ends before its stores are destroyed.
    runtime::finishOffloadedWork();
}
BENCHMARK(BM_ReorderingDropToNextFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
