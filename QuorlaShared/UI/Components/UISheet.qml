import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorla.UI

// A form sheet: a modal popup centred in the window's overlay, sized from the window's content
// area, with a drag-indicator bar at its top; its children are its content, below the bar.
// Escape or a click outside closes it, as far as `closePolicy` lets them. A `fittedContentHeight`
// above 0 sizes it to that height instead, within the same limits (not Popup's `contentHeight`,
// which the popup computes itself). It tells `SheetPresence` when it opens and closes.
Popup {
    id: root

    readonly property size proposedSize: {
        // Read so that the size follows the window's bounds.
        root.Env.macPresentationBounds;
        return root.fittedContentHeight > 0
                ? UIPresentationSizing.contentHeightSize(root, root.fittedContentHeight)
                : UIPresentationSizing.formSize(root);
    }
    property real fittedContentHeight: 0
    // What the sheet is, as its heading says: the name of the dialog assistive technology meets
    // (DialogNames gives it to the popup's own item).
    property string title
    property color backgroundColor: root.Env.theme.surface["default"]

    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    topPadding: 17
    width: root.proposedSize.width
    height: root.proposedSize.height
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2
    onAboutToShow: SheetPresence.sheetOpened(root)
    onClosed: SheetPresence.sheetClosed(root)

    background: Rectangle {
        color: root.backgroundColor
        radius: root.Env.theme.radius.surface

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 36
            height: 5
            radius: 2.5
            color: root.Env.theme.text.secondary
            Accessible.ignored: true
        }
    }
}
