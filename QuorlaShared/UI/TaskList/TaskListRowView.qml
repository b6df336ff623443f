pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One task of the task list: the title over a one-line meta line in one plain button that opens
// the task, then the pin and the completion ring. `selected` undefined is normal mode; true or
// false is selection mode, where a checkmark replaces the ring and a press still calls `open`
// (the screen toggles the selection). Meta items drop from the end until the rest fits; when not
// even the first fits it shows alone, shortened. Screen readers meet the button as one element
// reading the whole row. A secondary click asks for the context menu. Qt 6.4 has no named custom
// actions: on the focused row the Menu key asks for the context menu and each action given has
// its shortcut (Shift+F10 more, Alt+Up and Alt+Down the moves, Delete delete; more and delete in
// normal mode only), which the button's description names with its title.
// `menuPresentation` (TaskListRowMenuConfirmation's) puts the row's menu dialog at the row.
Item {
    id: root

    required property taskListRow row
    required property string accessibilityIdentifier
    property string appearance: "standard"
    property var selected: undefined
    property bool hasMore: false
    property bool hasDelete: false
    property bool hasMoveEarlier: false
    property bool hasMoveLater: false
    property var menuPresentation: undefined
    // The row's body can be dragged; the screen moves a proxy as it reports.
    property bool draggable: false
    // False while a list view reuses the row for another task: its changes then show at once.
    property bool animates: true

    signal open
    signal toggleCompletion
    signal more
    // At `position` in the row.
    signal contextMenu(point position)
    // A drag of the body pressed at `position` in the row has begun, moved `offset` down from
    // there, and ended, dropped or cancelled.
    signal dragStarted(point position)
    signal dragMoved(real offset)
    signal dragEnded(bool dropped)
    signal moveEarlier
    signal moveLater
    signal deleteTask

    // Whether the ring holds the focus, and from what (a Qt.FocusReason).
    readonly property bool completionFocused: ring.activeFocus
    readonly property int completionFocusReason: ring.focusReason

    // Gives the row's button the focus for `reason`.
    function focusRow(reason) {
        main.forceActiveFocus(reason);
    }

    readonly property bool selecting: root.selected !== undefined && root.selected !== null
    readonly property bool previousCompleted: root.appearance === "previousCompleted"
    readonly property var parts: Identifiers.taskRowParts(root.accessibilityIdentifier)
    readonly property var metaItems: root.row.metaItems(root.accessibilityIdentifier,
                                                        root.appearance)
    property var metaWidths: []
    readonly property int metaCandidate: TaskListRowStyle.metaCandidate(
        root.metaWidths, Env.theme.spacing.small, metaLine.width)

    function measureMeta() {
        const widths = [];
        for (let index = 0; index < metaRepeater.count; ++index) {
            const item = metaRepeater.itemAt(index);
            widths.push(item === null ? 0 : item.idealWidth);
        }
        root.metaWidths = widths;
    }

    // Made the first time the presentation asks for it, then kept: most rows never show one.
    property TaskListRowMenuConfirmation menuDialog: null
    readonly property bool menuWanted: root.menuPresentation !== undefined
                                       && root.menuPresentation !== null
                                       && root.menuPresentation.presented

    function makeMenuDialog() {
        if (root.menuWanted && root.menuDialog === null) {
            root.menuDialog = menuDialogComponent.createObject(root);
        }
    }

    onMenuWantedChanged: root.makeMenuDialog()
    Component.onCompleted: root.makeMenuDialog()

    function handleKey(event) {
        const action = TaskListRowStyle.shortcutAction(
            event.key, event.modifiers, root.selecting, root.hasMore, root.hasMoveEarlier,
            root.hasMoveLater, root.hasDelete);
        if (!root.selecting && event.key === Qt.Key_Menu) {
            root.contextMenu(Qt.point(root.width / 2, root.height));
        } else if (action === "more") {
            root.more();
        } else if (action === "moveEarlier") {
            root.moveEarlier();
        } else if (action === "moveLater") {
            root.moveLater();
        } else if (action === "delete") {
            root.deleteTask();
        } else {
            return;
        }
        event.accepted = true;
    }

    // The heights are the content's own sums, never a layout's measure: a layout measures at its
    // next polish, and a list that placed its rows by the old height keeps them there.
    readonly property bool hasAssignees: root.metaItems.some(each => each.item === "assignee")
    readonly property real metaLineHeight: Math.max(
        Math.ceil(metaFont.height),
        root.hasAssignees ? WorkspaceAvatarMetrics.of(AvatarSize.XSmall).side : 0)
    readonly property real textBlockHeight: title.implicitHeight
                                            + (root.metaItems.length > 0
                                               ? Env.theme.spacing.xsmall + root.metaLineHeight
                                               : 0)

    implicitWidth: layout.implicitWidth
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                             root.textBlockHeight + 2 * Env.theme.spacing.small)

    FontMetrics {
        id: metaFont

        font: Env.theme.fonts.meta
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => root.contextMenu(eventPoint.position)
    }

    RowLayout {
        id: layout

        anchors.fill: parent
        spacing: Env.theme.spacing.small

        UIButton {
            id: main

            objectName: root.accessibilityIdentifier
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 0
            focusPolicy: Qt.StrongFocus

            Accessible.role: Accessible.Button
            Accessible.name: root.row.spokenLabel(root.Env.appLocale)
            Accessible.description: TaskListRowStyle.actionDescription(
                root.Env.appLocale, root.selecting, root.hasMore, root.hasMoveEarlier,
                root.hasMoveLater, root.hasDelete)
            Accessible.selectable: root.selecting
            Accessible.selected: root.selected === true

            onClicked: root.open()
            Keys.onPressed: event => root.handleKey(event)

            // A secondary click anywhere on the row asks for its context menu. Inside the button
            // as well: a control with handlers takes every press its handlers leave.
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => root.contextMenu(main.mapToItem(root,
                                                                        eventPoint.position))
            }

            // Inside the button, so it sees the press before the button takes it, and takes the
            // pointer from it once the drag passes the threshold.
            DragHandler {
                id: dragging

                property bool cancelled: false

                target: null
                enabled: root.draggable
                xAxis.enabled: false

                onActiveChanged: {
                    if (dragging.active) {
                        dragging.cancelled = false;
                        root.dragStarted(main.mapToItem(root, dragging.centroid.pressPosition));
                    } else {
                        root.dragEnded(!dragging.cancelled);
                    }
                }
                onTranslationChanged: {
                    if (dragging.active) {
                        root.dragMoved(dragging.translation.y);
                    }
                }
                onCanceled: dragging.cancelled = true
            }

            background: Rectangle {
                color: "transparent"
                radius: Env.theme.radius.control
                visible: main.visualFocus
                border.width: 2
                border.color: Env.theme.border.focus
            }

            contentItem: RowLayout {
                spacing: Env.theme.spacing.small

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                                             root.textBlockHeight + 2 * Env.theme.spacing.small)

                    ColumnLayout {
                        id: textBlock

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Env.theme.spacing.xsmall

                        TaskListCompletionTitle {
                            id: title

                            Layout.fillWidth: true
                            title: root.row.title
                            completed: root.row.completed
                            appearance: root.appearance
                            font: root.previousCompleted ? Env.theme.fonts.meta
                                                         : Env.theme.fonts.body
                            lineLimit: TaskListRowStyle.titleLineLimit(root.Env.dynamicTypeSize)
                            animates: root.animates
                        }

                        Item {
                            id: metaLine

                            objectName: root.parts.meta
                            Layout.fillWidth: true
                            visible: root.metaItems.length > 0
                            implicitHeight: root.metaLineHeight
                            clip: true

                            Row {
                                id: metaRow

                                // At the leading edge, also right to left.
                                anchors.left: parent.left
                                spacing: Env.theme.spacing.small

                                // Over the count: a row given another task with as many
                                // items keeps its items and updates them. An item past the
                                // new end shows nothing until the repeater lets it go.
                                Repeater {
                                    id: metaRepeater

                                    model: root.metaItems.length
                                    // Told after the items of the new count are made: one
                                    // measure for them all, none per item as it completes.
                                    onCountChanged: root.measureMeta()

                                    TaskListRowMetaItem {
                                        required property int index

                                        item: root.metaItems[index] ?? ({
                                                "item": "",
                                                "identifier": "",
                                                "symbol": "",
                                                "text": "",
                                                "colorPath": "",
                                                "avatars": []
                                            })
                                        fallback: root.metaCandidate === 0 && index === 0
                                        availableWidth: metaLine.width
                                        visible: index < root.metaCandidate || fallback
                                        onIdealWidthChanged: root.measureMeta()
                                    }
                                }
                            }
                        }
                    }
                }

                Image {
                    objectName: root.accessibilityIdentifier + "-selection"
                    visible: root.selecting
                    opacity: root.selected === true ? 1 : 0
                    Layout.preferredWidth: 17
                    Layout.preferredHeight: 17
                    sourceSize: Qt.size(34, 34)
                    fillMode: Image.PreserveAspectFit
                    source: UIImages.tinted("checkmark", Env.theme.accent.default)
                    Accessible.ignored: true
                }
            }
        }

        Image {
            objectName: root.parts.pin
            visible: root.row.pinned
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            sourceSize: Qt.size(24, 24)
            fillMode: Image.PreserveAspectFit
            source: UIImages.tinted("pin.fill", Env.theme.text.secondary)
            Accessible.role: Accessible.Graphic
            Accessible.name: TaskListRowStyle.pinnedLabel(root.Env.appLocale)
        }

        TaskListCompletionRing {
            id: ring

            visible: !root.selecting
            completed: root.row.completed
            busy: root.row.completionBusy
            label: root.row.completionLabel(root.Env.appLocale)
            accessibilityIdentifier: root.parts.completion
            style: TaskListRowStyle.ringStyle(root.appearance)
            animates: root.animates
            onToggle: root.toggleCompletion()
        }
    }

    Component {
        id: menuDialogComponent

        TaskListRowMenuConfirmation {
            presentation: root.menuPresentation
        }
    }
}
