import QtQuick
import Quorla.UI

// The task list's side-by-side columns: one per tab in tab order, its title over its page, each
// `columnWidth` wide and 8 apart, then room enough for the last column to reach the leading edge.
// While every tab is in view (one list beside Today) the columns fill the width and nothing scrolls.
// The column next to the view on each side is made ahead, in the window's idle time, so that a step
// shows a column already made; a column counts as appearing while part of it is in the view and
// as disappearing when it leaves the view or goes. When a movement the user made ends, the tab
// whose column is at the leading edge is selected; the screen's scroll requests put their column
// there at once, which selects nothing. The keyboard's focus coming into a column out of view
// selects its tab. A column let go of takes its page out of reach at once and destroys it after
// the next frame. For the screen's `columns` slot. Without the bound pragma: Qt 6.4's ListView
// cannot make a bound footer.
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
        // Flipped by each position set from code: the view then makes ahead on one side only (no
        // movement gives it a direction), and a changed buffer makes it fill both.
        property int bufferNudge: 0

        cacheBuffer: root.model.columnWidth + strip.spacing + strip.bufferNudge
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
                    strip.bufferNudge = 1 - strip.bufferNudge;
                }
            }
        }

        // The tab's title over its page; clear over a background image, else the canvas.
        delegate: Rectangle {
            id: column

            required property string modelData
            required property int index
            // From the index, as the view places its columns (mirrored to the left of 0), also
            // before the view has placed the column.
            readonly property real start: strip.effectiveLayoutDirection === Qt.RightToLeft
                                         ? -column.index * (column.width + strip.spacing)
                                           - column.width
                                         : column.index * (column.width + strip.spacing)
            readonly property bool inView: column.start + column.width > strip.contentX
                                           && column.start < strip.contentX + strip.width
            // Whether the screen was told that this column appeared.
            property bool told: false

            function tell() {
                // A call left for later may come once the strip, or its model, is gone.
                if (!root || !root.model) {
                    return;
                }
                if (column.told !== column.inView) {
                    column.told = column.inView;
                    if (column.told) {
                        root.model.columnAppeared(column.modelData);
                    } else {
                        root.model.columnDisappeared(column.modelData);
                    }
                }
            }

            width: root.model.columnWidth
            height: ListView.view.height
            color: root.model.hasBackgroundImage ? "transparent" : Env.theme.surface.canvas

            // A column made ahead lies out of view, yet Tab reaches its controls: the keyboard
            // coming into it brings it into view, as its tab's press does.
            Connections {
                target: column.Window.window

                function onActiveFocusItemChanged() {
                    if (column.inView) {
                        return;
                    }
                    for (let item = column.Window.activeFocusItem; item !== null;
                         item = item.parent) {
                        if (item === column) {
                            root.model.selectTab(column.modelData);
                            return;
                        }
                    }
                }
            }

            // Once the view is laid out: a position from code and the first layout pass through
            // places the column does not rest in.
            onInViewChanged: Qt.callLater(column.tell)
            Component.onCompleted: Qt.callLater(column.tell)
            Component.onDestruction: {
                if (column.told && root.model !== null) {
                    root.model.columnDisappeared(column.modelData);
                }
                // A long page's rows take longer than a frame to destroy: the step that let go of
                // the column is drawn first.
                AfterFrameRelease.release(page, root);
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

            // Placed without anchors: it leaves the column when the column is let go of.
            TaskListPageView {
                id: page

                y: header.height
                width: column.width
                height: column.height - header.height
                model: root.model.pageModel(column.modelData)
            }
        }

        // ListView leaves no spacing before its footer: the gap before the room is part of it.
        // Without room (every tab in view) no gap either, or the strip would scroll by it.
        footer: Item {
            width: root.model.columnSpacerWidth > 0 ? root.model.columnSpacerWidth + strip.spacing
                                                    : 0
            height: 1
        }
    }
}
