/*
 * Keeps one confirmation per identifier and runs them together on confirmAll. The count signal
 * follows an added or removed entry, not a replaced one, since replacing leaves the size as it
 * was.
 */
#include "UI/Editors/MacTaskDetailEditorSession.h"

#include <utility>
#include <vector>

namespace quorla::ui {

MacTaskDetailEditorSession::MacTaskDetailEditorSession(QObject* parent) : QObject(parent) {}

void MacTaskDetailEditorSession::registerConfirmation(const QUuid& id,
                                                      std::function<void()> confirmation) {
    const bool added = !confirmations_.contains(id);
    confirmations_[id] = std::move(confirmation);
    if (added) {
        Q_EMIT countChanged();
    }
}

void MacTaskDetailEditorSession::removeConfirmation(const QUuid& id) {
    if (confirmations_.erase(id) > 0) {
        Q_EMIT countChanged();
    }
}

void MacTaskDetailEditorSession::confirmAll() {
    // Copied first, as a confirmation may add or remove entries while the round runs. One removed
    // by an earlier confirmation still runs this time; one added waits for the next call.
    std::vector<std::function<void()>> running;
    running.reserve(confirmations_.size());
    for (const auto& [id, confirmation] : confirmations_) {
        running.push_back(confirmation);
    }
    for (const std::function<void()>& confirmation : running) {
        confirmation();
    }
}

}  // namespace quorla::ui
