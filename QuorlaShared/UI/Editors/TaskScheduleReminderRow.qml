import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// Without the bound pragma: under it Qt 6.4 refuses to load a Loader's inline component
// ("Cannot instantiate bound component outside its creation context").
// The reminders: a chip per preset and custom offset, the other chip opening the custom entry
// (amount, unit, add), the entry's error and the list's error. Nothing filters what is typed: the
// model judges the amount when it is added.
ColumnLayout {
    id: root

    required property TaskScheduleReminderRowModel model

    spacing: Env.theme.spacing.small

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Binding {
        target: root.model
        property: "theme"
        value: root.Env.theme
    }

    Text {
        Layout.fillWidth: true
        text: root.model.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.body
        color: Env.theme.color("text.primary")
    }

    TaskScheduleChipLayout {
        Layout.fillWidth: true
        spacing: Env.theme.spacing.small

        Repeater {
            model: root.model.chips

            TaskScheduleChip {
                required property var modelData
                required property int index

                label: modelData.label
                selected: modelData.selected
                enabled: modelData.enabled
                wrapsLabel: true
                identifier: modelData.identifier
                onClicked: root.model.toggleChip(index)
            }
        }

        TaskScheduleChip {
            label: root.model.otherLabel
            selected: root.model.customPresented
            enabled: root.model.otherEnabled
            wrapsLabel: true
            identifier: "app-shell-task-detail-reminder-other"
            onClicked: root.model.toggleOther()
        }
    }

    Loader {
        Layout.fillWidth: true
        active: root.model.customPresented
        visible: active
        sourceComponent: ColumnLayout {
            spacing: Env.theme.spacing.small

            RowLayout {
                Layout.fillWidth: true
                spacing: Env.theme.spacing.small

                UIKitTextField {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 44
                    text: root.model.customAmount
                    configuration: root.model.amountConfiguration
                    onTextCommitted: text => root.model.setAmount(text)
                }

                UIPickerMenu {
                    id: unitMenu

                    objectName: "app-shell-task-detail-reminder-unit"
                    title: root.model.unitTitle
                    options: root.model.unitNames.map((name, index) => ({
                                "value": index,
                                "text": name,
                                "identifier": "app-shell-task-detail-reminder-unit-" + index
                            }))
                    selection: root.model.customUnit
                    currentValue: root.model.unitNames[root.model.customUnit]
                    showsIndicator: false
                    onSelectionWritten: value => root.model.setUnitIndex(value)
                }

                UIButton {
                    objectName: "app-shell-task-detail-reminder-add"
                    implicitWidth: 44
                    implicitHeight: 44
                    enabled: root.model.canAdd
                    opacity: enabled ? 1 : 0.52
                    onClicked: root.model.add()
                    Accessible.role: Accessible.Button
                    Accessible.name: root.model.addLabel

                    contentItem: Image {
                        fillMode: Image.Pad
                        sourceSize: Qt.size(20, 20)
                        source: UIImages.tinted("checkmark", Env.theme.color("text.accent"))
                        Accessible.ignored: true
                    }
                }
            }

            Loader {
                Layout.fillWidth: true
                active: root.model.customErrorShown
                visible: active
                sourceComponent: InputValidationMessage {
                    objectName: "app-shell-task-detail-reminder-amount-error"
                    message: root.model.invalidMessage
                }
            }
        }
    }

    Loader {
        Layout.fillWidth: true
        active: root.model.listErrorShown
        visible: active
        sourceComponent: InputValidationMessage {
            objectName: "app-shell-task-detail-reminder-error"
            message: root.model.invalidMessage
        }
    }
}
