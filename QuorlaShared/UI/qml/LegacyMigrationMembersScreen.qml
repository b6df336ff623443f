pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The members of one legacy group, the chosen ones with a check mark: the intro on the canvas,
// the member rows on a card and, when more are chosen than the group may move, the warning on
// the canvas. A tap asks the model to switch the member; the signed-in user's row and every row
// outside the ready state are disabled. Right to left follows the scope.
Item {
    id: root

    required property LegacyMigrationMembersModel model

    objectName: Identifiers.legacyMigration.membersScreen
    Accessible.role: Accessible.Pane
    Accessible.name: root.model.title
    Env.tint: Env.theme.text.accent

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
            anchors.fill: parent
            title: root.model.title

            UIFormRow {
                Layout.fillWidth: true
                showsSeparator: false

                TextEdit {
                    width: parent.width
                    text: root.model.intro
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    horizontalAlignment: TextEdit.AlignLeft
                    color: root.Env.theme.text.secondary
                    font: root.Env.theme.fonts.body
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            UIFormSection {
                visible: root.model.groupFound

                Repeater {
                    id: members

                    model: root.model.rows

                    Button {
                        id: row

                        required property int index
                        required property string label
                        required property bool chosen
                        required property bool rowEnabled
                        required property string identifier

                        Layout.fillWidth: true
                        objectName: row.identifier
                        enabled: row.rowEnabled
                        padding: 0
                        implicitHeight: formRow.implicitHeight
                        Accessible.role: Accessible.Button
                        Accessible.name: row.label
                        Accessible.selectable: true
                        Accessible.selected: row.chosen

                        background: Rectangle {
                            color: row.down ? row.Env.theme.surface.pressed
                                            : row.Env.theme.surface["default"]
                            border.width: row.visualFocus ? 2 : 0
                            border.color: row.Env.theme.border.focus
                        }
                        contentItem: Item {}

                        onClicked: root.model.toggle(row.index)

                        UIFormRow {
                            id: formRow

                            anchors.fill: parent
                            opacity: row.enabled ? 1 : UIMetrics.disabledOpacity
                            showsSeparator: row.index < members.count - 1
                            contentImplicitHeight: line.implicitHeight

                            RowLayout {
                                id: line

                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                spacing: row.Env.theme.spacing.small

                                Text {
                                    Layout.fillWidth: true
                                    text: row.label
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                    font: row.Env.theme.fonts.body
                                    color: row.Env.theme.text.primary
                                    Accessible.ignored: true
                                }

                                Image {
                                    objectName: row.identifier + "-checkmark"
                                    Layout.preferredWidth: 20
                                    Layout.preferredHeight: 20
                                    visible: row.chosen
                                    sourceSize: Qt.size(40, 40)
                                    fillMode: Image.PreserveAspectFit
                                    source: UIImages.tinted("checkmark",
                                                            row.Env.theme.text.accent)
                                    // The row's selected state says it.
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }

            UIFormRow {
                objectName: Identifiers.legacyMigration.membersLimitExceeded
                Layout.fillWidth: true
                visible: root.model.groupFound && root.model.limitExceeded.length > 0
                showsSeparator: false

                TextEdit {
                    width: parent.width
                    text: root.model.limitExceeded
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    horizontalAlignment: TextEdit.AlignLeft
                    color: root.Env.theme.text.secondary
                    font: root.Env.theme.fonts.body
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
