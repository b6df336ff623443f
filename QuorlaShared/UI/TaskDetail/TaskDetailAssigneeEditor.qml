pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The assignee sheet's content: one section listing `model`'s people in their order, each a row
// with the avatar (when there is one), the name, the caption of a current member and a checkmark
// while selected; clicking a row toggles the person in the draft. A former member's row is in the
// secondary colour, without the caption, and cannot be clicked. The invite row follows when the
// model shows it. The draft registers with the enclosing sheet's session, whose Done confirms it.
Item {
    id: root

    required property TaskDetailAssigneeEditorModel model

    implicitWidth: form.implicitWidth
    implicitHeight: form.contentHeight

    MacTaskDetailEditorDraft {
        value: root.model.selection
        onConfirmed: selection => root.model.confirm(selection)
    }

    UIGroupedForm {
        id: form

        anchors.fill: parent

        UIFormSection {
            Repeater {
                id: rows

                model: root.model.candidates

                UIButton {
                    id: row

                    required property int index
                    required property var modelData
                    readonly property string userID: row.modelData.userID
                    readonly property bool current: row.modelData.isCurrentMember
                    readonly property bool selected: root.model.selectedUserIDs.includes(row.userID)

                    Layout.fillWidth: true
                    objectName: Identifiers.taskDetailAssignee(row.userID)
                    enabled: row.current
                    padding: 0
                    implicitHeight: formRow.implicitHeight
                    // The button's checked state, which screen readers hear, shows the draft
                    // only: a click toggles the draft and the binding comes back at once.
                    checkable: true
                    checked: row.selected
                    Accessible.role: Accessible.Button
                    Accessible.name: row.modelData.displayName

                    background: Rectangle {
                        color: row.down ? row.Env.theme.surface.pressed : row.Env.theme.surface["default"]
                        border.width: row.visualFocus ? 2 : 0
                        border.color: row.Env.theme.border.focus
                    }
                    contentItem: Item {}

                    onClicked: {
                        root.model.toggle(row.userID);
                        row.checked = Qt.binding(() => row.selected);
                    }

                    UIFormRow {
                        id: formRow

                        anchors.fill: parent
                        showsSeparator: row.index < rows.count - 1 || invite.visible
                        contentImplicitWidth: line.implicitWidth
                        contentImplicitHeight: line.implicitHeight

                        RowLayout {
                            id: line

                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: row.Env.theme.spacing.small

                            Repeater {
                                model: row.modelData.hasAvatar ? [row.modelData.avatar] : []

                                WorkspaceMembershipAvatarView {
                                    required property var modelData

                                    avatar: modelData
                                    size: AvatarSize.Small
                                    accessibilityIdentifier: Identifiers.taskDetailAssigneeAvatar(
                                                                 row.userID)
                                }
                            }

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: row.Env.theme.spacing.xsmall

                                Text {
                                    objectName: row.objectName + "-name"
                                    Layout.fillWidth: true
                                    text: row.modelData.displayName
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                    font: row.Env.theme.fonts.body
                                    color: row.current ? row.Env.theme.text.primary
                                                       : row.Env.theme.text.secondary
                                    Accessible.ignored: true
                                }

                                Text {
                                    objectName: row.objectName + "-caption"
                                    Layout.fillWidth: true
                                    visible: row.current
                                    text: TaskDetailAssigneeEditorTexts.currentLabel(
                                              row.Env.appLocale)
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                    font: row.Env.theme.fonts.meta
                                    color: row.Env.theme.text.secondary
                                    Accessible.ignored: true
                                }
                            }

                            Image {
                                objectName: row.objectName + "-checkmark"
                                Layout.leftMargin: row.Env.theme.spacing.small
                                Layout.preferredWidth: 20
                                Layout.preferredHeight: 20
                                visible: row.selected
                                sourceSize: Qt.size(40, 40)
                                fillMode: Image.PreserveAspectFit
                                source: UIImages.tinted("checkmark", row.Env.theme.accent["default"])
                                // The row's checked state says it.
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }

            AssigneeInviteRow {
                id: invite

                Layout.fillWidth: true
                visible: root.model.showsInviteRow
                showsSeparator: false
                identifier: Identifiers.appShell.taskDetailAssigneesInviteMembers
                onTriggered: root.model.invite(root.Env.editorSession)
            }
        }
    }
}
