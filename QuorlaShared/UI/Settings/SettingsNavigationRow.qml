pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A settings row that leads to another screen: its label with whatever `accessory` holds beside
// it, a value on the trailing side in the secondary colour, then the chevron. The whole row takes
// the click; assistive technology reads one button named by the label, described by the value.
UIButton {
    id: root

    property string value: ""
    property alias showsSeparator: formRow.showsSeparator
    // Items drawn right after the label (the unread dot).
    default property alias accessory: accessorySlot.data

    readonly property real chevronSide: 13

    implicitWidth: formRow.implicitWidth
    implicitHeight: formRow.implicitHeight
    opacity: root.enabled ? 1 : UIMetrics.disabledOpacity
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.description: root.value
    background: null
    contentItem: Item {}

    // The label's one-line width as a Text lays it out: font metrics' advance can fall a fraction
    // short of it, and the label then wraps inside a word.
    Text {
        id: labelLine

        visible: false
        text: root.text
        textFormat: Text.PlainText
        font: Env.theme.fonts.body
    }

    SettingsFormRow {
        id: formRow

        anchors.fill: parent
        contentImplicitWidth: layout.implicitWidth
        contentImplicitHeight: layout.implicitHeight

        RowLayout {
            id: layout

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Env.theme.spacing.small
            opacity: root.pressed ? 0.6 : 1

            // The label wraps only when the row has no room for it; the accessory follows it and
            // the spacer keeps both on the leading side. Its one-line width comes from `labelLine`: a
            // wrapping text's implicit width follows the width it is given.
            Text {
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(labelLine.implicitWidth)
                Layout.maximumWidth: Math.ceil(labelLine.implicitWidth)
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: Env.theme.fonts.body
                color: Env.theme.text.primary
            }

            Item {
                id: accessorySlot

                Layout.preferredWidth: childrenRect.width
                Layout.preferredHeight: childrenRect.height
                visible: accessorySlot.children.length > 0
            }

            Item {
                Layout.fillWidth: true
            }

            Text {
                objectName: root.objectName.length > 0 ? root.objectName + "-value" : ""
                Layout.maximumWidth: layout.width / 2
                visible: text.length > 0
                text: root.value
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                font: Env.theme.fonts.body
                color: Env.theme.text.secondary
            }

            Image {
                Layout.preferredWidth: root.chevronSide
                Layout.preferredHeight: root.chevronSide
                sourceSize: Qt.size(root.chevronSide * 2, root.chevronSide * 2)
                fillMode: Image.PreserveAspectFit
                // Points the other way when the layout is mirrored.
                mirror: root.LayoutMirroring.enabled
                source: UIImages.tinted("chevron.right", Env.theme.text.secondary)
                Accessible.ignored: true
            }
        }
    }

    // Over the row's own surface.
    UIFocusRing {
        anchors.fill: parent
        anchors.margins: 2
        shown: root.visualFocus
    }
}
