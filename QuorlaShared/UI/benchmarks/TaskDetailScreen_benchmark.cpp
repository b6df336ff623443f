// Times of the task detail screen at 680 x 800 over a task at the domain's limits (100 subtasks,
// 100 comments, 10 attachments): its inputs to the first frame (goal 400 ms), and one more comment
// (the hundredth) to its frame with every other row's delegate kept (goal 16 ms). Offscreen,
// software scene graph. Run from a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskDetailScreenActions.h"
#include "UI/TaskDetail/TaskDetailViewDataValue.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace {

using namespace quorla;

// These counts size the task in `fullTask()` and also the lookups in `rowDelegates()`, so both
// change together.
constexpr int kSubtasks = 100;
constexpr int kComments = 100;
constexpr int kAttachments = 10;

// `root` carries the properties passed to `show()`. Because the view data, title and note are
// bound to `root.task`, setting that one property later updates the shown screen without loading
// it again.
const QString kScreen = QStringLiteral(R"(
TaskDetailScreen {
    anchors.fill: parent
    Component.onCompleted: root.shownView = this
    notices: null
    viewData: root.task
    title: root.task.title
    note: root.task.message
    subtaskDraft: ""
    commentDraft: ""
    subtaskEditDraft: ""
    actions: root.actions
})");

// Turns an index from 0 into a number from 1: ("s", 0) gives "s1" and ("photo-", 9) gives
// "photo-10". `fullTask()` and `rowDelegates()` both build ids with it, so the identifiers looked
// up match the rows.
std::string numbered(const char* prefix, int index) {
    return prefix + std::to_string(index + 1);
}

// The task with its first `comments` comments.
ui::TaskDetailViewDataValue fullTask(int comments) {
    app_logic::TaskDetailViewData data{
        .id = "t1",
        .title = "Plan the move",
        .message = "Boxes, the van and the keys, see https://example.com/move",
        .createdByLabel = "Alex",
    };
    // Every third subtask is completed, from index 0 to 99, which makes 34 of 100.
    for (int index = 0; index < kSubtasks; ++index) {
        data.subtasks.push_back({.id = numbered("s", index),
                                 .text = "Pack box " + std::to_string(index + 1),
                                 .completed = index % 3 == 0});
    }
    // Ids and texts depend on the index alone, so tasks made with 99 and 100 comments differ only
    // in the last one, "c100".
    for (int index = 0; index < comments; ++index) {
        data.comments.push_back({.id = numbered("c", index),
                                 .authorLabel = index % 2 == 0 ? "Alex" : "Sam",
                                 .isOwn = index % 2 == 0,
                                 .text = "Comment " + std::to_string(index + 1) +
                                         " on how the packing goes and what is still missing",
                                 .createdAt = std::nullopt});
    }
    for (int index = 0; index < kAttachments; ++index) {
        data.attachments.push_back({.id = numbered("a", index),
                                    .fileName = numbered("photo-", index) + ".jpg",
                                    .mimeType = "image/jpeg",
                                    .byteSize = 120000});
    }
    return ui::TaskDetailViewDataValue(std::move(data));
}

// The keys have to match the names that `kScreen` reads from `root`.
QVariantMap inputs(const ui::TaskDetailViewDataValue& task) {
    return {{QStringLiteral("task"), QVariant::fromValue(task)},
            {QStringLiteral("actions"), QVariant::fromValue(ui::TaskDetailScreenActions())}};
}

// Every row delegate of the screen, by its identifier.
std::vector<QPointer<QQuickItem>> rowDelegates(const ui::testing::DisplayScopeWindow& scope) {
    // A QPointer turns null when its item is destroyed, so the list can be checked after many
    // updates without touching a dead item.
    std::vector<QPointer<QQuickItem>> delegates;
    const auto add = [&](const std::string& identifier) {
        delegates.emplace_back(scope.window().findByIdentifier(QString::fromStdString(identifier)));
    };
    for (int index = 0; index < kSubtasks; ++index) {
        add("app-shell-task-detail-subtask-" + numbered("s", index));
    }
    // Leaves out the hundredth comment, whose row comes and goes with each iteration. That gives
    // 100 + 99 + 10 = 209 entries; an item not found still adds an entry, a null one.
    for (int index = 0; index < kComments - 1; ++index) {
        add("app-shell-task-detail-comment-" + numbered("c", index));
    }
    for (int index = 0; index < kAttachments; ++index) {
        add("app-shell-task-detail-attachment-" + numbered("a", index));
    }
    return delegates;
}

void BM_FullTaskToFirstFrame(benchmark::State& state) {
    const ui::TaskDetailViewDataValue task = fullTask(kComments);
    for (auto _ : state) {
        state.PauseTiming();
        auto scope = std::make_unique<ui::testing::DisplayScopeWindow>();
        runtime::runUntilIdle();
        state.ResumeTiming();

        // Times the loading of the QML as well as the frame; the task itself was built before the
        // loop.
        scope->show(kScreen, inputs(task), 680, 800);
        scope->window().renderFrame();

        state.PauseTiming();
        scope.reset();
        runtime::runUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullTaskToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneMoreCommentToItsFrame(benchmark::State& state) {
    const ui::TaskDetailViewDataValue before = fullTask(kComments - 1);
    const ui::TaskDetailViewDataValue after = fullTask(kComments);
    ui::testing::DisplayScopeWindow scope;
    scope.show(kScreen, inputs(before), 680, 800);
    scope.window().renderFrame();
    QQuickItem* root = scope.window().root();
    // Taken with 99 comments shown, as the state that every later update must preserve.
    const std::vector<QPointer<QQuickItem>> kept = rowDelegates(scope);
    for (auto _ : state) {
        // Replaces the whole task value, although only one comment is new, so the time includes
        // finding out what changed.
        root->setProperty("task", QVariant::fromValue(after));
        scope.window().renderFrame();

        state.PauseTiming();
        // Takes the comment away again while the timer is paused, so each iteration starts from 99
        // comments.
        root->setProperty("task", QVariant::fromValue(before));
        scope.window().renderFrame();
        runtime::runUntilIdle();
        state.ResumeTiming();
    }
    int alive = 0;
    for (const QPointer<QQuickItem>& delegate : kept) {
        alive += delegate.isNull() ? 0 : 1;
    }
    state.counters["delegatesKept"] = alive;
    // Two checks are needed. The count falls below 209 when a row was destroyed or never found,
    // and the second lookup differs when an identifier now leads to another item while the old one
    // still lives.
    if (alive != static_cast<int>(kept.size()) || rowDelegates(scope) != kept) {
        state.SkipWithError("a kept row's delegate was made again");
    }
}
BENCHMARK(BM_OneMoreCommentToItsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
