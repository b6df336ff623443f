// A test hook of the executable: a PNG of the window in each start-up state, for a person to
// look at (scripts/ui-snapshots). Off by default.
#pragma once

#include <memory>
#include <set>

#include <QPointer>
#include <QString>

class QQuickWindow;

namespace quorla::app {

// Main thread only. After the first frame shown in a state, writes
// "<folder>/Quorla-<state>.png" once per state; a state left before its frame is not written.
class StateSnapshots final {
public:
    static constexpr const char* kFolderVariable = "QUORLA_UI_SNAPSHOTS";

    // Snapshots into the folder the environment names; none when it names none.
    [[nodiscard]] static std::unique_ptr<StateSnapshots> fromEnvironment(QQuickWindow* window);

    StateSnapshots(QQuickWindow* window, QString folder);

    // The window now shows `state`; its next frame is written unless one of it was.
    void show(const QString& state);

private:
    QPointer<QQuickWindow> window_;
    QString folder_;
    std::set<QString> written_;
    // Shared with the grabs still waiting for their frame.
    std::shared_ptr<QString> shown_ = std::make_shared<QString>();
};

}  // namespace quorla::app
