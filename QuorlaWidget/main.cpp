// The quorla-widget executable: one desktop widget, in the family and under the id its command
// line names, over the signed-in user's account database.
#include <cstdio>
#include <string>
#include <vector>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>

#include "QuorlaWidget/Host/QuorlaTaskWidget.h"
#include "QuorlaWidget/Host/WidgetArguments.h"
#include "QuorlaWidget/Host/WidgetProcessServices.h"
#include "RPC/Metadata/ProgramVersion.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/SessionBusAutolaunch.h"
#include "Runtime/TerminationSignals.h"
#include "UI/Components/ProgramWindow.h"
#include "UI/Environment/DesktopURLOpener.h"

Q_IMPORT_QML_PLUGIN(Quorla_UIPlugin)
Q_IMPORT_QML_PLUGIN(Quorla_WidgetPlugin)

int main(int argc, char* argv[]) {
    using namespace quorla;
    // Before Qt or the keyring's library looks for a bus: the application's secure store is read
    // where the application keeps it, never from a keyring on a bus launched for the display.
    runtime::preventSessionBusAutolaunch();

    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = widget::parseWidgetArguments(arguments);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.error().c_str());
        return widget::kWidgetUsageExitCode;
    }
    if (parsed->help) {
        std::fputs(widget::widgetUsage().c_str(), stdout);
        return 0;
    }
    if (parsed->version) {
        std::fputs(rpc::programVersion("quorla-widget").c_str(), stdout);
        return 0;
    }

    QGuiApplication application(argc, argv);
    // The application's name: its data folder holds the secure store's file of the signed-in user.
    QGuiApplication::setApplicationName(QString::fromStdString(
        runtime::BundleInfo::main().text(runtime::kBundleIdentifierInfoKey).value_or("")));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorla-widget"));
    runtime::TerminationSignals termination([](int) { QCoreApplication::exit(0); });

    auto process = std::make_unique<widget::WidgetProcessServices>();
    ui::DesktopURLOpener opener;
    auto taskWidget = std::make_unique<widget::QuorlaTaskWidget>(
        process->services(), widget::QuorlaTaskWidget::Options{
                                 .family = parsed->family, .id = parsed->id, .opener = &opener});

    // The window, then the widget (its unwritten position is written), then what still runs on
    // the pool or the network.
    const int code = ui::runProgramWindow(
        QUrl(QStringLiteral("qrc:/qt/qml/Quorla/Widget/TaskWidgetWindow.qml")),
        taskWidget->windowProperties(), process->network(), [&taskWidget] { taskWidget.reset(); });
    process.reset();
    return code;
}
