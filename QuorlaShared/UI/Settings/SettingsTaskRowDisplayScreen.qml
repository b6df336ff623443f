pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// Which meta items a task row shows and in which order: a sample row under the stored choice, a
// switch per item in that order, and the reset. A row drags its item's stored name as plain text
// and takes such a text dropped on it (from this list or another application); Alt+Up and Alt+Down move the
// focused row by one. Every edit is the model's.
Item {
    id: root

    required property SettingsTaskRowDisplayModel model
    readonly property string title: root.model.texts.title

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        UIGroupedForm {
            objectName: "app-shell-settings-task-row-display-screen"
            anchors.fill: parent
            title: root.title

            UIFormSection {
                header: root.model.texts.preview

                SettingsFormRow {
                    Layout.fillWidth: true
                    showsSeparator: false

                    TaskListRowView {
                        width: parent.width
                        row: root.model.sampleRow
                        accessibilityIdentifier: "app-shell-settings-task-row-display-preview"
                    }

                    // The sample takes no clicks or hovering.
                    MouseArea {
                        objectName: "app-shell-settings-task-row-display-preview-blocker"
                        anchors.fill: parent
                        acceptedButtons: Qt.AllButtons
                        hoverEnabled: true
                        preventStealing: true
                    }
                }
            }

            UIFormSection {
                // One delegate per place, kept across edits so that a label's dimming animates.
                Repeater {
                    model: root.model.rows.length

                    SettingsFormRow {
                        id: itemRow

                        required property int index
                        readonly property var modelData: root.model.rows[itemRow.index]

                        // What an internal drag of this row carries, which has no mime data.
                        readonly property string dragText: itemRow.modelData.item

                        Layout.fillWidth: true
                        showsSeparator: itemRow.index < root.model.rows.length - 1

                        Drag.dragType: Drag.Automatic
                        Drag.supportedActions: Qt.MoveAction | Qt.CopyAction
                        Drag.mimeData: ({"text/plain": itemRow.modelData.item})
                        Drag.active: dragHandler.active

                        DragHandler {
                            id: dragHandler

                            target: null
                        }

                        DropArea {
                            objectName: itemRow.modelData.identifier + "-drop"
                            anchors.fill: parent
                            keys: ["text/plain"]
                            // Another application's text arrives as text; a drag inside the
                            // application names its item through its source.
                            onDropped: drop => {
                                let texts = [];
                                if (drop.hasText && drop.text !== "") {
                                    texts = [drop.text];
                                } else if (drop.source && typeof drop.source.dragText === "string") {
                                    texts = [drop.source.dragText];
                                }
                                if (root.model.drop(texts, itemRow.modelData.item)) {
                                    drop.accept(Qt.MoveAction);
                                }
                            }
                        }

                        UIToggle {
                            id: itemSwitch

                            objectName: itemRow.modelData.identifier
                            width: parent.width
                            leftPadding: 0
                            rightPadding: 0
                            text: itemRow.modelData.label
                            checked: itemRow.modelData.on
                            onToggled: {
                                root.model.toggle(itemRow.modelData.item, itemSwitch.checked);
                                itemSwitch.checked = Qt.binding(() => itemRow.modelData.on);
                            }
                            Keys.onPressed: event => {
                                if ((event.modifiers & Qt.AltModifier)
                                        && (event.key === Qt.Key_Up || event.key === Qt.Key_Down)) {
                                    root.model.moveBy(itemRow.modelData.item,
                                                      event.key === Qt.Key_Up ? -1 : 1);
                                    event.accepted = true;
                                }
                            }

                            contentItem: Text {
                                objectName: itemRow.modelData.identifier + "-label"
                                leftPadding: itemSwitch.mirrored
                                             ? itemSwitch.indicator.width + itemSwitch.spacing : 0
                                rightPadding: itemSwitch.mirrored
                                              ? 0 : itemSwitch.indicator.width + itemSwitch.spacing
                                text: itemSwitch.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: itemSwitch.font
                                color: root.Env.theme.text.primary
                                opacity: itemRow.modelData.on ? 1 : 0.3
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: Text.AlignLeft

                                Behavior on opacity {
                                    NumberAnimation {
                                        duration: 150
                                        easing.type: Easing.InOutQuad
                                    }
                                }
                            }
                        }
                    }
                }
            }

            UIFormSection {
                SettingsFormRow {
                    Layout.fillWidth: true
                    showsSeparator: false

                    UITextButton {
                        id: reset

                        objectName: "app-shell-settings-task-row-display-reset"
                        width: parent.width
                        flat: true
                        padding: 0
                        leftInset: 0
                        rightInset: 0
                        text: root.model.texts.reset
                        font: root.Env.theme.fonts.body
                        Accessible.name: reset.text
                        background: null
                        onClicked: root.model.reset()

                        contentItem: Text {
                            text: reset.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            verticalAlignment: Text.AlignVCenter
                            font: reset.font
                            color: root.Env.theme.text.accent
                            opacity: reset.pressed ? 0.6 : 1
                        }
                    }
                }
            }
        }
    }
}
