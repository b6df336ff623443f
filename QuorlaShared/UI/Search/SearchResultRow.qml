pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One found task: its title over its status and note, and a chevron; a click, Space or Return
// opens it. Tab and the arrows reach it; the focus ring is drawn round the row.
UIButton {
    id: root

    required property string title
    required property string description
    required property string identifier
    required property string taskId
    required property string listId

    objectName: root.identifier
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                             content.implicitHeight + 2 * Env.theme.spacing.small)
    leftPadding: Env.theme.spacing.large
    rightPadding: Env.theme.spacing.large
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.description: root.description

    contentItem: RowLayout {
        id: content

        spacing: root.Env.theme.spacing.medium

        ColumnLayout {
            Layout.fillWidth: true
            spacing: root.Env.theme.spacing.small

            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
            }

            Text {
                Layout.fillWidth: true
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.meta
                color: root.Env.theme.text.secondary
            }
        }

        Image {
            objectName: root.identifier + "-chevron"
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            sourceSize: Qt.size(24, 24)
            source: UIImages.tinted("chevron.forward", root.Env.theme.text.secondary)
            fillMode: Image.PreserveAspectFit
            mirror: root.LayoutMirroring.enabled
            Accessible.ignored: true
        }
    }

    background: Rectangle {
        color: root.Env.theme.surface.canvas

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: root.leftPadding
            anchors.rightMargin: root.rightPadding
            height: 1
            color: root.Env.theme.border.default
        }

        Rectangle {
            objectName: root.identifier + "-focus"
            anchors.fill: parent
            anchors.margins: 2
            color: "transparent"
            radius: root.Env.theme.radius.control
            visible: root.visualFocus
            border.width: 2
            border.color: root.Env.theme.border.focus
        }
    }
}
