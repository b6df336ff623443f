import QtQuick
import Quorla.UI

// Placed inside the view the announcement balloon points at: it fills the view, records it into
// `anchor` and reports the view's frame in its window whenever that changes.
Item {
    id: root

    required property UIPresentationAnchor anchor

    signal frameMeasured(rect frame)

    anchors.fill: parent
    Accessible.ignored: true

    UIPresentationAnchorView {
        anchor: root.anchor
    }

    UISceneFrame {
        onFrameChanged: root.frameMeasured(frame)
        Component.onCompleted: root.frameMeasured(frame)
    }
}
