import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One subtask of the task detail: its text as a full-width button (or, while `editing`, the
// inline editor in its place) beside its completion ring. It keeps no state: every intent leaves
// through a signal. The focused text button takes Alt+Up and Alt+Down (offered only with
// `movesEarlier` and `movesLater`) and Delete (not while `saving`). A right click opens the Delete
// menu; dragging the row towards its leading edge reveals Delete, and letting go past half its
// width deletes at once. A vertical drag carries the subtask's ID as plain text to the row it is
// dropped on, which asks `dropAction(payloads)` whether it takes the drop.
UIFormRow {
    id: root

    required property string subtaskID
    required property string text
    required property bool completed
    required property bool saving
    required property bool editing
    required property string editDraft
    property string editError: ""
    property bool movesEarlier: false
    property bool movesLater: false
    // Answers whether a drop of these plain-text payloads on this row is taken.
    property var dropAction: payloads => false

    signal edit
    signal commit
    signal toggle
    signal deleteRequested
    signal moveEarlier
    signal moveLater
    signal editFocusGained
    signal editFocusLost
    signal editDraftWritten(string text)

    readonly property var texts: TaskDetailViewRules.subtaskTexts(Env.appLocale)
    // How far the row has been swiped towards its leading edge, as a positive width.
    readonly property real swipeOffset: Math.abs(content.x)
    readonly property bool mirrored: root.LayoutMirroring.enabled

    function runDelete() {
        if (!root.saving) {
            root.deleteRequested();
        }
    }

    // Measured on the content alone: the swipe's button and the drag's items take the row's size.
    contentImplicitWidth: label.implicitWidth + content.spacing + ring.implicitWidth
    contentImplicitHeight: content.implicitHeight
    objectName: Identifiers.taskDetailSwipeable(Identifiers.taskDetailSubtask(root.subtaskID))
    Accessible.role: Accessible.Grouping
    Accessible.name: root.text
    clip: true

    // Behind the row, revealed by the swipe.
    UITextButton {
        id: swipeDelete

        objectName: Identifiers.taskDetailDeleteAction(Identifiers.taskDetailSubtask(root.subtaskID))
        anchors.right: root.mirrored ? undefined : parent.right
        anchors.left: root.mirrored ? parent.left : undefined
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: -root.horizontalInset
        anchors.leftMargin: -root.horizontalInset
        width: Math.max(root.swipeOffset, 0)
        height: root.height
        visible: root.swipeOffset > 0
        enabled: !root.saving
        text: root.texts["delete"]
        font: root.Env.theme.fonts.body
        Accessible.name: text
        onClicked: root.runDelete()

        contentItem: Text {
            text: swipeDelete.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: swipeDelete.font
            color: root.Env.theme.text.inverse
        }

        background: Rectangle {
            color: root.Env.theme.status.error
        }
    }

    TaskDetailTextCenterRow {
        id: content

        width: parent.width
        spacing: root.Env.theme.spacing.small

        Item {
            readonly property real textCenter: root.editing ? editor.textCenter : height / 2

            width: content.width - ring.width - content.spacing
            height: root.editing ? editor.implicitHeight : textButton.implicitHeight

            UIButton {
                id: textButton

                objectName: Identifiers.taskDetailSubtask(root.subtaskID)
                visible: !root.editing
                width: parent.width
                implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, label.implicitHeight)
                enabled: !root.saving
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: root.text
                // Qt 6.4 buttons have no accessible value: the state is their description.
                Accessible.description: TaskListRowStyle.completionValue(root.Env.appLocale,
                                                                         root.completed)
                onClicked: root.edit()
                Keys.onPressed: event => {
                    const alt = (event.modifiers & Qt.AltModifier) !== 0;
                    if (alt && event.key === Qt.Key_Up && root.movesEarlier) {
                        root.moveEarlier();
                    } else if (alt && event.key === Qt.Key_Down && root.movesLater) {
                        root.moveLater();
                    } else if (event.key === Qt.Key_Delete && !root.saving) {
                        root.deleteRequested();
                    } else {
                        return;
                    }
                    event.accepted = true;
                }

                DragHandler {
                    id: dragHandler

                    target: dragProxy
                    xAxis.enabled: false
                    enabled: !root.saving
                    // The form's flick never takes a drag that has begun.
                    grabPermissions: PointerHandler.CanTakeOverFromAnything
                    onActiveChanged: {
                        if (active) {
                            dragProxy.Drag.start();
                            return;
                        }
                        dragProxy.Drag.drop();
                        dragProxy.y = 0;
                    }
                }

                DragHandler {
                    id: swipeHandler

                    target: content
                    yAxis.enabled: false
                    enabled: !root.saving
                    grabPermissions: PointerHandler.CanTakeOverFromAnything
                    xAxis.minimum: root.mirrored ? 0 : -root.width
                    xAxis.maximum: root.mirrored ? root.width : 0
                    onActiveChanged: {
                        if (active) {
                            return;
                        }
                        const full = root.swipeOffset > root.width / 2;
                        content.x = 0;
                        if (full) {
                            root.runDelete();
                        }
                    }
                }

                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: menu.popup()
                }

                background: Rectangle {
                    implicitHeight: UIMetrics.minimumInteractiveSize
                    color: "transparent"
                    border.width: textButton.visualFocus ? 2 : 0
                    border.color: root.Env.theme.border.focus
                    radius: root.Env.theme.radius.control
                }

                contentItem: Text {
                    id: label

                    text: root.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    // Struck in its own colour.
                    font: Qt.font({
                                      "family": root.Env.theme.fonts.body.family,
                                      "pointSize": root.Env.theme.fonts.body.pointSize,
                                      "weight": root.Env.theme.fonts.body.weight,
                                      "italic": root.Env.theme.fonts.body.italic,
                                      "strikeout": root.completed
                                  })
                    color: root.completed ? root.Env.theme.text.secondary
                                          : root.Env.theme.text.primary
                }
            }

            // Made each time editing begins, so the editor takes the focus again.
            Loader {
                id: editor

                readonly property real textCenter: item ? item.textCenter : height / 2

                active: root.editing
                width: parent.width

                sourceComponent: TaskDetailInlineComposer {
                    text: root.editDraft
                    label: root.texts.title
                    placeholder: root.texts.placeholder
                    returnKeyType: TaskDetailViewRules.Done
                    inputIdentifier: Identifiers.taskDetailSubtaskEdit(root.subtaskID)
                    maxLength: 300
                    saving: root.saving
                    autofocus: true
                    allowsInputWhileSaving: true
                    error: root.editError

                    // Return gives up the focus before it submits: that blur's commit is the
                    // Return's one.
                    property bool committedOnBlur: false

                    onTextCommitted: text => root.editDraftWritten(text)
                    onSubmitted: {
                        if (!committedOnBlur) {
                            root.commit();
                        }
                        committedOnBlur = false;
                    }
                    onFocusGained: {
                        committedOnBlur = false;
                        root.editFocusGained();
                    }
                    onFocusLost: {
                        root.editFocusLost();
                        root.commit();
                        committedOnBlur = true;
                    }
                }
            }
        }

        TaskListCompletionRing {
            id: ring

            completed: root.completed
            busy: root.saving
            label: TaskDetailViewRules.statusLabel(root.Env.appLocale, root.text, root.completed)
            accessibilityIdentifier: Identifiers.taskDetailCompletion(
                                         Identifiers.taskDetailSubtask(root.subtaskID))
            style: "checkmark"
            onToggle: root.toggle()
        }
    }

    // What moves under the pointer while the row is dragged; the row keeps its place.
    Item {
        id: dragProxy

        width: root.width
        height: root.height
        Drag.dragType: Drag.Internal
        Drag.keys: ["text/plain"]
        Drag.mimeData: ({
                "text/plain": root.subtaskID
            })
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
    }

    DropArea {
        anchors.fill: parent
        keys: ["text/plain"]
        onDropped: drop => {
            // Our own rows carry the ID in their drag; another application's text comes as text.
            const own = drop.source && drop.source.Drag ? drop.source.Drag.mimeData["text/plain"]
                                                        : undefined;
            const dragged = own !== undefined ? own : drop.getDataAsString("text/plain");
            drop.accepted = root.dropAction(dragged === undefined || dragged.length === 0
                                            ? [] : [dragged]);
        }
    }

    Menu {
        id: menu

        padding: root.Env.theme.spacing.xsmall

        background: Rectangle {
            implicitWidth: 180
            color: root.Env.theme.surface["default"]
            radius: root.Env.theme.radius.surface
            border.width: 1
            border.color: root.Env.theme.border["default"]
        }

        UIMenuItem {
            id: menuDelete

            objectName: Identifiers.appShell.taskDetailChildMenuDelete
            text: root.texts["delete"]
            enabled: !root.saving
            font: root.Env.theme.fonts.body
            Accessible.name: text
            onTriggered: root.runDelete()

            contentItem: Text {
                text: menuDelete.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: menuDelete.font
                color: root.Env.theme.status.error
                opacity: menuDelete.enabled ? 1 : 0.5
            }

            background: Rectangle {
                implicitHeight: UIMetrics.minimumInteractiveSize
                radius: root.Env.theme.radius.control
                color: menuDelete.highlighted ? root.Env.theme.surface.muted : "transparent"
            }
        }
    }
}
