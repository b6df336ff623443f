import QtQuick
import Quorla.UI

// One page of the attachment image viewer: the item's full image once loaded, else its thumbnail,
// fitted and centred; a pinch zooms it live between 1 and 5 times and commits at its end, a double
// click toggles between fitted and 2.5 (animated unless motion is reduced), and a zoomed image
// scrolls both ways. Its zoom is its own. When it becomes the current page it asks `viewerModel`
// for its full image.
Flickable {
    id: root

    // {id, fileName, thumbnail}.
    required property var item
    required property TaskAttachmentImageViewerModel viewerModel
    required property bool current

    readonly property sharedImage image: root.viewerModel.images[root.item.id] !== undefined
                                         ? root.viewerModel.images[root.item.id]
                                         : root.item.thumbnail
    property real committedScale: 1
    property real magnification: 1
    readonly property real zoomScale: root.viewerModel.effectiveScale(root.committedScale,
                                                                  root.magnification)
    readonly property size container: Qt.size(root.width, root.height)
    readonly property size fitted: root.viewerModel.fittedSize(root.image, root.container)
    readonly property size content: root.viewerModel.contentSize(root.container, root.fitted,
                                                                 root.zoomScale)

    function toggleZoom() {
        zoomAnimation.stop();
        const next = root.viewerModel.doubleTapScale(root.committedScale);
        if (root.Env.reduceMotion) {
            root.committedScale = next;
            return;
        }
        zoomAnimation.to = next;
        zoomAnimation.start();
    }

    objectName: Identifiers.taskDetailAttachmentViewerImage(root.item.id)
    contentWidth: root.content.width
    contentHeight: root.content.height
    clip: true
    // A pinch keeps its fingers once the zoomed content could scroll.
    interactive: !pinch.active
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.Graphic
    Accessible.name: root.item.fileName

    onCurrentChanged: {
        if (root.current) {
            root.viewerModel.pageAppeared(root.item.id);
        }
    }
    Component.onCompleted: {
        if (root.current) {
            root.viewerModel.pageAppeared(root.item.id);
        }
    }

    NumberAnimation {
        id: zoomAnimation

        target: root
        property: "committedScale"
        duration: 200
        easing.type: Easing.InOutQuad
    }

    Item {
        width: root.contentWidth
        height: root.contentHeight

        UIImageItem {
            objectName: root.objectName + "-picture"
            anchors.centerIn: parent
            width: root.fitted.width * root.zoomScale
            height: root.fitted.height * root.zoomScale
            visible: !root.image.isNull
            image: root.image
            fillMode: UIImageItem.Fit
            Accessible.ignored: true
        }

        // Over the whole page, image or not; a drag still pans or pages.
        MouseArea {
            anchors.fill: parent
            onDoubleClicked: root.toggleZoom()
        }
    }

    PinchHandler {
        id: pinch

        target: null
        // Neither the page's scroll nor the pager takes a pinch that has begun.
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onActiveScaleChanged: {
            if (Math.abs(activeScale - root.magnification) >= 0.01) {
                root.magnification = activeScale;
            }
        }
        onActiveChanged: {
            if (!active) {
                root.committedScale = root.viewerModel.committedScale(root.committedScale,
                                                                      root.magnification);
                root.magnification = 1;
            }
        }
    }
}
