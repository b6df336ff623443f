import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The choice that leads to the create page: its title over its description, then the chevron;
// the whole row takes the click.
UIButton {
    id: root

    required property string title
    required property string description

    readonly property real chevronSide: 13

    objectName: Identifiers.appShell.newWorkspaceCreateChoice
    implicitWidth: formRow.implicitWidth
    implicitHeight: formRow.implicitHeight
    text: root.title
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.description: root.description
    // The section's surface is the row's background.
    background: null
    contentItem: Item {}

    UIFormRow {
        id: formRow

        anchors.fill: parent
        showsSeparator: false
        contentImplicitWidth: layout.implicitWidth
        contentImplicitHeight: layout.implicitHeight

        RowLayout {
            id: layout

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Env.theme.spacing.medium
            opacity: root.pressed ? 0.6 : 1

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Env.theme.spacing.small

                Text {
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: Env.theme.fonts.body
                    color: Env.theme.text.primary
                }

                Text {
                    Layout.fillWidth: true
                    text: root.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: Env.theme.fonts.meta
                    color: Env.theme.text.secondary
                }
            }

            Image {
                Layout.preferredWidth: root.chevronSide
                Layout.preferredHeight: root.chevronSide
                sourceSize: Qt.size(root.chevronSide * 2, root.chevronSide * 2)
                fillMode: Image.PreserveAspectFit
                mirror: root.LayoutMirroring.enabled
                source: UIImages.tinted("chevron.right", Env.theme.text.secondary)
                Accessible.ignored: true
            }
        }
    }
}
