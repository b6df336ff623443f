// What the task detail's editor sheet runs when the user presses done: one confirmation per
// editor draft on screen.
#pragma once

#include <functional>
#include <map>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QUuid>

namespace quorla::ui {

// Confirmations keyed by the draft that registered them; registering under a known key replaces
// its confirmation.
class MacTaskDetailEditorSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit MacTaskDetailEditorSession(QObject* parent = nullptr);

    void registerConfirmation(const QUuid& id, std::function<void()> confirmation);
    void removeConfirmation(const QUuid& id);
    [[nodiscard]] int count() const { return static_cast<int>(confirmations_.size()); }
    [[nodiscard]] bool holds(const QUuid& id) const { return confirmations_.contains(id); }

    // Runs each confirmation registered now once, also when one of them changes the table.
    Q_INVOKABLE void confirmAll();

Q_SIGNALS:
    void countChanged();

private:
    std::map<QUuid, std::function<void()>> confirmations_;
};

}  // namespace quorla::ui
