pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The settings' "Customize" section: the rows to the theme, font (only where the language has
// downloadable fonts), task-row content and advanced screens, then the language picker. A row's
// route goes out through `push`; the language goes to the store through the model.
UIFormSection {
    id: root

    required property SettingsDisplayModel model
    readonly property var texts: root.model.texts

    signal push(var route)

    header: root.texts.header
    headerIdentifier: Identifiers.settingsSection("display")

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    SettingsNavigationRow {
        objectName: Identifiers.iosOnly.openSettingsTheme
        Layout.fillWidth: true
        text: root.texts.theme
        onClicked: root.push(SettingsRoutes.theme())
    }

    SettingsNavigationRow {
        objectName: Identifiers.settingsFont.open
        Layout.fillWidth: true
        visible: root.model.fontRowShown
        text: root.texts.font
        onClicked: root.push(SettingsRoutes.font())
    }

    SettingsNavigationRow {
        objectName: Identifiers.iosOnly.openSettingsTaskRowDisplay
        Layout.fillWidth: true
        text: root.texts.taskRowDisplay
        onClicked: root.push(SettingsRoutes.taskRowDisplay())
    }

    SettingsNavigationRow {
        objectName: Identifiers.iosOnly.openSettingsAdvanced
        Layout.fillWidth: true
        text: root.texts.advanced
        onClicked: root.push(SettingsRoutes.advanced())
    }

    SettingsFormRow {
        Layout.fillWidth: true
        showsSeparator: false
        opacity: enabled ? 1 : UIMetrics.disabledOpacity

        UILabeledControl {
            width: parent.width
            label: root.texts.language

            UIMacFormPicker {
                objectName: Identifiers.appShell.settingsLocale
                // Every language's name fits, the current one never cut.
                implicitContentWidthPolicy: ComboBox.WidestText
                title: root.texts.language
                options: root.model.localeOptions
                selection: root.model.localeSelection
                selectionName: root.model.localeSelectionName
                onSelectionWritten: value => root.model.selectLocale(value)
            }
        }
    }
}
