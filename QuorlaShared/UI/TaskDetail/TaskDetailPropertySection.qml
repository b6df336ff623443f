import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The task detail's property rows: the pin switch, the due with its reminders, the repetition and
// the assignees. The switch shows the data's pin only: a flip asks `screenModel` and the binding
// comes back at once, so it moves when the data does. The other rows open their editors. The
// assignee row shows the saved assignees' avatars, touching, before the labels of the view data.
UIFormSection {
    id: root

    required property taskDetailViewData viewData
    required property taskDetailScheduleSummary schedule
    property var savedAssignees: []
    property bool pinSaving: false
    property bool deleting: false
    required property TaskDetailScreenModel screenModel

    readonly property var texts: TaskDetailViewRules.propertyTexts(Env.appLocale)
    readonly property string unsetText: TaskDetailViewRules.valueUnsetLabel(Env.appLocale)
    readonly property string assigneeText: root.viewData.assigneeLabels.join(", ")
    readonly property var dueText: root.schedule.displayText(Env.appLocale)
    readonly property string recurrenceText: root.schedule.recurrenceText(Env.appLocale)

    UIToggle {
        id: pin

        objectName: Identifiers.appShell.taskDetailPinned
        text: root.texts.pinned
        checked: root.viewData.pinned
        enabled: !root.pinSaving && !root.deleting
        onToggled: {
            root.screenModel.pinnedChanged(pin.checked);
            pin.checked = Qt.binding(() => root.viewData.pinned);
        }

        Rectangle {
            anchors.left: parent.left
            anchors.leftMargin: pin.leftPadding
            anchors.right: parent.right
            anchors.rightMargin: pin.rightPadding
            anchors.bottom: parent.bottom
            height: 1
            color: root.Env.theme.border.default
        }

        contentItem: Item {
            implicitWidth: pinLabel.implicitWidth + pin.indicator.width + pin.spacing
            implicitHeight: Math.max(pinLabel.implicitHeight, UIMetrics.minimumInteractiveSize)

            TaskDetailPropertyLabel {
                id: pinLabel

                x: pin.mirrored ? pin.indicator.width + pin.spacing : 0
                width: parent.width - pin.indicator.width - pin.spacing
                anchors.verticalCenter: parent.verticalCenter
                label: root.texts.pinned
                symbol: "pin"
            }
        }
    }

    TaskDetailValueRow {
        objectName: Identifiers.appShell.taskDetailAddDue
        Layout.fillWidth: true
        label: root.texts.schedule
        symbol: "calendar"
        accessibilityValue: root.dueText === undefined ? root.unsetText : root.dueText
        valueWrapsFirst: root.schedule.recurring()
        onClicked: root.screenModel.scheduleEditorPresented = true
        value: Component {
            TaskDetailScheduleValue {
                schedule: root.schedule
            }
        }
    }

    TaskDetailValueRow {
        objectName: Identifiers.appShell.taskDetailRecurrence
        Layout.fillWidth: true
        label: root.texts.recurrence
        symbol: "repeat"
        accessibilityValue: root.recurrenceText
        onClicked: root.screenModel.recurrenceEditorPresented = true
        value: Component {
            TaskDetailValueText {
                value: root.recurrenceText
            }
        }
    }

    TaskDetailValueRow {
        objectName: Identifiers.appShell.taskDetailAssignees
        Layout.fillWidth: true
        label: root.texts.assignees
        symbol: "person"
        accessibilityValue: root.assigneeText.length > 0 ? root.assigneeText : root.unsetText
        showsSeparator: false
        onClicked: root.screenModel.assigneeEditorPresented = true
        value: Component {
            Item {
                id: assigneeValue

                readonly property real labelsIdeal: Math.ceil(labelsLine.implicitWidth)

                implicitWidth: avatars.implicitWidth + assigneeValue.labelsIdeal
                               + (avatars.visible ? assigneeLine.spacing : 0)
                implicitHeight: assigneeLine.implicitHeight

                // The labels' one-line width, which their wrapping width never changes, laid
                // out as the labels lay it out (TextMetrics' advance falls short of shaped
                // scripts such as Devanagari).
                Text {
                    id: labelsLine

                    visible: false
                    text: labels.text
                    textFormat: Text.PlainText
                    font: labels.font
                    Accessible.ignored: true
                }

                Row {
                    id: assigneeLine

                    anchors.right: parent.right
                    spacing: root.Env.theme.spacing.small

                    Row {
                        id: avatars

                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.savedAssignees.length > 0
                        spacing: 0

                        Repeater {
                            model: root.savedAssignees

                            TaskListAvatarView {
                                required property var modelData

                                avatar: modelData.avatar
                                accessibilityIdentifier: Identifiers.taskDetailSavedAssigneeAvatar(
                                                             modelData.userID)
                            }
                        }
                    }

                    TaskDetailValueText {
                        id: labels

                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(assigneeValue.labelsIdeal, assigneeValue.width
                                        - avatars.width
                                        - (avatars.visible ? assigneeLine.spacing : 0))
                        value: root.assigneeText.length > 0 ? root.assigneeText : undefined
                    }
                }
            }
        }
    }
}
