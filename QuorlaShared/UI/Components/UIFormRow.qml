import QtQuick
import Quorla.UI

// A row of a form or list in the body font. Every row keeps its content the same inset from the
// section's edges (`spacing.large` at the sides, `spacing.small` above and below) and is at least
// 44 high; its separator starts under the content's leading edge (`leadingInset`, the inset
// unless the caller moves it) and ends at the trailing inset, clear of the section's rounded
// corners. The content's size is its children's, or what the caller gives in
// `contentImplicitWidth` and `contentImplicitHeight`; children that fill the row take
// `width: parent.width`.
Item {
    id: root

    default property alias content: body.data
    readonly property real horizontalInset: Env.theme.spacing.large
    readonly property real verticalInset: Env.theme.spacing.small
    property real contentImplicitWidth: body.childrenRect.width
    property real contentImplicitHeight: body.childrenRect.height
    property real leadingInset: root.horizontalInset
    property bool showsSeparator: true

    implicitWidth: root.contentImplicitWidth + 2 * root.horizontalInset
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                             root.contentImplicitHeight + 2 * root.verticalInset)

    Item {
        id: body

        anchors.fill: parent
        anchors.leftMargin: root.horizontalInset
        anchors.rightMargin: root.horizontalInset
        anchors.topMargin: root.verticalInset
        anchors.bottomMargin: root.verticalInset
        // The row's text items bind to the environment's default font.
        Env.defaultFont: Env.theme.fonts.body
    }

    Rectangle {
        objectName: root.objectName.length > 0 ? root.objectName + "-separator" : ""
        visible: root.showsSeparator
        anchors.left: parent.left
        anchors.leftMargin: root.leadingInset
        anchors.right: parent.right
        anchors.rightMargin: root.horizontalInset
        anchors.bottom: parent.bottom
        height: 1
        color: Env.theme.border.default
    }
}
