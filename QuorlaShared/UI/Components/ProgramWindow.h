// The window of a small program (the share tool, the widget): shown, run, and let go of in the
// order that leaves nothing running behind it.
#pragma once

#include <functional>

#include <QUrl>
#include <QVariantMap>

class QNetworkAccessManager;

namespace quorla::ui {

// Loads the QML `window` with `properties` (the `QUORLA_UI_PROBE` hook on it) and runs the event
// loop until it quits; answers its exit code, or 1 when the window does not load. Afterwards, in
// this order: the window goes, `release` lets go of what the window showed, the queued work
// finishes, the replies still open on `network` are aborted and their endings finish too.
// Main thread, with the QGuiApplication alive.
int runProgramWindow(const QUrl& window, const QVariantMap& properties,
                     QNetworkAccessManager& network, const std::function<void()>& release);

}  // namespace quorla::ui
