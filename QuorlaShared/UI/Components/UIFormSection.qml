import QtQuick
import QtQuick.Layouts
import Quorla.UI

// One group of a grouped form: an optional header (named `headerIdentifier`) over rounded rows on
// the default surface.
ColumnLayout {
    id: root

    property string header
    property string headerIdentifier: ""
    default property alias rows: body.data

    Layout.fillWidth: true
    spacing: Env.theme.spacing.xsmall

    Text {
        objectName: root.headerIdentifier
        Layout.fillWidth: true
        Layout.leftMargin: Env.theme.spacing.large
        Layout.rightMargin: Env.theme.spacing.large
        visible: root.header.length > 0
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        text: root.header
        textFormat: Text.PlainText
        font: Env.theme.fonts.meta
        color: Env.theme.text.secondary
        Accessible.role: Accessible.Heading
        Accessible.name: root.header
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight
        radius: Env.theme.radius.surface
        color: Env.theme.surface.default

        ColumnLayout {
            id: body

            width: parent.width
            spacing: 0
        }
    }
}
