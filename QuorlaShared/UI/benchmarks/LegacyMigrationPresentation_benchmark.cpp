// Times of the legacy-migration screens' inputs: the presentation of a complete migration of 20
// groups of 2,000 chosen members (goal 30 ms), and the member selection screen of one group of
// 2,000 members from loading to its first frame (goal 150 ms). Run from a Release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QVariant>

#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/LegacyMigration/LegacyMigrationMembersModel.h"
#include "UI/LegacyMigration/LegacyMigrationPresentation.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace {

using namespace quorla;
using State = app_logic::LegacyMigrationControllerState;

constexpr int kMembersPerGroup = 2000;

// Groups "g0" ... selected with every member chosen (the preview's default choice); members
// joined in reverse key order, so the pending lists are sorted for real.
app_logic::LegacyMigrationLoadedState everyoneChosen(int groupCount) {
    std::vector<app_logic::LegacyMigrationPreviewGroup> groups;
    std::vector<std::string> selected;
    for (int group = 0; group < groupCount; ++group) {
        const std::string id = "g" + std::to_string(group);
        auto preview = app_logic::testing::copyGroup(id, kMembersPerGroup, kMembersPerGroup);
        for (int member = 0; member < kMembersPerGroup; ++member) {
            preview.members[static_cast<std::size_t>(member)].joinedAtUnixSeconds =
                (kMembersPerGroup - member) / 3;
        }
        groups.push_back(std::move(preview));
        selected.push_back(id);
    }
    return app_logic::LegacyMigrationLoadedState::make(std::move(groups), "m1",
                                                       std::move(selected));
}

void BM_CompletePresentationOfTwentyGroups(benchmark::State& state) {
    const State complete =
        State::complete(everyoneChosen(20), {.completedGroupCount = 20,
                                             .phase = app_logic::LegacyMigrationPhase::complete,
                                             .totalGroupCount = 20});
    for (auto _ : state) {
        auto presentation = ui::LegacyMigrationPresentation::make(complete, l10n::AppLocale::en);
        if (presentation.pendingGroups.size() != 20) {
            state.SkipWithError("a group has no pending entry");
            break;
        }
        benchmark::DoNotOptimize(presentation);
    }
}
BENCHMARK(BM_CompletePresentationOfTwentyGroups)->Unit(benchmark::kMillisecond);

void BM_MembersScreenOf2000ToFirstFrame(benchmark::State& state) {
    const State ready = State::ready(everyoneChosen(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<ui::LegacyMigrationMembersModel>();
        auto scope = std::make_unique<ui::testing::DisplayScopeWindow>();
        runtime::runUntilIdle();
        state.ResumeTiming();

        model->setLegacyGroupId("g0");
        model->setState(ready);
        scope->show(QStringLiteral("LegacyMigrationMembersScreen { anchors.fill: parent; model: "
                                   "root.model }"),
                    {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 680, 800);
        scope->window().renderFrame();

        state.PauseTiming();
        if (model->rows()->rowCount() != kMembersPerGroup) {
            state.SkipWithError("the rows are missing");
        }
        scope.reset();
        model.reset();
        runtime::runUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MembersScreenOf2000ToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
