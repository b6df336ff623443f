import QtQuick
import Quorla.UI

// The square picture at the start of an attachment row: the preview's thumbnail filling it
// (cropped, never letter-boxed) whatever the phase; without one a spinner while the preview is
// pending, the photo symbol once it loaded and the retry symbol when it failed, on the muted
// surface. Every state is rounded to the control radius. The row carries its name and action:
// screen readers skip it.
Item {
    id: root

    // A TaskDetailAttachmentRules.PreviewPhase.
    required property int phase
    required property sharedImage thumbnail
    property real side: 56

    readonly property bool showsImage: !root.thumbnail.isNull
    readonly property bool pending: root.phase === TaskDetailAttachmentRules.Waiting
                                    || root.phase === TaskDetailAttachmentRules.Loading

    implicitWidth: root.side
    implicitHeight: root.side
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: Env.theme.radius.control
        color: Env.theme.surface.muted
    }

    UIImageItem {
        objectName: root.objectName.length > 0 ? root.objectName + "-image" : ""
        anchors.fill: parent
        visible: root.showsImage
        image: root.thumbnail
        fillMode: UIImageItem.Fill
        clipShape: UIImageItem.RoundedRectangle
        cornerRadius: Env.theme.radius.control
    }

    TintedBusyIndicator {
        objectName: root.objectName.length > 0 ? root.objectName + "-spinner" : ""
        anchors.centerIn: parent
        visible: !root.showsImage && root.pending
        color: Env.theme.text.secondary
    }

    FontMetrics {
        id: bodyMetrics

        font: Env.theme.fonts.body
    }

    Image {
        objectName: root.objectName.length > 0 ? root.objectName + "-symbol" : ""
        readonly property string symbol: root.phase === TaskDetailAttachmentRules.Loaded
                                         ? "photo" : "arrow.clockwise"

        anchors.centerIn: parent
        width: Math.round(bodyMetrics.height)
        height: width
        visible: !root.showsImage && !root.pending
        sourceSize: Qt.size(width * 2, height * 2)
        fillMode: Image.PreserveAspectFit
        source: UIImages.tinted(symbol, Env.theme.text.secondary)
    }
}
