import QtQuick
import Quorla.UI

// Without the bound pragma: the content is a Loader's component.
// The client update gate over its model: nothing while the gate is ready, else the start-up
// screen's content with the gate's own identifiers, copy and actions.
Item {
    id: root

    required property ClientUpdateGateScreenModel model

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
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

    Loader {
        anchors.fill: parent
        active: root.model.shown
        sourceComponent: BootstrapScreenContent {
            copy: root.model.copy
            identifier: Identifiers.appShell.clientUpdateGateState
            screenIdentifier: Identifiers.appShell.clientUpdateGateScreen
            primaryAction: root.model.primaryAction ?? null
            secondaryAction: root.model.secondaryAction ?? null
            onPrimaryTriggered: root.model.primaryTriggered()
            onSecondaryTriggered: root.model.secondaryTriggered()
        }
    }
}
