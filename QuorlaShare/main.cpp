// The quorla-share executable: what the command line (or standard input) shares, made a task or
// an AI extraction for the application's signed-in user in a window of its own.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>

#include "QuorlaShare/Host/ShareProcessServices.h"
#include "QuorlaShare/Host/ShareProgram.h"
#include "QuorlaShare/Host/ShareWindowModel.h"
#include "QuorlaShare/Session/ShareCommandLine.h"
#include "RPC/Metadata/ProgramVersion.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/SessionBusAutolaunch.h"
#include "Runtime/TerminationSignals.h"
#include "UI/Components/ProgramWindow.h"

Q_IMPORT_QML_PLUGIN(Quorla_UIPlugin)
Q_IMPORT_QML_PLUGIN(Quorla_SharePlugin)

int main(int argc, char* argv[]) {
    using namespace quorla;
    // Before Qt or the keyring's library looks for a bus: the application's secure store is read
    // where the application keeps it, never from a keyring on a bus launched for the display.
    runtime::preventSessionBusAutolaunch();

    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = share::parseShareCommandLine(
        arguments, {.terminal = isatty(STDIN_FILENO) == 1, .stream = &std::cin});
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.error().c_str());
        return share::kShareUsageExitCode;
    }
    if (parsed->help) {
        std::fputs(share::shareUsage().c_str(), stdout);
        return 0;
    }
    if (parsed->version) {
        std::fputs(rpc::programVersion("quorla-share").c_str(), stdout);
        return 0;
    }

    QGuiApplication application(argc, argv);
    // The application's name: its data folder holds the secure store's file of the signed-in user.
    QGuiApplication::setApplicationName(QString::fromStdString(
        runtime::BundleInfo::main().text(runtime::kBundleIdentifierInfoKey).value_or("")));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorla-share"));

    auto process = std::make_unique<share::ShareProcessServices>();
    auto program = std::make_unique<share::ShareProgram>(process->services(),
                                                         share::shareExtensionItems(parsed->items));
    QObject::connect(program.get(), &share::ShareProgram::finished, &application,
                     [] { QCoreApplication::exit(0); });
    runtime::TerminationSignals termination([&program](int) {
        if (program) {
            program->close();
        }
    });

    // The window, then the share, then what still runs on the pool or the network.
    const int code = ui::runProgramWindow(
        QUrl(QStringLiteral("qrc:/qt/qml/Quorla/Share/ShareWindow.qml")),
        program->windowProperties(), process->network(), [&program] { program.reset(); });
    process.reset();
    return code;
}
