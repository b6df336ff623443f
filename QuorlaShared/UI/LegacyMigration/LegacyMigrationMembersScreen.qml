import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The members of one legacy group, the chosen ones with a check mark: under the title the intro
// on the canvas, the member rows on a card and, when more are chosen than the group may move, the
// warning on the canvas. A tap asks the model to switch the member; the signed-in user's row and
// every row outside the ready state are disabled. Right to left follows the scope.
// No bound pragma: Qt 6.4 cannot make a list's bound header and footer.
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

        // The grouped form's look over a list that makes only the rows on screen: a group may
        // hold thousands of members.
        ListView {
            id: list

            readonly property real inset: root.Env.theme.spacing.large
            readonly property real rowWidth: list.width - 2 * list.inset

            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.groupFound ? root.model.rows : null
            ScrollBar.vertical: UIScrollBar {
                policy: ScrollBar.AsNeeded
            }

            header: Column {
                x: list.inset
                width: list.rowWidth
                topPadding: list.inset
                bottomPadding: list.inset
                spacing: list.inset

                ScreenHeading {
                    objectName: "app-shell-screen-heading"
                    width: parent.width
                    text: root.model.title
                }

                UIFormRow {
                    width: parent.width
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
            }

            delegate: UITextButton {
                id: row

                required property int index
                required property string label
                required property bool chosen
                required property bool rowEnabled
                required property string identifier
                readonly property bool first: row.index === 0
                readonly property bool last: row.index === list.count - 1

                x: list.inset
                width: list.rowWidth
                objectName: row.identifier
                enabled: row.rowEnabled
                padding: 0
                implicitHeight: formRow.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: row.label
                Accessible.selectable: true
                Accessible.selected: row.chosen

                // The card's rounded corners on its first and last rows.
                background: Item {
                    Rectangle {
                        anchors.fill: parent
                        radius: row.first || row.last ? row.Env.theme.radius.surface : 0
                        color: row.down ? row.Env.theme.surface.pressed
                                        : row.Env.theme.surface["default"]
                        border.width: row.visualFocus ? 2 : 0
                        border.color: row.Env.theme.border.focus
                    }

                    Rectangle {
                        visible: (row.first || row.last) && !(row.first && row.last)
                        anchors.left: parent.left
                        anchors.right: parent.right
                        y: row.first ? parent.height / 2 : 0
                        height: parent.height / 2
                        color: row.down ? row.Env.theme.surface.pressed
                                        : row.Env.theme.surface["default"]
                    }
                }
                contentItem: Item {}

                onClicked: root.model.toggle(row.index)

                UIFormRow {
                    id: formRow

                    anchors.fill: parent
                    opacity: row.enabled ? 1 : UIMetrics.disabledOpacity
                    showsSeparator: !row.last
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
                            source: UIImages.tinted("checkmark", row.Env.theme.text.accent)
                            // The row's selected state says it.
                            Accessible.ignored: true
                        }
                    }
                }
            }

            footer: Item {
                width: list.width
                height: (limit.visible ? limit.height + list.inset : 0) + list.inset

                UIFormRow {
                    id: limit

                    objectName: Identifiers.legacyMigration.membersLimitExceeded
                    x: list.inset
                    y: list.inset
                    width: list.rowWidth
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
}
