/*
 * Saves one picture of the window per state by waiting for the next frame and then checking that
 * the state is still the current one. Each waiting grab shares the current state's string with
 * this object, so a later call to show makes an outdated grab drop itself.
 */
#include "Quorla/QuorlaApp/StateSnapshots.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>

namespace quorla::app {

std::unique_ptr<StateSnapshots> StateSnapshots::fromEnvironment(QQuickWindow* window) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) {
        return nullptr;
    }
    return std::make_unique<StateSnapshots>(window, folder);
}

StateSnapshots::StateSnapshots(QQuickWindow* window, QString folder)
    : window_(window), folder_(std::move(folder)) {}

void StateSnapshots::show(const QString& state) {
    *shown_ = state;
    if (!window_ || written_.contains(state)) {
        return;
    }
    // Marked before the grab, so showing the same state again before its frame arranges no second
    // one.
    written_.insert(state);
    // Grabbed after the frame that shows the state, outside the frame's own signal.
    QObject::connect(
        window_, &QQuickWindow::frameSwapped, window_,
        [window = window_, shown = shown_, state,
         file = QDir(folder_).filePath("Quorla-" + state + ".png")] {
            QTimer::singleShot(0, window, [window, shown, state, file] {
                if (*shown != state) {
                    return;
                }
                if (!window->grabWindow().save(file)) {
                    qWarning("cannot write the snapshot %s", qPrintable(file));
                }
            });
        },
        Qt::SingleShotConnection);
    // Asks for a frame, since an unchanged scene might otherwise swap none and leave the grab
    // waiting.
    window_->update();
}

}  // namespace quorla::app
