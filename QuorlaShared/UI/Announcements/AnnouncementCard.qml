import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The card of one announcement: its title, its whole body, its image when its URL reads and its
// "Learn more" link when that reads, on the default surface inside a 1-point ring of radius 14.
Rectangle {
    id: root

    required property string announcementId
    required property string title
    required property string body
    required property bool hasImage
    required property url imageURL
    required property real imageWidth
    required property real imageHeight
    required property string imageIdentifier
    required property bool hasLink
    required property string linkIdentifier

    signal linkTriggered

    objectName: "announcement-card-" + root.announcementId
    height: content.implicitHeight
    color: root.Env.theme.surface["default"]
    radius: root.Env.theme.radius.surface
    border.width: 1
    border.color: root.Env.theme.border["default"]

    Column {
        id: content

        anchors.fill: parent
        padding: root.Env.theme.spacing.large
        spacing: root.Env.theme.spacing.medium

        readonly property real innerWidth: width - 2 * padding

        Text {
            objectName: root.objectName + "-title"
            width: content.innerWidth
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.titleBold
            color: root.Env.theme.text.primary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: root.objectName + "-body"
            width: content.innerWidth
            text: root.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.body
            color: root.Env.theme.text.secondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Loader {
            active: root.hasImage
            visible: active
            width: content.innerWidth

            sourceComponent: AnnouncementCardImage {
                announcementId: root.announcementId
                url: root.imageURL
                declaredWidth: root.imageWidth
                declaredHeight: root.imageHeight
                identifier: root.imageIdentifier
            }
        }

        Loader {
            active: root.hasLink
            visible: active
            width: content.innerWidth

            sourceComponent: UITextButton {
                id: link

                objectName: root.linkIdentifier
                text: AnnouncementTexts.detailsLabel(root.Env.appLocale)
                padding: root.Env.theme.spacing.medium
                horizontalPadding: root.Env.theme.spacing.medium
                verticalPadding: root.Env.theme.spacing.medium
                Accessible.name: text
                onClicked: root.linkTriggered()

                contentItem: UIStandaloneButtonLabel {
                    text: link.text
                    wrapMode: Text.Wrap
                    color: root.Env.theme.text.accent
                }
                background: Rectangle {
                    color: "transparent"
                    radius: root.Env.theme.radius.control
                    border.width: 1
                    border.color: root.Env.theme.border["default"]
                }
            }
        }
    }
}
