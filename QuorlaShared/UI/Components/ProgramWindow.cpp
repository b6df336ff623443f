/*
 * Runs one QML window from loading to teardown. A failed load skips the event loop and keeps the
 * code at 1, but goes through the same teardown as a normal exit.
 */
#include "UI/Components/ProgramWindow.h"

#include <memory>

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "Runtime/ExitDrain.h"
#include "UI/Components/ScreenProbe.h"

namespace quorla::ui {

int runProgramWindow(const QUrl& window, const QVariantMap& properties,
                     QNetworkAccessManager& network, const std::function<void()>& release) {
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->setInitialProperties(properties);
    engine->load(window);
    int code = 1;
    if (!engine->rootObjects().isEmpty()) {
        // The probe's scope ends with this block, so it is gone before the engine destroys the
        // window it was given.
        const std::unique_ptr<ScreenProbe> probe = ScreenProbe::fromEnvironment(
            qobject_cast<QQuickWindow*>(engine->rootObjects().front()));
        code = QGuiApplication::exec();
    }
    engine.reset();
    release();
    runtime::finishQueuedWorkAtExit();
    // `abort` makes a reply emit `finished`, whose handlers can queue more work; hence the second
    // drain below.
    for (QNetworkReply* reply : network.findChildren<QNetworkReply*>()) {
        reply->abort();
    }
    runtime::finishQueuedWorkAtExit();
    return code;
}

}  // namespace quorla::ui
