import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// The avatar part of the member profile editor: the current avatar large, the emoji and image
// modes, and in emoji mode the candidate grid with the character palette for any other emoji.
// Every value is the owner's; choices leave through `emojiAvatarChosen`, `pickImage` and
// `selectEmoji`. Its own state is only whether the palette is asked for and the emoji picked from
// it during the controls' life, which stay offered.
Item {
    id: root

    // A taskListAvatar, or undefined to show none.
    property var currentAvatar: undefined
    // Picked picture bytes shown while they decode, or undefined.
    property var draftImageData: undefined
    required property membershipAvatar avatar
    required property bool imageSelected
    required property string emoji
    required property var emojiCandidates
    required property real emojiButtonSize
    property bool disabled: false
    property bool imageDisabled: false

    signal emojiAvatarChosen
    signal pickImage
    signal selectEmoji(string emoji)

    property bool emojiPickerPresented: false
    property var customEmojiCandidates: []

    readonly property var texts: WorkspaceProfileViewRules.texts(Env.appLocale)
    readonly property bool emojiMode: WorkspaceProfileViewRules.emojiMode(root.avatar,
                                                                          root.imageSelected)
    readonly property var shownCandidates: WorkspaceProfileViewRules.shownCandidates(
                                               root.emojiCandidates, root.customEmojiCandidates,
                                               root.emoji)
    readonly property real gridSpacing: Env.theme.spacing.small
    // One adaptive column definition: as many columns of at least the button's side as fit.
    readonly property int gridColumns: Math.max(1, Math.floor(
        (column.width + root.gridSpacing) / (root.emojiButtonSize + root.gridSpacing)))

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 2 * Env.theme.spacing.small

    UIKitEmojiPicker {
        anchors.centerIn: parent
        isPresented: root.emojiPickerPresented
        isEnabled: root.emojiMode && !root.disabled
        isValidEmoji: WorkspaceProfileViewRules.emojiValidator()

        onPresentedWritten: presented => root.emojiPickerPresented = presented
        onSelected: emoji => {
            root.customEmojiCandidates = WorkspaceProfileViewRules.afterPaletteSelection(
                root.customEmojiCandidates, root.emojiCandidates, emoji);
            root.selectEmoji(emoji);
        }
    }

    ColumnLayout {
        id: column

        y: Env.theme.spacing.small
        width: parent.width
        spacing: Env.theme.spacing.large

        Loader {
            Layout.alignment: Qt.AlignHCenter
            active: root.currentAvatar !== undefined && root.currentAvatar !== null
            visible: active
            sourceComponent: WorkspaceMembershipAvatarView {
                avatar: root.currentAvatar
                draftImageData: root.draftImageData
                size: AvatarSize.ExtraLarge
                accessibilityIdentifier: Identifiers.appShell.workspaceProfileCurrentAvatar
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: modes.implicitHeight + 2 * Env.theme.spacing.xsmall
            radius: Env.theme.radius.control
            color: Env.theme.surface.muted
            enabled: !root.disabled

            RowLayout {
                id: modes

                anchors.fill: parent
                anchors.margins: Env.theme.spacing.xsmall
                spacing: Env.theme.spacing.xsmall

                WorkspaceProfileModeSegment {
                    objectName: Identifiers.appShell.workspaceProfileEmojiAvatar
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: root.texts.emojiAvatar
                    selected: root.emojiMode
                    onClicked: root.emojiAvatarChosen()
                }

                WorkspaceProfileModeSegment {
                    objectName: Identifiers.appShell.workspaceProfileImageAvatar
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: root.texts.imageAvatar
                    selected: root.imageSelected
                    enabled: !root.imageDisabled
                    opacity: root.imageDisabled ? 0.52 : 1
                    onClicked: root.pickImage()
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.emojiMode
            spacing: Env.theme.spacing.small

            Grid {
                id: grid

                Layout.fillWidth: true
                columns: root.gridColumns
                columnSpacing: root.gridSpacing
                rowSpacing: root.gridSpacing

                Repeater {
                    model: root.shownCandidates

                    // A column's cell, the button centred in it.
                    Item {
                        id: cell

                        required property string modelData

                        width: (grid.width - (root.gridColumns - 1) * root.gridSpacing)
                               / root.gridColumns
                        height: root.emojiButtonSize

                        WorkspaceProfileEmojiButton {
                            anchors.centerIn: parent
                            side: root.emojiButtonSize
                            candidate: cell.modelData
                            selected: cell.modelData === root.emoji
                            enabled: !root.disabled
                            onClicked: root.selectEmoji(cell.modelData)
                        }
                    }
                }
            }

            UITextButton {
                objectName: Identifiers.appShell.workspaceProfileMoreEmoji
                Layout.alignment: Qt.AlignRight
                flat: true
                text: root.texts.moreEmoji
                font: Env.theme.fonts.body
                enabled: !root.disabled
                Accessible.name: text

                contentItem: Text {
                    text: parent.text
                    textFormat: Text.PlainText
                    font: parent.font
                    color: Env.theme.accent.default
                    verticalAlignment: Text.AlignVCenter
                }

                background: Item {
                    implicitHeight: UIMetrics.minimumInteractiveSize
                }

                onClicked: root.emojiPickerPresented = true
            }
        }
    }
}
