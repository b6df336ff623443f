/*
 * Joins the settings screen to one membership's store without keeping a copy of any toggle. Reads
 * go straight to the store, writes go to its `change`, and the store's own signals come back as
 * `changed`, which makes QML read again.
 */
#include "UI/Workspace/WorkspaceNotificationSettingsStoreBinding.h"

#include <QPointer>

#include "AppComposition/WorkspaceSharing/WorkspaceNotificationSettingsStore.h"
#include "AppLogic/Notifications/WorkspaceNotificationSetting.h"

namespace quorla::ui {

using app_composition::WorkspaceNotificationSettingsStore;
using app_logic::WorkspaceNotificationSetting;

WorkspaceNotificationSettingsStoreBinding::WorkspaceNotificationSettingsStoreBinding(
    WorkspaceNotificationSettingsStore& store, QObject* parent)
    : QObject(parent), store_(store) {
    // Both signals lead to the single `changed`, so either one refreshes `enabled` and `value`
    // together. With `this` as the receiver, Qt drops the connections when the binding is
    // destroyed.
    for (const auto signal : {&WorkspaceNotificationSettingsStore::synchronizedChanged,
                              &WorkspaceNotificationSettingsStore::pendingChanged}) {
        connect(&store_, signal, this, &WorkspaceNotificationSettingsStoreBinding::changed);
    }
}

bool WorkspaceNotificationSettingsStoreBinding::enabled() const {
    // Must stay the mirror of `writeEnabled`: switching on asks for muted false, and a muted
    // toggle that reads false gives true here.
    return !store_.value(WorkspaceNotificationSetting::muted());
}

WorkspaceNotificationValue WorkspaceNotificationSettingsStoreBinding::value() const {
    // Held weakly: QML may keep the value past the store.
    return WorkspaceNotificationValue([store = QPointer<WorkspaceNotificationSettingsStore>(
                                           &store_)](app_logic::WorkspaceNotificationKind kind) {
        // Asks the store at each call, so the answer is not frozen when the value is made. Once
        // the store is gone every kind reads as off.
        return !store.isNull() && store->value(WorkspaceNotificationSetting::kind(kind));
    });
}

void WorkspaceNotificationSettingsStoreBinding::writeEnabled(bool enabled) {
    // Emits nothing itself; the screen learns of the write through the store's signals.
    store_.change(WorkspaceNotificationSetting::muted(), !enabled);
}

void WorkspaceNotificationSettingsStoreBinding::change(app_logic::WorkspaceNotificationKind kind,
                                                       bool value) {
    store_.change(WorkspaceNotificationSetting::kind(kind), value);
}

}  // namespace quorla::ui
