pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// The divided list columns over a TaskListDividedColumnsModel: one paged horizontal view per
// region, the division's width between them, each page a region wide with its columns
// `model.spacing` apart and centred. Every region follows the model's page start; a region the
// user moves writes the page at its leading edge back, and when that movement ends the model
// hears of the swipe (a programmatic position is none). `column` is made for every slot that
// holds a tab, with `tab` (a TaskListTab key) and `columnWidth`; an empty slot is clear. The task
// list screen does not place this view.
//
//     TaskListDividedColumns { model: host.dividedColumns; column: Component { MyColumn {} } }
Item {
    id: root

    required property TaskListDividedColumnsModel model
    property Component column: null

    Component.onCompleted: root.model.appeared()

    Row {
        height: parent.height
        spacing: root.model.regionGap

        Repeater {
            model: root.model.regions

            ListView {
                id: region

                required property var modelData
                required property int index

                // The start of the page at the leading edge.
                function leadingPageStart() {
                    const mirrored = region.effectiveLayoutDirection === Qt.RightToLeft;
                    const edge = mirrored ? region.contentX + region.width - 1 : region.contentX;
                    const at = region.indexAt(edge, region.contentY + region.height / 2);
                    return at >= 0 ? root.model.pageStarts[at] : undefined;
                }

                // Not while the user moves this region: it follows the finger, and the others it.
                function follow() {
                    const at = root.model.pageStarts.indexOf(root.model.pageStart);
                    if (!region.moving && at >= 0) {
                        region.positionViewAtIndex(at, ListView.Beginning);
                    }
                }

                width: region.modelData.width
                height: parent.height
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                boundsBehavior: Flickable.StopAtBounds
                cacheBuffer: 0
                clip: true
                model: root.model.pageStarts

                onCountChanged: region.follow()
                Component.onCompleted: region.follow()
                onContentXChanged: {
                    const start = region.leadingPageStart();
                    if (region.moving && start !== undefined) {
                        root.model.scrolledTo(start);
                    }
                }
                onMovementEnded: {
                    const start = region.leadingPageStart();
                    if (start !== undefined) {
                        root.model.scrolledTo(start);
                    }
                    root.model.swipeEnded();
                }

                Connections {
                    target: root.model

                    function onPageStartChanged() {
                        region.follow();
                    }
                    function onPagesChanged() {
                        region.follow();
                    }
                }

                delegate: Item {
                    id: page

                    required property var modelData

                    width: region.width
                    height: region.height

                    Row {
                        anchors.centerIn: parent
                        height: parent.height
                        spacing: root.model.spacing

                        Repeater {
                            model: root.model.pageSlots(page.modelData, region.index)

                            Item {
                                id: slot

                                required property string modelData

                                width: region.modelData.columnWidth
                                height: page.height

                                // Centred in the slot's height.
                                Component.onCompleted: {
                                    if (slot.modelData === "" || root.column === null) {
                                        return;
                                    }
                                    const made = root.column.createObject(slot, {
                                        "tab": slot.modelData,
                                        "columnWidth": slot.width
                                    });
                                    made.y = Qt.binding(() => (slot.height - made.height) / 2);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
