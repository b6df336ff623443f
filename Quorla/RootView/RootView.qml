import QtQuick
import Quorla.UI
import Quorla.App

// The root of the running application: the root content under its effects. The effects hear of
// the content's appearance and disappearance, of every change of the window's state and of the
// locale; the content is disabled while they say so (during a sign-out). Nothing shows until the
// environment provides the content. Over it, the analytics consent prompt when there is analytics.
Item {
    id: root

    required property QtObject environment
    property RootContentModel content: null
    property LiveRootEffects effects: null
    property RootProductAnalyticsHost analytics: null
    // The window's phase (Qt.ApplicationActive or not); the application's window gives its own.
    property int applicationState: Qt.application.state

    Loader {
        objectName: "app-shell-root-content"
        anchors.fill: parent
        active: root.content !== null
        enabled: root.effects === null || root.effects.contentEnabled
        sourceComponent: RootContent {
            model: root.content
        }
    }

    Loader {
        active: root.effects !== null && root.effects.notifications !== null
        sourceComponent: NotificationLifecycleModifier {
            lifecycle: root.effects.notifications
        }
    }

    Loader {
        anchors.fill: parent
        active: root.analytics !== null
        sourceComponent: RootProductAnalytics {
            host: root.analytics
        }
    }

    onApplicationStateChanged: {
        if (root.effects) {
            root.effects.applicationStateChanged(root.applicationState);
        }
    }

    Env.onAppLocaleChanged: {
        if (root.effects) {
            root.effects.localeChanged(root.Env.appLocale);
        }
    }
    Component.onCompleted: {
        if (root.effects) {
            root.effects.appeared(root.applicationState, root.Env.appLocale);
        }
    }
    Component.onDestruction: {
        if (root.effects) {
            root.effects.disappeared();
        }
    }
}
