import QtQuick
import QtQuick.Layouts
import Quorla.UI
import Quorla.App

// The workspace settings' background image row over its host: nothing, with no height, without a
// ready account. The row registers itself in the host's anchor, and the host loads the stored
// image while it is shown. `photoPicker` is the row's picker (the desktop's by default).
Item {
    id: root

    required property RootWorkspaceBackgroundImageHost host
    property Component photoPicker: desktopPicker
    property bool showsSeparator: false

    objectName: "app-shell-workspace-background-image-host"
    Layout.fillWidth: true
    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    // The row's own default picker is made in the row's bound context, which a row made from
    // this file's component is not.
    Component {
        id: desktopPicker

        UIPhotoPicker {}
    }

    Loader {
        id: loader

        width: root.width
        active: root.host.hasScope
        sourceComponent: WorkspaceBackgroundImageRow {
            id: row

            hasImage: root.host.hasImage
            actions: root.host.actions
            showsSeparator: root.showsSeparator
            photoPicker: root.photoPicker

            UIPresentationAnchorView {
                anchor: root.host.anchor
            }

            Component.onCompleted: root.host.appeared()
            Component.onDestruction: root.host.disappeared()
        }
    }
}
