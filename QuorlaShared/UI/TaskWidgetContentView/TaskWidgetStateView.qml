pragma ComponentBehavior: Bound
import QtQuick
import Quorla.UI

// Why the widget shows no tasks, and unless the app is needed anyway "Check in the app": a link
// to Today of the snapshot's workspace, centred in the circular size and at the leading edge,
// vertically centred, in the others.
Item {
    id: root

    required property TaskWidgetContentModel content

    signal openURL(string url)

    objectName: root.content.identifiers.state
    Accessible.role: Accessible.Link
    Accessible.name: root.content.stateMessage

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.openURL(root.content.stateLink)
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: root.content.centred ? parent.horizontalCenter : undefined
        width: parent.width
        spacing: TaskWidgetMetrics.rowSpacing

        Text {
            objectName: root.content.identifiers.stateMessage
            width: parent.width
            // As tall as its lines at full size, never taller than the area beside the check-in
            // line, within which it shrinks to half its size.
            height: Math.min(fullSize.implicitHeight, root.height - checkIn.height - parent.spacing)
            text: root.content.stateMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            // Qt fits a text to its box, not to a line count: the box is as tall as the allowed
            // lines at full size.
            fontSizeMode: Text.Fit
            minimumPointSize: font.pointSize * TaskWidgetMetrics.minimumTextScale
            minimumPixelSize: Math.max(1, font.pixelSize * TaskWidgetMetrics.minimumTextScale)
            horizontalAlignment: root.content.centred ? Text.AlignHCenter : Text.AlignLeft
            font: Env.theme.fonts.widgetTitle
            color: Env.theme.text.primary
        }

        Text {
            id: checkIn

            objectName: root.content.identifiers.stateCheckIn
            visible: root.content.stateCheckInText !== ""
            height: visible ? implicitHeight : 0
            width: parent.width
            text: root.content.stateCheckInText
            textFormat: Text.PlainText
            // Shrinks like the message before it is cut short, for the circular size's width.
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize * TaskWidgetMetrics.minimumTextScale
            minimumPixelSize: Math.max(1, font.pixelSize * TaskWidgetMetrics.minimumTextScale)
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: root.content.centred ? Text.AlignHCenter : Text.AlignLeft
            font: Env.theme.fonts.widgetDue
            color: Env.theme.text.accent
        }
    }

    // The message at full size, which measures the height it wants.
    Text {
        id: fullSize

        visible: false
        width: root.width
        text: root.content.stateMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: root.content.stateMessageMaximumLines > 0
                          ? root.content.stateMessageMaximumLines : 2147483647
        font: Env.theme.fonts.widgetTitle
        Accessible.ignored: true
    }
}
