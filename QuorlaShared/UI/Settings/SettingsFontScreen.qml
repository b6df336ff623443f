pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The font the application draws with: the system's ("Default") or one of the shown language's
// families, each name drawn in its own face once on the device. While a family downloads every
// row is disabled and that row shows the download. Choices and their failures are the model's.
Item {
    id: root

    required property SettingsFontModel model
    readonly property string title: root.model.title
    // What a place past the end shows until the list has fewer places.
    readonly property var noRow: ({id: "", identifier: "", name: "", font: root.Env.theme.fonts.body,
                                   selected: false, downloading: false})

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }
    Binding {
        target: root.model
        property: "dynamicTypeSize"
        value: root.Env.dynamicTypeSize
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        UIGroupedForm {
            objectName: Identifiers.settingsFont.screen
            anchors.fill: parent
            title: root.title

            UIFormSection {
                // One delegate per place, kept while a download reports its progress.
                Repeater {
                    model: root.model.rows.length

                    SettingsFormRow {
                        id: fontRow

                        required property int index
                        readonly property var modelData: root.model.rows[fontRow.index] ?? root.noRow

                        Layout.fillWidth: true
                        showsSeparator: fontRow.index < root.model.rows.length - 1

                        UISingleChoiceRow {
                            objectName: fontRow.modelData.identifier
                            width: parent.width
                            selected: fontRow.modelData.selected
                            enabled: !root.model.locked
                            Accessible.name: fontRow.modelData.name
                            onClicked: root.model.choose(fontRow.modelData.id)

                            label: Text {
                                text: fontRow.modelData.name
                                textFormat: Text.PlainText
                                // The family's own face wins over the row's font.
                                font: fontRow.modelData.font
                                color: root.Env.theme.text.primary
                                opacity: root.model.locked ? UIMetrics.disabledOpacity : 1
                            }

                            accessory: ColumnLayout {
                                objectName: fontRow.modelData.downloading
                                            ? Identifiers.settingsFont.progress : ""
                                visible: fontRow.modelData.downloading
                                spacing: root.Env.theme.spacing.xsmall

                                Text {
                                    Layout.alignment: Qt.AlignRight
                                    text: root.model.downloadingText
                                    textFormat: Text.PlainText
                                    font: root.Env.theme.fonts.meta
                                    color: root.Env.theme.text.secondary
                                }

                                ProgressBar {
                                    id: bar

                                    objectName: fontRow.modelData.downloading
                                                ? "settings-font-progress-bar" : ""
                                    Layout.alignment: Qt.AlignRight
                                    visible: root.model.fraction !== undefined
                                    from: 0
                                    to: 1
                                    value: root.model.fraction === undefined
                                           ? 0 : root.model.fraction

                                    background: Rectangle {
                                        implicitWidth: 96
                                        implicitHeight: 4
                                        radius: 2
                                        color: root.Env.theme.border.strong
                                    }
                                    contentItem: Item {
                                        implicitWidth: 96
                                        implicitHeight: 4

                                        Rectangle {
                                            width: parent.width * bar.visualPosition
                                            height: parent.height
                                            radius: 2
                                            color: root.Env.theme.text.accent
                                        }
                                    }
                                }

                                TintedBusyIndicator {
                                    objectName: fontRow.modelData.downloading
                                                ? "settings-font-progress-indeterminate" : ""
                                    Layout.alignment: Qt.AlignRight
                                    Layout.preferredWidth: 20
                                    Layout.preferredHeight: 20
                                    visible: root.model.fraction === undefined
                                    color: root.Env.theme.text.secondary
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
