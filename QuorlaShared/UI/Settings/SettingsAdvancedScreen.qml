pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// How long a completed task stays among its list's tasks: one picker over the stored choice and
// the footer that explains the choice in force. Every value is the store's, through the model.
Item {
    id: root

    required property SettingsAdvancedModel model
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
            objectName: "app-shell-settings-advanced-screen"
            anchors.fill: parent
            title: root.title

            // The section and its footer.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: root.Env.theme.spacing.xsmall

                UIFormSection {
                    SettingsFormRow {
                        Layout.fillWidth: true
                        showsSeparator: false

                        UILabeledControl {
                            width: parent.width
                            label: root.model.texts.picker

                            UIMacFormPicker {
                                objectName: "app-shell-settings-completed-task-visibility"
                                title: root.model.texts.picker
                                options: root.model.options
                                selection: root.model.selection
                                implicitContentWidthPolicy: ComboBox.WidestText
                                selectionName: root.model.selectionName
                                onSelectionWritten: value => root.model.select(value)
                            }
                        }
                    }
                }

                Text {
                    objectName: "app-shell-settings-completed-task-visibility-footer"
                    Layout.fillWidth: true
                    Layout.leftMargin: root.Env.theme.spacing.large
                    Layout.rightMargin: root.Env.theme.spacing.large
                    text: root.model.footerText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: root.Env.theme.fonts.meta
                    color: root.Env.theme.text.secondary
                }
            }
        }
    }
}
