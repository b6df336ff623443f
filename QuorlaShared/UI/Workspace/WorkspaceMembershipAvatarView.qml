pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// A member's round avatar at one of the five avatar sizes: a draft picture while
// `draftImageData` decodes, else the avatar's picture, emoji or the person symbol, on the disc of
// its palette colour, ringed inside by a 1-point border. The picture shows the plain disc while it
// loads and the person symbol when it fails. `avatar` is the avatar data (`data` is every item's
// list of children). No input, and hidden from screen readers: callers name the member.
Item {
    id: root

    required property taskListAvatar avatar
    // Encoded picture bytes, or undefined for none.
    property var draftImageData: undefined
    property int size: AvatarSize.XSmall
    property string accessibilityIdentifier

    readonly property var metrics: WorkspaceAvatarMetrics.of(root.size)
    readonly property var parts: Identifiers.taskAvatar(root.accessibilityIdentifier)
    readonly property sharedImage draft: draftCache.image(root.draftImageData)
    readonly property bool showsPicture: !root.draft.isNull
                                         || (root.avatar.contentKind === "image"
                                             && picture.status !== UIImageItem.Error)
    readonly property bool showsEmoji: root.draft.isNull && root.avatar.contentKind === "emoji"

    objectName: root.accessibilityIdentifier
    implicitWidth: root.metrics.side
    implicitHeight: root.metrics.side
    Accessible.ignored: true

    WorkspaceAvatarDraftImageCache {
        id: draftCache
    }

    Item {
        anchors.centerIn: parent
        width: root.metrics.side
        height: root.metrics.side

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            antialiasing: true
            color: Env.theme.color(root.avatar.discColorPath)
        }

        // Also while the picture loads, when only the disc shows.
        UIImageItem {
            id: picture

            objectName: root.parts.image
            anchors.fill: parent
            visible: root.showsPicture
            image: root.draft
            source: root.draft.isNull && root.avatar.contentKind === "image"
                    ? root.avatar.contentText : ""
            fillMode: UIImageItem.Fill
            clipShape: UIImageItem.Circle
        }

        // Small enough to stay inside the disc at every size.
        Text {
            objectName: root.parts.text
            anchors.centerIn: parent
            visible: root.showsEmoji
            text: root.showsEmoji ? root.avatar.contentText : ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pixelSize: root.metrics.emojiPointSize
            color: Env.theme.text.primary
        }

        Image {
            objectName: root.parts.icon
            anchors.centerIn: parent
            visible: !root.showsPicture && !root.showsEmoji
            width: root.metrics.symbolPointSize
            height: root.metrics.symbolPointSize
            sourceSize: Qt.size(width * 2, height * 2)
            fillMode: Image.PreserveAspectFit
            source: UIImages.tinted("person.fill", Env.theme.text.primary)
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            antialiasing: true
            color: "transparent"
            border.width: 1
            border.color: Env.theme.border.default
        }
    }
}
