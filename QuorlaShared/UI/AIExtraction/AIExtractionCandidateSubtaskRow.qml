import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.UIKitText

// One subtask of the candidate editor, the row at `index`: its text input in one accessible
// element. Its delete is in its context menu (a right click, or the Menu key from the row or its
// input). The row itself is a keyboard stop before its input (Shift+Tab from the input, Tab back
// into it), where Delete deletes it; in the input Delete edits the text. Every intent leaves
// through the signals.
UIFormRow {
    id: root

    required property int index
    required property string text
    required property textInputConfiguration configuration
    required property string deleteLabel

    signal textWritten(string text)
    signal deleteRequested

    contentImplicitWidth: field.implicitWidth
    contentImplicitHeight: field.implicitHeight
    objectName: Identifiers.aiExtractionEditorSubtaskRow(root.index)
    activeFocusOnTab: true
    Accessible.role: Accessible.Grouping
    Accessible.name: root.text
    // The input's focus, kept as its binding wants.
    property bool fieldFocused: false

    Keys.onPressed: event => {
        const modifiers = event.modifiers & ~Qt.KeypadModifier;
        if (event.key === Qt.Key_Menu) {
            menu.popup(root, 0, root.height);
        } else if (!root.activeFocus && event.key === Qt.Key_Backtab) {
            // From the input back to its row.
            root.forceActiveFocus(Qt.BacktabFocusReason);
        } else if (root.activeFocus && event.key === Qt.Key_Tab && modifiers === Qt.NoModifier) {
            root.fieldFocused = true;
        } else if (root.activeFocus && event.key === Qt.Key_Delete && modifiers === Qt.NoModifier) {
            root.deleteRequested();
        } else {
            return;
        }
        event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -root.verticalInset / 2
        visible: root.activeFocus
        color: "transparent"
        border.width: 2
        border.color: root.Env.theme.border.focus
        radius: root.Env.theme.radius.control
    }

    UIKitTextField {
        id: field

        width: parent.width
        text: root.text
        configuration: root.configuration
        focusBinding: root.fieldFocused
        onTextCommitted: text => root.textWritten(text)
        onFocusWritten: focused => root.fieldFocused = focused
    }

    // Over the input, which takes every press it gets; left presses pass through.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: menu.popup()
    }

    Menu {
        id: menu

        padding: root.Env.theme.spacing.xsmall

        background: Rectangle {
            implicitWidth: 180
            color: root.Env.theme.surface["default"]
            radius: root.Env.theme.radius.surface
            border.width: 1
            border.color: root.Env.theme.border["default"]
        }

        UIMenuItem {
            id: menuDelete

            objectName: Identifiers.aiExtractionEditorSubtaskDelete(root.index)
            text: root.deleteLabel
            font: root.Env.theme.fonts.body
            Accessible.name: text
            onTriggered: root.deleteRequested()

            contentItem: Text {
                text: menuDelete.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: menuDelete.font
                color: root.Env.theme.status.error
            }

            background: Rectangle {
                implicitHeight: UIMetrics.minimumInteractiveSize
                radius: root.Env.theme.radius.control
                color: menuDelete.highlighted ? root.Env.theme.surface.muted : "transparent"
            }
        }
    }
}
