pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UIKitText

// Several lines of plain text: at least `minimumHeight` high, growing with the text up to
// `maximumNumberOfLines` (undefined: no cap) and scrolling past them. The caller binds `text` and
// writes back what `textCommitted` hands it, likewise `focusBinding` with `focusWritten`. Return
// submits only with `submitsOnReturn` (then ending editing before `submitted`); Shift+Return and
// Alt+Return always break the line. Tab and Shift+Tab move the focus on, as in a field.
Item {
    id: root

    required property string text
    required property textInputConfiguration configuration
    required property real minimumHeight
    property var maximumNumberOfLines: undefined
    property var focusBinding: undefined
    property TextInputSubmission submission: null
    property bool submitsOnReturn: false

    signal textCommitted(string text)
    signal focusWritten(bool focused)
    signal submitted
    signal focusGained
    signal focusLost

    // Measured again when a composition ends and when the font changes, too.
    readonly property var fit: {
        edit.inputMethodComposing;
        controller.lineHeight;
        return controller.fitHeight(edit.contentHeight, root.minimumHeight,
                                    root.maximumNumberOfLines);
    }

    implicitWidth: edit.implicitWidth
    implicitHeight: fit.height

    TextInputController {
        id: controller

        multiLine: true
        submitsOnReturn: root.submitsOnReturn
        input: edit
        configuration: root.configuration
        text: root.text
        focusBinding: root.focusBinding
        submission: root.submission
        fontFace: root.DynamicFont.face

        onTextCommitted: text => root.textCommitted(text)
        onFocusWritten: focused => root.focusWritten(focused)
        onSubmitted: root.submitted()
        onFocusGained: root.focusGained()
        onFocusLost: root.focusLost()
    }

    Rectangle {
        anchors.fill: parent
        color: controller.backgroundColor
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: edit.height
        boundsBehavior: Flickable.StopAtBounds
        interactive: root.fit.showsScroller

        ScrollBar.vertical: ScrollBar {
            objectName: controller.identifier + "-scroller"
            policy: root.fit.showsScroller ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        TextEdit {
            id: edit

            objectName: controller.identifier
            width: flickable.width
            height: root.fit.contentHeight
            topPadding: 8
            bottomPadding: 8
            leftPadding: 0
            rightPadding: 0
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            font: controller.font
            color: controller.textColor
            selectionColor: controller.selectionColor
            selectedTextColor: controller.selectedTextColor
            readOnly: controller.readOnly
            enabled: controller.controlEnabled
            activeFocusOnTab: true
            // Right-aligned under layout mirroring.
            horizontalAlignment: TextEdit.AlignLeft
            // Qt 6.4 keeps the drawn lines where they were when only the layout direction
            // changes; a change of width draws the document anew.
            onEffectiveHorizontalAlignmentChanged: {
                edit.width = flickable.width - 1;
                edit.width = Qt.binding(() => flickable.width);
            }

            Accessible.role: Accessible.EditableText
            Accessible.name: controller.accessibleName
            Accessible.description: controller.accessibleDescription

            // A caret of our own, in the accent colour; it blinks as the field's does.
            cursorDelegate: UIKitCaret {
                objectName: controller.identifier + "-caret"
                textInput: edit
                color: controller.caretColor
            }

            onTextChanged: controller.commitEdit()
            onActiveFocusChanged: controller.activeFocusChanged()
            // Keeps the caret in sight once the view scrolls.
            onCursorRectangleChanged: {
                if (cursorRectangle.y < flickable.contentY) {
                    flickable.contentY = cursorRectangle.y;
                } else if (cursorRectangle.y + cursorRectangle.height + bottomPadding
                           > flickable.contentY + flickable.height) {
                    flickable.contentY = cursorRectangle.y + cursorRectangle.height
                        + bottomPadding - flickable.height;
                }
            }
            Keys.onPressed: event => event.accepted = controller.handleKey(event.key,
                                                                           event.modifiers)

            Text {
                objectName: controller.identifier + "-placeholder"
                x: edit.leftPadding
                y: edit.topPadding
                width: edit.width - edit.leftPadding - edit.rightPadding
                visible: edit.text.length === 0 && edit.preeditText.length === 0
                text: controller.placeholderText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: controller.placeholderColor
                font: edit.font
                horizontalAlignment: Text.AlignLeft
                // The input's own name and description already say what the view is for.
                Accessible.ignored: true
            }
        }
    }
}
