pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.Widget

// The configuration's choices on the canvas: the workspace, the source (Today or a list of that
// workspace) and whether only the user's own tasks show, each written through the dialog at once.
UIGroupedForm {
    id: root

    required property WidgetConfigurationDialog configuration
    readonly property var appLocale: Env.appLocale

    objectName: "widget-configuration"

    UIFormSection {
        SettingsFormRow {
            Layout.fillWidth: true

            UILabeledControl {
                width: parent.width
                label: root.configuration.text("widget.workspace", root.appLocale)

                UIMacFormPicker {
                    objectName: "widget-configuration-workspace"
                    title: root.configuration.text("widget.workspace", root.appLocale)
                    options: root.configuration.workspaces
                    selection: root.configuration.workspaceID
                    enabled: !root.configuration.loading
                    onSelectionWritten: value => root.configuration.chooseWorkspace(value)
                }
            }
        }

        SettingsFormRow {
            Layout.fillWidth: true

            UILabeledControl {
                width: parent.width
                label: root.configuration.text("widget.source", root.appLocale)

                UIMacFormPicker {
                    objectName: "widget-configuration-source"
                    title: root.configuration.text("widget.source", root.appLocale)
                    options: root.configuration.sources
                    selection: root.configuration.sourceID
                    enabled: !root.configuration.loading
                    onSelectionWritten: value => root.configuration.chooseSource(value)
                }
            }
        }

        SettingsFormRow {
            Layout.fillWidth: true
            showsSeparator: false

            // The app's own on/off switch, as the other forms' choices of that kind.
            UIToggle {
                objectName: "widget-configuration-assigned-only"
                width: parent.width
                leftPadding: 0
                rightPadding: 0
                text: root.configuration.text("widget.assignedOnly", root.appLocale)
                checked: root.configuration.assignedToMeOnly
                enabled: !root.configuration.loading
                onToggled: root.configuration.chooseAssignedToMeOnly(checked)
            }
        }
    }
}
