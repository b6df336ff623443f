// Times of the search screen over a real account database of 1,000, 10,000 and 100,000 tasks (the
// benchmark's argument) in 20 lists, a third completed, each with a note of about 80 characters
// and two subtasks, each from the key event to the frame that shows the new rows: a character that
// narrows the results to 20 matches (goal 50 ms), a first character that a tenth, every or no task
// holds, to the frame of its first page of 100 rows or of its empty state (goal 100 ms at
// 100,000), and a scroll frame over all those rows, every page shown (goal 8 ms). Run a Release
// build on one core:
//   taskset -c 3 SearchScreen_benchmark --benchmark_repetitions=9
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Search/SearchStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Search/LocalTaskSearchText.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Search/SearchScreenModel.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace {

using namespace quorla;

constexpr int kListCount = 20;
// Every 10th title holds a "q", 20 of them "qz".
constexpr int kNarrowMatches = 20;
constexpr int kBroadEvery = 10;
// A one-letter query shows its first page of matches.
constexpr int kFirstPageRows = static_cast<int>(local_db::kLocalTaskSearchPageSize);

domain::Task searchTask(int index, int count) {
    auto input = domain::testing::minimalTaskInput();
    input.id = domain::TaskId{"task-" + std::to_string(100000 + index)};
    input.workspaceId = domain::WorkspaceId{app_composition::testing::kWorkspaceID};
    input.listId = domain::ListId{"list-" + std::to_string(index % kListCount)};
    input.orderKey = domain::OrderKey{"a" + std::to_string(100000 + index)};
    std::string word = "task";
    if (index % (count / kNarrowMatches) == 3) {
        word = "qzebra";
    } else if (index % kBroadEvery == 3) {
        word = "quarter";
    }
    input.title = word + " " + std::to_string(index);
    input.note = "A note of about eighty characters that says what to bring and whom to call " +
                 std::to_string(index);
    input.subtasks = std::vector<domain::Subtask>{
        {.completed = true,
         .id = domain::SubtaskId{"s-1"},
         .orderKey = domain::OrderKey{"O~1"},
         .text = domain::SubtaskText{"Step 1 of task " + std::to_string(index)},
         .textReadingJa = std::nullopt},
        {.completed = false,
         .id = domain::SubtaskId{"s-2"},
         .orderKey = domain::OrderKey{"O~2"},
         .text = domain::SubtaskText{"Step 2 of task " + std::to_string(index)},
         .textReadingJa = std::nullopt}};
    if (index % 3 == 0) {
        input.status = domain::TaskStatus::completed;
        input.completedAt = domain::Instant{.seconds = 1700000000 + index, .nanoseconds = 0};
    }
    return domain::TaskLogic::createTask(input).value();
}

std::vector<domain::List> lists() {
    std::vector<domain::List> lists;
    for (int index = 0; index < kListCount; ++index) {
        lists.push_back({.id = {"list-" + std::to_string(index)},
                         .name = {"List " + std::to_string(index)},
                         .orderKey = {"k" + std::to_string(100 + index)},
                         .workspaceId = {app_composition::testing::kWorkspaceID}});
    }
    return lists;
}

std::vector<domain::Task> tasks(int count) {
    std::vector<domain::Task> tasks;
    tasks.reserve(count);
    for (int index = 0; index < count; ++index) {
        tasks.push_back(searchTask(index, count));
    }
    return tasks;
}

// The account of each size made once; each benchmark shows a new screen over a new store.
app_composition::testing::LocalAccountFixture& account(int count) {
    static std::map<int, app_composition::testing::LocalAccountFixture*> accounts;
    auto*& account = accounts[count];
    if (account == nullptr) {
        account = new app_composition::testing::LocalAccountFixture(lists(), tasks(count));
    }
    return *account;
}

struct Screen {
    app_composition::AccountDataStore accountData;
    app_composition::SearchStore store{&accountData};
    ui::testing::DisplayScopeWindow scope;
    int count;

    explicit Screen(int taskCount)
        : accountData{account(taskCount).controller()}, count(taskCount) {
        QVariantMap properties;
        properties.insert(QStringLiteral("searchStore"), QVariant::fromValue<QObject*>(&store));
        scope.show(QStringLiteral("SearchScreen { anchors.fill: parent; model: "
                                  "root.searchStore; taskDetailPresented: false }"),
                   properties, 480, 800);
        if (!runtime::runUntil([&] { return input()->hasActiveFocus(); })) {
            throw std::runtime_error("the search field never took the focus");
        }
    }
    [[nodiscard]] QQuickItem* input() const {
        return scope.window().findByIdentifier(QStringLiteral("app-shell-search-input"));
    }
    [[nodiscard]] ui::SearchScreenModel* model() const {
        QQuickItem* view = scope.item(QStringLiteral("app-shell-search-screen"));
        return qobject_cast<ui::SearchScreenModel*>(
            view->property("screenModel").value<QObject*>());
    }
    // Types `text` and waits for the frame that shows `rows` results.
    bool type(const QString& text, int rows) {
        scope.window().typeText(text);
        const bool shown = runtime::runUntil([&] {
            return model()->resultKind() == QStringLiteral("ready") &&
                   model()->resultCount() == rows;
        });
        scope.window().renderFrame();
        return shown;
    }
    void clear() {
        scope.window().pressKey(Qt::Key_A, Qt::ControlModifier);
        scope.window().pressKey(Qt::Key_Backspace);
        runtime::runUntilIdle();
    }
};

void BM_CharacterNarrowingTo20Matches(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        screen.clear();
        if (!screen.type(QStringLiteral("q"), kFirstPageRows)) {
            state.SkipWithError("the broad query did not show");
            break;
        }
        state.ResumeTiming();

        if (!screen.type(QStringLiteral("z"), kNarrowMatches)) {
            state.SkipWithError("the narrow query did not show");
            break;
        }
    }
}
BENCHMARK(BM_CharacterNarrowingTo20Matches)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A first character to the frame of its first page: one that a tenth of the tasks hold, one that
// every task holds (its page is read from the first tasks in order) and one that no task holds
// (every task is read, its empty state shown).
void BM_FirstCharacter(benchmark::State& state, const char* character, int rows) {
    Screen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        screen.clear();
        state.ResumeTiming();

        if (!screen.type(QString::fromLatin1(character), rows)) {
            state.SkipWithError("the first character's results did not show");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_FirstCharacter, MatchingATenth, "q", kFirstPageRows)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstCharacter, MatchingEveryTask, "t", kFirstPageRows)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstCharacter, MatchingNoTask, "x", 0)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ScrollFrameOverATenth(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    if (!screen.type(QStringLiteral("q"), kFirstPageRows)) {
        state.SkipWithError("the broad query did not show");
        return;
    }
    auto* list = qobject_cast<QQuickItem*>(
        screen.scope.window().findByIdentifier(QStringLiteral("app-shell-search-results")));
    // At the end of the rows shown the next page is asked for, until every match shows.
    const bool everyPage = runtime::runUntil([&] {
        list->setProperty("contentY", list->property("contentHeight").toReal());
        screen.scope.window().renderFrame();
        return screen.model()->resultCount() == screen.count / kBroadEvery;
    });
    if (!everyPage) {
        state.SkipWithError("the later pages did not show");
        return;
    }
    qreal y = 0;
    for (auto _ : state) {
        y = y > 20000 ? 0 : y + 120;
        list->setProperty("contentY", y);
        screen.scope.window().renderFrame();
    }
}
BENCHMARK(BM_ScrollFrameOverATenth)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
