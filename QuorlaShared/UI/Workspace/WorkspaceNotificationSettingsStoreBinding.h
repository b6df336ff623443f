// The workspace notification settings screen's values and writes over one membership's store.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "AppLogic/Notifications/WorkspaceNotificationKind.h"
#include "UI/Workspace/WorkspaceNotificationValue.h"

namespace quorla::app_composition {
class WorkspaceNotificationSettingsStore;
}

namespace quorla::ui {

// Made by the host over its store, which must outlive it. The values are the store's toggles as
// they are now, `changed` following each of the store's changes; the screen's `enabled` is the
// store's muted toggle switched round. Main thread only.
class WorkspaceNotificationSettingsStoreBinding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A host binds its own store.")
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(quorla::ui::WorkspaceNotificationValue value READ value NOTIFY changed)

public:
    explicit WorkspaceNotificationSettingsStoreBinding(
        app_composition::WorkspaceNotificationSettingsStore& store, QObject* parent = nullptr);

    [[nodiscard]] bool enabled() const;
    // Reads the store when asked, so a new one follows each change.
    [[nodiscard]] WorkspaceNotificationValue value() const;

    // The master switch's write.
    Q_INVOKABLE void writeEnabled(bool enabled);
    // A kind's switch.
    void change(app_logic::WorkspaceNotificationKind kind, bool value);

Q_SIGNALS:
    void changed();

private:
    app_composition::WorkspaceNotificationSettingsStore& store_;
};

}  // namespace quorla::ui
