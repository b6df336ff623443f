import QtQuick
import Quorla.UI

// The start-up screen over its model: the content for the model's copy and actions, the
// environment's link opener and support navigation bound into the model, and the screen's
// appearance and the environment's locale reported to it (its automatic attempts follow them).
Item {
    id: root

    required property BootstrapScreenModel model

    BootstrapScreenContent {
        anchors.fill: parent
        copy: root.model.copy
        identifier: Identifiers.appShell.bootstrapState
        screenIdentifier: Identifiers.appShell.bootstrapScreen
        primaryAction: root.model.primaryAction ?? null
        secondaryAction: root.model.secondaryAction ?? null
        onPrimaryTriggered: root.model.primaryTriggered()
        onSecondaryTriggered: root.model.secondaryTriggered()
    }

    Binding {
        target: root.model
        property: "urlOpener"
        value: root.Env.urlOpener
    }

    Binding {
        target: root.model
        property: "supportNavigation"
        value: root.Env.supportNavigation
    }

    ShownInWindow {
        id: presence

        onShownChanged: {
            if (presence.shown) {
                root.model.appeared(root.Env.appLocale);
            } else {
                root.model.disappeared();
            }
        }
    }

    Env.onAppLocaleChanged: root.model.localeChanged(root.Env.appLocale)
    Component.onDestruction: {
        if (presence.shown && root.model !== null) {
            root.model.disappeared();
        }
    }
}
