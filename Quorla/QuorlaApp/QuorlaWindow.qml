import QtQuick
import Quorla.UI

// The application's one window: the start-up state view while loading or failed, then the root.
Window {
    id: root

    // The QuorlaApp: its `state`, its state texts and its environment.
    required property QtObject app
    required property QtObject displaySettings
    // The process's one start-up loading period, which the loading views share.
    required property QtObject bootstrapLoading
    // The root over the environment (RootRuntime), made once the environment exists.
    property QtObject rootRuntime: null
    // Whether a keyring asking to be unlocked holds the start (KeyringWait); null without a
    // Secret Service.
    property QtObject keyringWait: null
    readonly property bool waitsForKeyring: root.app.state === "loading" && root.keyringWait !== null
                                            && root.keyringWait.waiting
    // The window's scene phase (WindowForeground), given once the window is made.
    property QtObject foreground: null
    // The software update's store; null when this build offers no updates.
    property MacUpdateStore softwareUpdate: null
    // Where the window was left and how large; it opens there, else at 960 × 760 where the
    // window system puts it.
    required property WindowPlacement placement

    width: 960
    height: 760
    visible: true
    title: "Quorla"

    Component.onCompleted: {
        if (root.placement.hasSize) {
            root.width = root.placement.width;
            root.height = root.placement.height;
        }
        if (root.placement.hasPosition) {
            root.x = root.placement.x;
            root.y = root.placement.y;
        }
    }
    onXChanged: root.placement.keep(root.x, root.y)
    onYChanged: root.placement.keep(root.x, root.y)
    onWidthChanged: root.placement.keepSize(root.width, root.height)
    onHeightChanged: root.placement.keepSize(root.width, root.height)

    // Closing the window asks the process to end as the quit shortcut and the signals do; the
    // quit path closes it in the end.
    onClosing: close => {
        close.accepted = false;
        root.app.requestTermination();
    }

    Shortcut {
        objectName: "app-shell-quit-shortcut"
        sequences: root.app.quitSequences
        context: Qt.ApplicationShortcut
        onActivated: root.app.requestTermination()
    }

    DisplaySettingsScope {
        id: scope

        anchors.fill: parent
        store: root.displaySettings
        Env.bootstrapLoading: root.bootstrapLoading

        // The start-up views sit on the app's canvas, as the screens after them do.
        Rectangle {
            id: canvas

            anchors.fill: parent
            visible: root.app.state !== "running"
            color: canvas.Env.theme.surface.canvas
        }

        AppStateView {
            objectName: "app-shell-bootstrap-state"
            anchors.fill: parent
            visible: root.app.state !== "running"
            variant: root.app.state === "failed" ? "error" : "loading"
            // Read through `state` so the texts follow it.
            title: root.app.state, root.app.stateTitle(scope.effectiveLocale)
            message: root.app.state, root.app.firstStart, root.app.stateMessage(scope.effectiveLocale)
            details: root.waitsForKeyring ? root.keyringWait.message(scope.effectiveLocale)
                                          : (root.app.state,
                                             root.app.stateDetails(scope.effectiveLocale))
            // Stop waiting for the keyring while it is waited for; once it stayed locked, try
            // again.
            primaryAction: root.waitsForKeyring
                           ? {
                                 "label": root.keyringWait.giveUpLabel(scope.effectiveLocale),
                                 "disabled": false
                             }
                           : root.app.state === "failed" && root.app.canRetry
                             ? {
                                   "label": root.app.retryLabel(scope.effectiveLocale),
                                   "disabled": false
                               }
                             : null
            onPrimaryTriggered: {
                if (root.waitsForKeyring) {
                    root.keyringWait.giveUp();
                } else {
                    root.app.retry();
                }
            }
        }

        // By its address, so the types of every screen load once the application runs, not
        // before the first frame.
        Loader {
            id: rootLoader

            anchors.fill: parent
            active: root.app.state === "running" && root.rootRuntime !== null
            Component.onCompleted: rootLoader.setSource("QuorlaWindowRoot.qml", { "window": root })
        }

        // Over whatever the window shows: a check, a release found or a failure.
        Loader {
            anchors.fill: parent
            active: root.softwareUpdate !== null
            sourceComponent: WindowPresentationContext {
                MacUpdateSheet {
                    updater: root.softwareUpdate
                }
            }
        }
    }
}
