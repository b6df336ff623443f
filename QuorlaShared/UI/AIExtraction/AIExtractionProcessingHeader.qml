import QtQuick
import Quorla.UI

// The picture over the processing state, hidden from assistive tools: with no `images` the text
// symbol, else their thumbnail with a line sweeping down it every 3 seconds, in step with every
// other header (none while motion is reduced). A 33 ms timer sets `now` (seconds since 1970) while
// the line is shown; tests set it themselves. Parts are named after the header: "-symbol",
// "-thumbnail", "-scan-line".
Item {
    id: root

    property var images: []
    property real now: Date.now() / 1000

    readonly property real frameWidth: 150
    readonly property real frameHeight: 180
    readonly property bool scanning: root.images.length > 0 && !root.Env.reduceMotion

    implicitWidth: root.frameWidth
    implicitHeight: root.Env.theme.spacing.xlarge + root.frameHeight
    Accessible.ignored: true

    Item {
        id: frame

        anchors.horizontalCenter: parent.horizontalCenter
        y: root.Env.theme.spacing.xlarge
        width: root.frameWidth
        height: root.frameHeight

        Image {
            readonly property real side: root.Env.theme.fonts.premiumHero.pixelSize

            objectName: root.objectName + "-symbol"
            anchors.centerIn: parent
            width: side
            height: side
            visible: root.images.length === 0
            sourceSize: Qt.size(side * 2, side * 2)
            source: UIImages.tinted("text.alignleft", root.Env.theme.text.secondary)
        }

        AIExtractionSourceThumbnail {
            objectName: root.objectName + "-thumbnail"
            anchors.fill: parent
            visible: root.images.length > 0
            images: root.images
        }

        // Inset where it crosses a rounded corner, as a clip to the card's shape would cut it.
        Rectangle {
            readonly property real radius: root.Env.theme.radius.tag
            readonly property real lineY: AIExtractionViewRules.scanLinePhase(root.now)
                                          * root.frameHeight
            readonly property real fromCorner: Math.max(0, radius - lineY,
                                                        lineY + 1 - (root.frameHeight - radius))
            readonly property real inset: fromCorner > 0
                                          ? radius - Math.sqrt(Math.max(0, radius * radius
                                                                        - fromCorner * fromCorner))
                                          : 0

            objectName: root.objectName + "-scan-line"
            visible: root.scanning
            x: inset
            y: lineY
            width: root.frameWidth - 2 * inset
            height: 1
            color: root.Env.theme.text.secondary
            opacity: 0.25
        }
    }

    Timer {
        interval: 33
        repeat: true
        running: root.scanning && root.visible
        onTriggered: root.now = Date.now() / 1000
    }
}
