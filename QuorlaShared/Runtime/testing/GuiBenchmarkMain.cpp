// The main of the benchmarks that draw Qt Quick scenes: Google Benchmark inside a QGuiApplication,
// offscreen and with the software scene graph unless the caller chose otherwise, so figures do not
// depend on a display or a GPU driver.
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
