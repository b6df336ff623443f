import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// Without the bound pragma: its states are a Loader's components.
// What the start-up screen and the client update gate show for a copy (a BootstrapScreenCopy):
// the loading view, or the copy's state view with up to two actions ({label, disabled}), in a
// scrolling area on the canvas. Showing any copy but loading ends the environment's loading
// period, so a later loading state waits 1000 ms afresh.
Flickable {
    id: root

    required property int copy
    // The state view's identifier; the screen's own is `screenIdentifier`.
    required property string identifier
    required property string screenIdentifier
    property var primaryAction: null
    property var secondaryAction: null

    signal primaryTriggered
    signal secondaryTriggered

    readonly property string variant: BootstrapTexts.variant(root.copy)
    readonly property real padding: root.Env.theme.spacing.xlarge

    function finishLoadingUnlessShown() {
        if (root.variant !== "loading" && root.Env.bootstrapLoading !== null) {
            root.Env.bootstrapLoading.finish();
        }
    }

    objectName: root.screenIdentifier
    clip: true
    contentWidth: width
    contentHeight: Math.max(height, content.implicitHeight + 2 * root.padding)
    boundsBehavior: Flickable.StopAtBounds
    Env.tint: root.Env.theme.text.primary
    ScrollBar.vertical: UIScrollBar {
        policy: ScrollBar.AsNeeded
    }

    Component.onCompleted: root.finishLoadingUnlessShown()
    onVariantChanged: root.finishLoadingUnlessShown()

    Rectangle {
        parent: root
        z: -1
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    Loader {
        id: content

        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.contentHeight - 2 * root.padding
        sourceComponent: root.variant === "loading" ? loadingView : stateView
    }

    Component {
        id: loadingView

        BootstrapLoadingView {
            title: BootstrapTexts.title(root.copy, root.Env.appLocale)
            message: BootstrapTexts.message(root.copy, root.Env.appLocale)
            identifier: root.identifier
        }
    }

    Component {
        id: stateView

        AppStateView {
            objectName: root.identifier
            variant: root.variant
            title: BootstrapTexts.title(root.copy, root.Env.appLocale)
            message: BootstrapTexts.message(root.copy, root.Env.appLocale)
            primaryAction: root.primaryAction
            secondaryAction: root.secondaryAction
            onPrimaryTriggered: root.primaryTriggered()
            onSecondaryTriggered: root.secondaryTriggered()
        }
    }
}
