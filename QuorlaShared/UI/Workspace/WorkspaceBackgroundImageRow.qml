pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The form row that sets a workspace's background image: a menu button showing "Background
// image" and whether an image is set (a spinner while an import or removal runs, when the menu
// is disabled), whose menu chooses a photo or, with an image, removes it. The chosen photo's
// bytes go to `actions.onSelect` unchanged; storing, showing and telling about a failure are the
// owner's. `photoPicker` is the picker's Component (UIPhotoPicker by default): `presented` in,
// `presentedWritten` and `selectedPhotoWritten` out.
UIFormRow {
    id: root

    required property bool hasImage
    required property workspaceBackgroundImageActions actions
    property Component photoPicker: defaultPhotoPicker

    readonly property WorkspaceBackgroundImageRowModel rowModel: rowModel
    readonly property var texts: rowModel.texts(root.Env.appLocale)
    readonly property real symbolSide: 22

    Layout.fillWidth: true
    contentImplicitWidth: label.implicitWidth
    contentImplicitHeight: menuButton.implicitHeight

    WorkspaceBackgroundImageRowModel {
        id: rowModel

        actions: root.actions
        shown: shownProbe.shown
    }

    ShownInWindow {
        id: shownProbe
    }

    Component {
        id: defaultPhotoPicker

        UIPhotoPicker {}
    }

    Loader {
        id: pickerLoader

        sourceComponent: root.photoPicker
    }

    Binding {
        target: pickerLoader.item
        when: pickerLoader.item !== null
        property: "presented"
        value: rowModel.pickerPresented
    }

    Connections {
        target: pickerLoader.item

        function onPresentedWritten(presented) {
            rowModel.pickerPresented = presented;
        }
        function onSelectedPhotoWritten(item) {
            rowModel.selectedPhoto = item;
        }
    }

    component MenuAction: UIMenuItem {
        id: action

        required property string symbol
        property color tint: root.Env.theme.text.primary

        font: root.Env.theme.fonts.body
        Accessible.name: action.text

        contentItem: Row {
            spacing: root.Env.theme.spacing.small

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                fillMode: Image.PreserveAspectFit
                source: UIImages.tinted(action.symbol, action.tint)
                Accessible.ignored: true
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: action.text
                textFormat: Text.PlainText
                font: action.font
                color: action.tint
            }
        }

        background: Rectangle {
            implicitHeight: UIMetrics.minimumInteractiveSize
            radius: root.Env.theme.radius.control
            color: action.highlighted ? root.Env.theme.surface.muted : "transparent"
        }
    }

    UIButton {
        id: menuButton

        objectName: Identifiers.iosOnly.workspaceBackgroundImage
        width: parent.width
        implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, label.implicitHeight)
        enabled: !rowModel.importing
        text: root.texts.label
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: root.texts.label
        contentItem: Item {}
        background: Item {}
        onClicked: menu.open()

        RowLayout {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: root.Env.theme.spacing.medium
            opacity: menuButton.pressed ? 0.6 : 1

            Text {
                Layout.fillWidth: true
                text: root.texts.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
            }

            // At least this much room before the state.
            Item {
                Layout.preferredWidth: root.Env.theme.spacing.small
                Layout.minimumWidth: root.Env.theme.spacing.small
            }

            TintedBusyIndicator {
                objectName: Identifiers.iosOnly.workspaceBackgroundImage + "-spinner"
                Layout.preferredWidth: root.symbolSide
                Layout.preferredHeight: root.symbolSide
                visible: rowModel.importing
                color: root.Env.theme.text.secondary
            }

            Image {
                objectName: Identifiers.iosOnly.workspaceBackgroundImage + "-icon"
                readonly property string symbol: root.hasImage ? "photo.fill" : "photo"

                Layout.preferredWidth: root.symbolSide
                Layout.preferredHeight: root.symbolSide
                visible: !rowModel.importing
                sourceSize: Qt.size(root.symbolSide * 2, root.symbolSide * 2)
                fillMode: Image.PreserveAspectFit
                source: UIImages.tinted(symbol, root.Env.theme.text.secondary)
                Accessible.ignored: true
            }
        }

        Menu {
            id: menu

            // Under the row's leading edge, also right to left.
            x: menuButton.mirrored ? menuButton.width - menu.width : 0
            y: menuButton.height
            padding: root.Env.theme.spacing.xsmall

            background: Rectangle {
                implicitWidth: 220
                color: root.Env.theme.surface["default"]
                radius: root.Env.theme.radius.surface
                border.width: 1
                border.color: root.Env.theme.border["default"]
            }

            MenuAction {
                objectName: Identifiers.iosOnly.workspaceBackgroundImageChoose
                text: root.texts.choose
                symbol: "photo"
                onTriggered: rowModel.choose()
            }

            MenuAction {
                objectName: Identifiers.iosOnly.workspaceBackgroundImageRemove
                visible: root.hasImage
                height: visible ? implicitHeight : 0
                text: root.texts.remove
                symbol: "trash"
                tint: root.Env.theme.status.error
                onTriggered: rowModel.remove()
            }
        }
    }
}
