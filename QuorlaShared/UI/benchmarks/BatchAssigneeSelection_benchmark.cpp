// Times of the batch assignee sheet at 720 x 800 over 500 tasks and 100 members, each task with
// three of them: from the model's arguments to the first frame (goal 150 ms), and from a press on
// a member of the strip to the next frame (goal 16 ms). Run from a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionIdentifiers.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace {

using namespace quorla;

constexpr int kTaskCount = 500;
constexpr int kMemberCount = 100;

ui::BatchAssigneeSelectionScreenModel::Arguments fullArguments() {
    ui::BatchAssigneeSelectionScreenModel::Arguments arguments;
    for (int index = 0; index < kMemberCount; ++index) {
        arguments.members.push_back(
            {.id = {"u" + std::to_string(index)},
             .displayName = "Member " + std::to_string(index + 1),
             .avatar = {ui::TaskListAvatarData::Emoji{"\U0001F436", index % 12}}});
    }
    for (int index = 0; index < kTaskCount; ++index) {
        arguments.tasks.push_back(
            {.id = "t" + std::to_string(index),
             .title = "Task number " + std::to_string(index + 1),
             .assigneeUserIds = {{"u" + std::to_string((index + 1) % kMemberCount)},
                                 {"u" + std::to_string((index + 7) % kMemberCount)},
                                 {"u" + std::to_string((index + 31) % kMemberCount)}}});
    }
    arguments.currentUserID = domain::UserId{"u0"};
    arguments.onClose = [](auto) {};
    return arguments;
}

// The model and an offscreen window that shows its screen on `show()`.
struct Screen {
    ui::BatchAssigneeSelectionScreenModel model;
    ui::testing::DisplayScopeWindow scope;

    void show() {
        model.setArguments(fullArguments());
        scope.show(QStringLiteral(
                       "BatchAssigneeSelectionScreen { anchors.fill: parent; model: root.model }"),
                   {{QStringLiteral("model"), QVariant::fromValue(&model)}}, 720, 800);
        scope.window().renderFrame();
    }
};

void BM_FiveHundredTasksToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        runtime::runUntilIdle();
        state.ResumeTiming();

        screen->show();

        state.PauseTiming();
        screen.reset();
        runtime::runUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiveHundredTasksToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StripPressToNextFrame(benchmark::State& state) {
    Screen screen;
    screen.show();
    const QString identifier =
        QString::fromStdString(ui::BatchAssigneeSelectionIdentifiers::all("u0"));
    const QQuickItem* member = screen.scope.window().findByIdentifier(identifier);
    if (member == nullptr) {
        state.SkipWithError("no strip button");
        return;
    }
    for (auto _ : state) {
        // Alternately onto every task and off every task.
        ui::testing::clickItem(screen.scope.window().window(), *member);
        screen.scope.window().renderFrame();
    }
}
BENCHMARK(BM_StripPressToNextFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
