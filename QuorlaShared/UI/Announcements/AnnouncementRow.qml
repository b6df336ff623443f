import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One announcement of the timeline, a delegate of the announcements' rows: the date line (a dot on
// the line and the date) over the card line (the card beside the line). The line is 2 wide in the
// leading 12; above the first dot there is none, and below the last card it fades out.
Item {
    id: row

    required property string announcementId
    required property string title
    required property string body
    required property string dateText
    required property bool isFirst
    required property bool isLast
    required property bool hasImage
    required property url imageURL
    required property real imageWidth
    required property real imageHeight
    required property bool hasLink
    required property url linkURL
    required property string dateIdentifier
    required property string linkIdentifier
    required property string imageIdentifier

    readonly property real column: row.Env.theme.spacing.medium
    readonly property color lineColor: row.Env.theme.border["default"]

    signal openLink(url url)

    implicitHeight: dateLine.height + cardLine.height

    Item {
        id: dateLine

        objectName: "announcement-date-line-" + row.announcementId
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.max(dot.height, date.implicitHeight)

        Column {
            anchors.left: parent.left
            anchors.leftMargin: (row.column - row.Env.theme.spacing.hairline) / 2
            width: row.Env.theme.spacing.hairline
            Accessible.ignored: true

            Rectangle {
                objectName: "announcement-line-above-" + row.announcementId
                width: parent.width
                height: dateLine.height / 2
                color: row.isFirst ? "transparent" : row.lineColor
            }

            Rectangle {
                objectName: "announcement-line-below-" + row.announcementId
                width: parent.width
                height: dateLine.height / 2
                color: row.lineColor
            }
        }

        Rectangle {
            id: dot

            objectName: "announcement-dot-" + row.announcementId
            anchors.left: parent.left
            anchors.leftMargin: (row.column - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: row.Env.theme.spacing.small + row.Env.theme.spacing.hairline
            height: width
            radius: width / 2
            color: row.Env.theme.text.accent
            Accessible.ignored: true
        }

        Text {
            id: date

            objectName: row.dateIdentifier
            anchors.left: parent.left
            anchors.leftMargin: 2 * row.column
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: row.dateText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: row.Env.theme.fonts.metaSemibold
            color: row.Env.theme.text.secondary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    Item {
        id: cardLine

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: dateLine.bottom
        height: row.Env.theme.spacing.medium + card.height + row.Env.theme.spacing.large

        Rectangle {
            objectName: "announcement-line-card-" + row.announcementId
            anchors.left: parent.left
            anchors.leftMargin: (row.column - width) / 2
            width: row.Env.theme.spacing.hairline
            height: parent.height
            color: row.lineColor
            gradient: row.isLast ? fading : null
            Accessible.ignored: true

            Gradient {
                id: fading

                GradientStop {
                    position: 0
                    color: row.lineColor
                }
                GradientStop {
                    position: 0.4
                    color: row.lineColor
                }
                GradientStop {
                    position: 1
                    color: Qt.rgba(row.lineColor.r, row.lineColor.g, row.lineColor.b, 0)
                }
            }
        }

        AnnouncementCard {
            id: card

            anchors.left: parent.left
            anchors.leftMargin: 2 * row.column
            anchors.right: parent.right
            y: row.Env.theme.spacing.medium
            announcementId: row.announcementId
            title: row.title
            body: row.body
            hasImage: row.hasImage
            imageURL: row.imageURL
            imageWidth: row.imageWidth
            imageHeight: row.imageHeight
            imageIdentifier: row.imageIdentifier
            hasLink: row.hasLink
            linkIdentifier: row.linkIdentifier
            onLinkTriggered: row.openLink(row.linkURL)
        }
    }
}
