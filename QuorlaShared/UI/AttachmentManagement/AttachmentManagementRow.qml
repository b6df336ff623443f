pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One attachment: a link to its task (the thumbnail, or its type's symbol, beside the file name
// over the size, task and day) and the delete button. A right click opens a menu holding the
// delete; both are disabled while `deleting`. Its roles come from the screen model's rows.
Rectangle {
    id: root

    required property string attachmentId
    required property string fileName
    required property string metadata
    required property string symbol
    required property sharedImage thumbnail
    required property string rowIdentifier
    required property string deleteIdentifier
    required property bool deleting
    required property string deleteLabel

    signal opened
    signal deleteRequested

    readonly property real thumbnailSide: 44

    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                             content.implicitHeight + 2 * Env.theme.spacing.small)
    color: Env.theme.surface["default"]

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: root.Env.theme.spacing.large
        anchors.rightMargin: root.Env.theme.spacing.small
        spacing: root.Env.theme.spacing.medium

        UIButton {
            id: link

            objectName: root.rowIdentifier
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Tab only: a click opens the task and leaves the focus where it was.
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Link
            Accessible.name: root.fileName
            Accessible.description: root.metadata
            onClicked: root.opened()

            contentItem: RowLayout {
                spacing: root.Env.theme.spacing.medium

                Item {
                    objectName: root.rowIdentifier + "-thumbnail"
                    Layout.preferredWidth: root.thumbnailSide
                    Layout.preferredHeight: root.thumbnailSide
                    Layout.alignment: Qt.AlignVCenter
                    Accessible.ignored: true

                    Rectangle {
                        anchors.fill: parent
                        radius: root.Env.theme.radius.control
                        color: root.Env.theme.surface.muted
                    }

                    UIImageItem {
                        objectName: root.rowIdentifier + "-image"
                        anchors.fill: parent
                        visible: !root.thumbnail.isNull
                        image: root.thumbnail
                        fillMode: UIImageItem.Fill
                        clipShape: UIImageItem.RoundedRectangle
                        cornerRadius: root.Env.theme.radius.control
                    }

                    FontMetrics {
                        id: bodyMetrics

                        font: root.Env.theme.fonts.body
                    }

                    Image {
                        objectName: root.rowIdentifier + "-symbol"
                        readonly property string symbol: root.symbol

                        anchors.centerIn: parent
                        width: Math.round(bodyMetrics.height)
                        height: width
                        visible: root.thumbnail.isNull
                        sourceSize: Qt.size(width * 2, height * 2)
                        fillMode: Image.PreserveAspectFit
                        source: UIImages.tinted(root.symbol, root.Env.theme.text.secondary)
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: root.Env.theme.spacing.small

                    Text {
                        objectName: root.rowIdentifier + "-name"
                        Layout.fillWidth: true
                        text: root.fileName
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.body
                        color: root.Env.theme.text.primary
                    }

                    Text {
                        objectName: root.rowIdentifier + "-metadata"
                        Layout.fillWidth: true
                        text: root.metadata
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.meta
                        color: root.Env.theme.text.secondary
                    }
                }
            }

            background: Rectangle {
                color: link.down ? root.Env.theme.surface.pressed : "transparent"

                UIFocusRing {
                    anchors.fill: parent
                    shown: link.visualFocus
                }
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: menu.popup()
            }
        }

        UIIconButton {
            objectName: root.deleteIdentifier
            Layout.alignment: Qt.AlignVCenter
            symbol: "trash"
            tint: root.Env.theme.status.error
            text: root.deleteLabel
            enabled: !root.deleting
            onClicked: root.deleteRequested()
        }
    }

    // Level with the texts beside the thumbnail.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: root.Env.theme.spacing.large + root.thumbnailSide
                            + root.Env.theme.spacing.medium
        height: 1
        color: root.Env.theme.border["default"]
    }

    Menu {
        id: menu

        objectName: root.rowIdentifier + "-menu"
        padding: root.Env.theme.spacing.xsmall

        background: Rectangle {
            implicitWidth: 180
            color: root.Env.theme.surface["default"]
            radius: root.Env.theme.radius.surface
            border.width: 1
            border.color: root.Env.theme.border["default"]
        }

        UIMenuItem {
            id: deleteItem

            objectName: root.deleteIdentifier + "-menu-item"
            text: root.deleteLabel
            enabled: !root.deleting
            font: root.Env.theme.fonts.body
            Accessible.name: deleteItem.text
            onTriggered: root.deleteRequested()

            contentItem: Text {
                text: deleteItem.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: deleteItem.font
                color: root.Env.theme.status.error
                opacity: deleteItem.enabled ? 1 : UIMetrics.disabledOpacity
            }

            background: Rectangle {
                implicitHeight: UIMetrics.minimumInteractiveSize
                radius: root.Env.theme.radius.control
                color: deleteItem.highlighted ? root.Env.theme.surface.muted : "transparent"
            }
        }
    }
}
