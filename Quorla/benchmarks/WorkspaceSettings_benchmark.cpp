// Times of the workspace settings screen of a shared workspace with 200 members and 200 pending
// members, the rows in the values the settings hand to the screen, at 520 x 900 offscreen
// (software scene graph): the screen made to its first frame (goal 250 ms) and one pending member
// added to its frame (goal 16 ms), with the pending members out of view and in it. Run a Release
// build on one core, with QT_QPA_UPDATE_IDLE_TIME=0 so that a frame starts at once:
//   taskset -c 3 build-release/Quorla/WorkspaceSettings_benchmark --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>
#include <QVariantList>

#include <memory>
#include <string>

#include "UI/TaskList/TaskListAvatarData.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/Workspace/WorkspaceMemberRow.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace {

using namespace quorla;

constexpr int kMemberCount = 200;
constexpr int kPendingCount = 200;

// The owner first, then the members, each with an emoji avatar and a remove action.
QVariantList settingsMembers() {
    QVariantList rows;
    for (int index = 0; index < kMemberCount; ++index) {
        const std::string id = "u" + std::to_string(index);
        rows.append(QVariant::fromValue(ui::WorkspaceMemberRow(
            id, "Member " + std::to_string(index),
            ui::TaskListAvatarValue(
                ui::TaskListAvatarData{ui::TaskListAvatarData::Emoji{"🦊", index % 8}}),
            index == 0,
            index == 0 ? std::optional(app_logic::WorkspaceMemberSettingsAction::editProfile)
                       : std::optional(app_logic::WorkspaceMemberSettingsAction::removeMember))));
    }
    return rows;
}

// The pending members, then at `at` the `added` ones invited later, the latest first.
QVariantList settingsPending(int added = 0, int at = kPendingCount) {
    QVariantList rows;
    for (int index = 0; index < kPendingCount; ++index) {
        rows.append(QVariant::fromValue(ui::WorkspacePendingMemberRow(
            "pending-" + std::to_string(index), "Invited " + std::to_string(index))));
    }
    for (int index = 0; index < added; ++index) {
        rows.insert(at, QVariant::fromValue(ui::WorkspacePendingMemberRow(
                            "added-" + std::to_string(index), "Added " + std::to_string(index))));
    }
    return rows;
}

// What an idle loop would do between frames: posted events and the items let go of.
void finishTurn() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString kSettingsScreen = QStringLiteral(
    "WorkspaceSettingsScreen { anchors.fill: parent\n"
    "  workspaceId: \"w1\"; name: \"Team\"; storageUsage: \"1.2 MB of 5 GB\"\n"
    "  canInvite: true; canRename: true\n"
    "  members: root.members; pendingMembers: root.pending\n"
    "  pendingMembersWorkspaceName: \"Team\"\n"
    "  profile: Component { Item {} } }");

std::unique_ptr<ui::testing::DisplayScopeWindow> shownSettings(const QVariantList& pending) {
    auto scope = std::make_unique<ui::testing::DisplayScopeWindow>();
    scope->show(
        kSettingsScreen,
        {{QStringLiteral("members"), settingsMembers()}, {QStringLiteral("pending"), pending}}, 520,
        900);
    finishTurn();
    scope->window().renderFrame();
    return scope;
}

void BM_SettingsToFirstFrame(benchmark::State& state) {
    const QVariantList pending = settingsPending();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto scope = shownSettings(pending);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (ui::testing::shownIdentified(scope->window().window().contentItem(),
                                         QStringLiteral("app-shell-workspace-settings")) ==
            nullptr) {
            state.SkipWithError("no settings shown");
            return;
        }
        state.PauseTiming();
        scope.reset();
        finishTurn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One pending member more, with the form at its top (the pending members below the window), or
// scrolled to the end of the pending members with the new row among the last in view.
void pendingMemberAddedToFrame(benchmark::State& state, bool scrolledToPending) {
    auto scope = shownSettings(settingsPending());
    QQuickItem* root = scope->window().window().contentItem();
    QQuickItem* screen =
        ui::testing::shownIdentified(root, QStringLiteral("app-shell-workspace-settings-screen"));
    QQuickItem* form =
        ui::testing::shownIdentified(root, QStringLiteral("app-shell-workspace-settings-form"));
    if (screen == nullptr || form == nullptr ||
        screen->property("pendingMembers").toList().size() != kPendingCount) {
        state.SkipWithError("no settings shown");
        return;
    }
    if (scrolledToPending) {
        QQuickItem* share = ui::testing::shownIdentified(
            root, QStringLiteral("app-shell-workspace-settings-pending-members-share"));
        if (share == nullptr) {
            state.SkipWithError("no share row");
            return;
        }
        ui::testing::revealInFlickables(share);
        finishTurn();
        scope->window().renderFrame();
    }
    const int at = scrolledToPending ? kPendingCount - 5 : kPendingCount;
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QVariantList next = settingsPending(++added, at);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        screen->setProperty("pendingMembers", next);
        finishTurn();
        scope->window().renderFrame();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    const QString latest = QStringLiteral("Added %1").arg(added - 1);
    if (scrolledToPending && ui::testing::textItems(root, latest).empty()) {
        state.SkipWithError("the new pending member is not shown");
    }
}

void BM_PendingMemberAddedToFrame(benchmark::State& state) {
    pendingMemberAddedToFrame(state, false);
}
BENCHMARK(BM_PendingMemberAddedToFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

void BM_PendingMemberAddedInViewToFrame(benchmark::State& state) {
    pendingMemberAddedToFrame(state, true);
}
BENCHMARK(BM_PendingMemberAddedInViewToFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

}  // namespace
