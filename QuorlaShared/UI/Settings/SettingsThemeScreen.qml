pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Quorla.UI

// How the application looks: the appearance and palette pickers, the selected workspace's own
// display switch, the accent swatches with a custom colour, and a preview of the task list in the
// theme in force. Every value is the store's, read and written through the model; the screen's
// own state is whether the colour dialog is open.
Item {
    id: root

    required property SettingsThemeModel model
    readonly property string title: root.model.texts.title
    readonly property real swatchSize: 44 - Env.theme.spacing.small

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }
    Binding {
        target: root.model
        property: "scheme"
        value: root.Env.themeColorScheme
    }
    Binding {
        target: root.model
        property: "palette"
        value: root.Env.surfacePalette
    }

    // A swatch's disc with its ring inside, and the selection mark over it.
    component Swatch: Item {
        id: swatch

        property color fill
        property bool selected: false
        property bool custom: false
        default property alias filling: disc.data

        implicitWidth: root.swatchSize
        implicitHeight: root.swatchSize
        Accessible.ignored: true

        Rectangle {
            id: disc

            anchors.fill: parent
            radius: width / 2
            color: swatch.fill
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: root.Env.theme.spacing.hairline
            border.color: root.Env.theme.border.strong
        }
        Item {
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: swatch.selected || swatch.custom

            Image {
                objectName: swatch.selected ? "settings-accent-check-disc" : "settings-accent-palette"
                anchors.fill: parent
                sourceSize: Qt.size(40, 40)
                source: swatch.selected
                        ? UIImages.tinted("checkmark.circle.fill.disc", root.Env.theme.text.primary)
                        : UIImages.tinted("paintpalette.fill", root.Env.theme.surface.canvas)
            }
            Image {
                objectName: "settings-accent-check"
                anchors.fill: parent
                visible: swatch.selected
                sourceSize: Qt.size(40, 40)
                source: UIImages.tinted("checkmark.circle.fill.check", root.Env.theme.surface.canvas)
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        UIGroupedForm {
            objectName: "app-shell-settings-theme-screen"
            anchors.fill: parent
            title: root.title

            UIFormSection {
                objectName: "settings-theme-choices"

                SettingsFormRow {
                    Layout.fillWidth: true

                    UILabeledControl {
                        width: parent.width
                        label: root.model.texts.appearance

                        UIMacFormPicker {
                            objectName: Identifiers.appShell.settingsTheme
                            title: root.model.texts.appearance
                            options: root.model.themeOptions
                            selection: root.model.themeSelection
                            selectionName: root.model.themeSelectionName
                            onSelectionWritten: value => root.model.selectThemeMode(value)
                        }
                    }
                }

                SettingsFormRow {
                    Layout.fillWidth: true
                    visible: root.model.workspaceSwitchShown

                    UIToggle {
                        id: workspaceSwitch

                        objectName: "app-shell-settings-workspace-display-override"
                        width: parent.width
                        leftPadding: 0
                        rightPadding: 0
                        text: root.model.texts.workspaceOverride
                        checked: root.model.workspaceOverride
                        // The store's value comes back through the binding.
                        onToggled: {
                            root.model.setWorkspaceOverride(workspaceSwitch.checked);
                            workspaceSwitch.checked = Qt.binding(() => root.model.workspaceOverride);
                        }
                    }
                }

                SettingsFormRow {
                    Layout.fillWidth: true

                    UILabeledControl {
                        width: parent.width
                        label: root.model.texts.palette

                        UIMacFormPicker {
                            objectName: Identifiers.appShell.settingsPalette
                            title: root.model.texts.palette
                            options: root.model.paletteOptions
                            selection: root.model.paletteSelection
                            optionIcons: true
                            optionsOnOneLine: root.model.paletteNamesOnOneLine
                            implicitContentWidthPolicy: ComboBox.WidestText
                            selectionName: root.model.paletteSelectionName
                            onSelectionWritten: value => root.model.selectPalette(value)
                        }
                    }
                }

                SettingsFormRow {
                    Layout.fillWidth: true
                    showsSeparator: false

                    ColumnLayout {
                        objectName: "settings-theme-accent-block"
                        width: parent.width
                        spacing: root.Env.theme.spacing.small
                        Accessible.role: Accessible.Grouping
                        Accessible.name: root.model.texts.accent

                        Text {
                            Layout.fillWidth: true
                            text: root.model.texts.accent
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            font: root.Env.theme.fonts.body
                            color: root.Env.theme.text.primary
                        }

                        GridLayout {
                            objectName: "settings-theme-accent-grid"
                            Layout.fillWidth: true
                            columns: 6
                            rowSpacing: root.Env.theme.spacing.small
                            columnSpacing: root.Env.theme.spacing.small

                            Repeater {
                                model: root.model.presets

                                UIButton {
                                    id: preset

                                    required property var modelData

                                    objectName: modelData.identifier
                                    Layout.fillWidth: true
                                    Layout.minimumWidth: 44
                                    Layout.preferredWidth: 44
                                    implicitHeight: 44
                                    Accessible.role: Accessible.Button
                                    Accessible.name: modelData.name
                                    Accessible.selected: modelData.selected
                                    onClicked: root.model.selectPreset(modelData.raw)

                                    Swatch {
                                        anchors.centerIn: parent
                                        fill: preset.modelData.color
                                        selected: preset.modelData.selected
                                    }
                                }
                            }

                            UIButton {
                                id: custom

                                objectName: Identifiers.appShell.settingsAccent
                                Layout.fillWidth: true
                                Layout.minimumWidth: 44
                                Layout.preferredWidth: 44
                                implicitHeight: 44
                                Accessible.role: Accessible.Button
                                Accessible.name: root.model.customName
                                Accessible.selected: root.model.customSelected
                                onClicked: {
                                    colorDialog.selectedColor = root.model.pickerColor;
                                    colorDialog.open();
                                }

                                Swatch {
                                    anchors.centerIn: parent
                                    fill: root.model.customSelected ? root.model.customColor
                                                                    : "transparent"
                                    selected: root.model.customSelected
                                    custom: true

                                    SettingsHueWheel {
                                        objectName: "settings-accent-hue-wheel"
                                        anchors.fill: parent
                                        visible: !root.model.customSelected
                                    }
                                }
                            }
                        }
                    }
                }
            }

            UIFormSection {
                header: root.model.texts.preview

                // No insets, on the canvas.
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: preview.implicitHeight
                    color: root.Env.theme.surface.canvas

                    SettingsThemePreview {
                        id: preview

                        anchors.fill: parent
                    }
                }
            }
        }
    }

    ColorDialog {
        id: colorDialog

        objectName: "settings-theme-color-dialog"
        // The screen may be made before it is in its window.
        parentWindow: root.Window.window
        title: root.model.customName
        onAccepted: root.model.pickCustomColor(colorDialog.selectedColor)
    }
}
