// Time from a loaded large widget 400 high being given a new snapshot of 1,000, 10,000 and 100,000
// tasks (the benchmark's argument) to its rendered frame: the rows are cut to what fits before the
// grid is built, so this stays small.
#include <benchmark/benchmark.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <string>
#include <vector>

#include "AppLogic/testing/Widget/WidgetDatabaseFixtures.h"
#include "Runtime/testing/BenchmarkTaskCounts.h"
#include "UI/TaskWidgetContentView/TaskWidgetMetaTypes.h"

// Links the statically built QML module into the executable. Without it the `import Quorla.UI` in
// the component below would find no types.
Q_IMPORT_QML_PLUGIN(Quorla_UIPlugin)

namespace {

// 2024-02-01T12:00:00Z.
constexpr double kDate = 1'706'788'800'000;

// Two snapshots of the same count share ids, names and due times and differ only in the title
// prefix, so swapping them changes every task's text.
quorla::app_logic::WidgetTaskSnapshot snapshotOf(const std::string& titlePrefix, int count) {
    quorla::app_logic::WidgetTaskSnapshot snapshot{
        .state = quorla::app_logic::WidgetTaskState::ready,
        .userID = "u1",
        .workspaceID = "w1",
        .workspaceName = "Home",
        .listID = "l1",
        .listName = "Errands",
        .tasks = {}};
    snapshot.tasks.reserve(count);
    for (int index = 0; index < count; ++index) {
        quorla::domain::Task task =
            quorla::app_logic::testing::widgetTask("t" + std::to_string(index), "l1", "w1");
        task.title = quorla::domain::TaskTitle{titlePrefix + std::to_string(index)};
        // Due times are in seconds, while `kDate` is in milliseconds. Task 0 is due at
        // 1,706,799,600, which is 10,800 seconds (three hours) after `kDate`, and each later task
        // one minute after the one before.
        task = quorla::app_logic::testing::dueAt(std::move(task), 1'706'799'600 + index * 60);
        snapshot.tasks.push_back(std::move(task));
    }
    return snapshot;
}

void BM_LargeWidgetGivenANewSnapshotToItsFrame(benchmark::State& state) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport Quorla.UI\n"
        "TaskWidgetContentView { width: 400; height: 400; size: \"large\"; snapshot: null\n"
        "    date: 1706788800000; timeZone: \"UTC\" }",
        QUrl());
    QQuickWindow window;
    window.resize(400, 400);
    // Declared after the engine and the window, so it is destroyed before both. A failed load
    // gives a null object, which the cast below passes on as a null `view`.
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{QStringLiteral("date"), kDate}}));
    auto* view = qobject_cast<QQuickItem*>(object.get());
    if (view == nullptr) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    // Sets only the visual parent; `object` still owns the view.
    view->setParentItem(window.contentItem());
    window.show();
    const auto count = static_cast<int>(state.range(0));
    // Both values are built before the timed loop, so making up to 100,000 tasks is not part of
    // the measured time.
    const std::vector<QVariant> snapshots = {
        quorla::ui::taskWidgetSnapshotValue(snapshotOf("First ", count)),
        quorla::ui::taskWidgetSnapshotValue(snapshotOf("Second ", count))};
    // Starts on the second snapshot because the loop starts with index 0: the first timed step
    // already brings a different value, as does each one after it.
    view->setProperty("snapshot", snapshots.back());
    // An untimed first frame, which takes the one-off cost of showing the window and filling the
    // view.
    benchmark::DoNotOptimize(window.grabWindow());
    std::size_t next = 0;
    for (auto _ : state) {
        view->setProperty("snapshot", snapshots[next]);
        next = 1 - next;
        // Renders the frame before it returns, so the measured time runs up to the finished
        // picture.
        benchmark::DoNotOptimize(window.grabWindow());
    }
}
BENCHMARK(BM_LargeWidgetGivenANewSnapshotToItsFrame)
    ->Apply(quorla::runtime::testing::atEachTaskCount)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
