pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The widget's header: the list's name (or Today) and its count of open tasks side by side at
// the leading edge, a link to that list.
Item {
    id: root

    required property TaskWidgetContentModel content

    signal openURL(string url)

    objectName: root.content.identifiers.header
    Accessible.role: Accessible.Link
    Accessible.name: root.content.headerTitle

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.openURL(root.content.headerLink)
    }

    RowLayout {
        anchors.fill: parent
        spacing: TaskWidgetMetrics.controlTextSpacing

        Text {
            objectName: root.content.identifiers.headerTitle
            // As wide as it needs, cut short only when the count would not fit beside it. Whole
            // pixels: the layout places items on whole pixels, and a fraction less cuts the name.
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            text: root.content.headerTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            font: Env.theme.fonts.widgetTitle
            color: Env.theme.text.accent
        }

        Text {
            objectName: root.content.identifiers.headerCount
            text: root.content.countText
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font: Env.theme.fonts.widgetTitle
            color: Env.theme.text.accent
        }

        Item {
            Layout.fillWidth: true
        }
    }
}
