import QtQuick
import Quorla.UI

// The task list's side-by-side columns: one per tab in tab order, its title over its page, each
// `columnWidth` wide and 8 apart, then room enough for the last column to reach the leading edge.
// A column is made only while it is on screen (no cache), so its making and its going are what the
// screen counts as the column appearing and disappearing. When a movement the user made ends, the
// tab whose column is at the leading edge is selected; the screen's scroll requests put their
// column there at once, which selects nothing. For the screen's `columns` slot. Without the bound
// pragma: Qt 6.4's ListView cannot make a bound footer.
//
//     TaskListScreenView { columns: Component { TaskListColumnStrip { model: ... } } }
Item {
    id: root

    required property TaskListScreenModel model

    ListView {
        id: strip

        // The content's x at the leading edge; in the middle of the strip's height.
        function leadingKey() {
            const mirrored = strip.effectiveLayoutDirection === Qt.RightToLeft;
            const edge = mirrored ? strip.contentX + strip.width - 1 : strip.contentX;
            const y = strip.contentY + strip.height / 2;
            let index = strip.indexAt(edge, y);
            if (index < 0) {
                // At rest in a gap: the column after it.
                index = strip.indexAt(mirrored ? edge - strip.spacing : edge + strip.spacing, y);
            }
            return index >= 0 ? root.model.tabs[index] : "";
        }

        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: Env.theme.spacing.small
        clip: true
        cacheBuffer: 0
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.tabs

        onMovementEnded: root.model.columnScrollSettled(strip.leadingKey())
        Component.onCompleted: root.model.scheduleColumnScroll()

        Connections {
            target: root.model

            function onColumnScrollDue(key) {
                const index = root.model.tabs.indexOf(key);
                if (index >= 0) {
                    strip.positionViewAtIndex(index, ListView.Beginning);
                }
            }
        }

        // The tab's title over its page; clear over a background image, else the canvas.
        delegate: Rectangle {
            id: column

            required property string modelData

            width: root.model.columnWidth
            height: ListView.view.height
            color: root.model.hasBackgroundImage ? "transparent" : Env.theme.surface.canvas

            Component.onCompleted: root.model.columnAppeared(column.modelData)
            Component.onDestruction: {
                if (root.model !== null) {
                    root.model.columnDisappeared(column.modelData);
                }
            }

            Text {
                id: header

                objectName: "task-list-column-header"
                width: parent.width
                leftPadding: Env.theme.spacing.large
                rightPadding: Env.theme.spacing.large
                topPadding: Env.theme.spacing.small
                bottomPadding: Env.theme.spacing.small
                text: column.modelData === "today" ? TaskListChromeTexts.today(Env.appLocale)
                                                   : (root.model.listLabels[column.modelData] ?? "")
                textFormat: Text.PlainText
                font: Env.theme.fonts.bodySemibold
                color: Env.theme.text.primary
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: header.text
            }

            TaskListPageView {
                anchors.top: header.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                model: root.model.pageModel(column.modelData)
            }
        }

        // ListView leaves no spacing before its footer: the gap before the room is part of it.
        footer: Item {
            width: root.model.columnSpacerWidth + strip.spacing
            height: 1
        }
    }
}
