pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// One item of a task row's meta line (a map of TaskListRowValue.metaItems): the assignees'
// avatars side by side, or a symbol and a text on one line. `idealWidth` is its width with nothing
// cut, whatever it shows; as the `fallback` (the only item shown, nothing else fitting) it is cut
// to `availableWidth`, and the assignee item shows only the first avatar.
Item {
    id: root

    required property var item
    property bool fallback: false
    property real availableWidth: 0

    readonly property bool assignees: root.item.item === "assignee"
    readonly property real symbolSize: 12
    readonly property real idealWidth: root.assignees
        ? root.item.avatars.length * avatarSide
        : (root.item.symbol !== "" ? root.symbolSize : 0)
          + (root.item.symbol !== "" && root.item.text !== "" ? Env.theme.spacing.hairline : 0)
          + (root.item.text !== "" ? Math.ceil(metrics.advanceWidth) : 0)
    readonly property real avatarSide: WorkspaceAvatarMetrics.of(AvatarSize.XSmall).side
    // What an avatar past the new end shows until its repeater lets it go.
    property taskListAvatar noAvatar
    // The row of the assignees' avatars, made the first time the item shows assignees and then
    // kept: the other items carry no repeater of their own.
    property Item avatarRow: null

    function makeAvatarRow() {
        if (root.assignees && root.avatarRow === null) {
            root.avatarRow = avatarRowComponent.createObject(root);
        }
    }

    // In the fallback only the first avatar keeps an identifier, its own.
    objectName: root.fallback && root.assignees ? "" : root.item.identifier
    implicitWidth: root.fallback ? Math.min(root.idealWidth, root.availableWidth) : root.idealWidth
    implicitHeight: Math.max(root.assignees ? root.avatarSide : 0, label.implicitHeight)
    width: implicitWidth
    height: implicitHeight
    Accessible.ignored: true

    onAssigneesChanged: root.makeAvatarRow()
    Component.onCompleted: root.makeAvatarRow()

    TextMetrics {
        id: metrics

        font: label.font
        text: root.item.text
    }

    Component {
        id: avatarRowComponent

        Row {
            visible: root.assignees
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            // Over the count, as the row's items are.
            Repeater {
                model: root.assignees ? (root.fallback ? Math.min(1, root.item.avatars.length)
                                                       : root.item.avatars.length) : 0

                TaskListAvatarView {
                    required property int index

                    avatar: root.item.avatars[index]?.avatar ?? root.noAvatar
                    accessibilityIdentifier: root.item.avatars[index]?.identifier ?? ""
                }
            }
        }
    }

    // The symbol and the text side by side: anchors, which mirror as a Row would, without a Row.
    Image {
        id: symbol

        visible: !root.assignees && root.item.symbol !== ""
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: root.symbolSize
        height: root.symbolSize
        sourceSize: Qt.size(width * 2, height * 2)
        fillMode: Image.PreserveAspectFit
        source: root.item.symbol !== ""
                ? UIImages.tinted(root.item.symbol, Env.theme.color(root.item.colorPath)) : ""
        Accessible.ignored: true
    }

    Text {
        id: label

        visible: !root.assignees && root.item.text !== ""
        anchors.left: root.item.symbol !== "" ? symbol.right : parent.left
        anchors.leftMargin: root.item.symbol !== "" ? Env.theme.spacing.hairline : 0
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - (root.item.symbol !== ""
                                         ? root.symbolSize + Env.theme.spacing.hairline : 0))
        text: root.item.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.meta
        color: Env.theme.color(root.item.colorPath)
        Accessible.ignored: true
    }
}
