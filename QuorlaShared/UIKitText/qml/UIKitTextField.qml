pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UIKitText

// A single line of text: a borderless input, at least 48 high, whose empty area focuses it on a
// click. The caller binds `text` and writes back what `textCommitted` hands it; `focusBinding`
// (undefined, true or false) likewise with `focusWritten`.
Item {
    id: root

    required property string text
    required property textInputConfiguration configuration
    property var focusBinding: undefined
    property TextInputSubmission submission: null
    // The line spacing of the input's font, for callers that size things to the input.
    readonly property real lineHeight: controller.lineHeight
    // Whether the input itself holds the keyboard focus.
    readonly property bool inputFocused: input.activeFocus

    signal textCommitted(string text)
    signal focusWritten(bool focused)
    signal submitted
    signal focusGained
    signal focusLost

    implicitWidth: input.implicitWidth
    implicitHeight: Math.max(input.implicitHeight, controller.minimumHeight)

    // Selects the whole text, so that what is typed next replaces it.
    function selectAll() {
        input.selectAll();
    }

    TextInputController {
        id: controller

        input: input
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

    MouseArea {
        anchors.fill: parent
        onClicked: controller.containerClicked()
    }

    TextInput {
        id: input

        objectName: controller.identifier
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        font: controller.font
        color: controller.textColor
        selectionColor: controller.selectionColor
        selectedTextColor: controller.selectedTextColor
        readOnly: controller.readOnly
        enabled: controller.controlEnabled
        activeFocusOnTab: true
        // Right-aligned under layout mirroring.
        horizontalAlignment: TextInput.AlignLeft
        // Qt 6.4 keeps the old horizontal scroll when only the layout direction changes, which
        // leaves the text at the old edge; setting the alignment again lays it out anew.
        property bool realigning: false
        onEffectiveHorizontalAlignmentChanged: {
            if (input.realigning) {
                return;
            }
            input.realigning = true;
            input.horizontalAlignment = TextInput.AlignHCenter;
            input.horizontalAlignment = TextInput.AlignLeft;
            input.realigning = false;
        }

        Accessible.role: Accessible.EditableText
        Accessible.name: controller.accessibleName
        Accessible.description: controller.accessibleDescription

        // Ours rather than the input's own, which blinks for as long as the input has the focus.
        cursorDelegate: UIKitCaret {
            objectName: controller.identifier + "-caret"
            textInput: input
            color: controller.textColor
        }

        onTextEdited: controller.commitEdit()
        onActiveFocusChanged: controller.activeFocusChanged()
        Keys.onPressed: event => event.accepted = controller.handleKey(event.key, event.modifiers)

        Text {
            objectName: controller.identifier + "-placeholder"
            anchors.fill: parent
            visible: input.text.length === 0 && input.preeditText.length === 0
            text: controller.placeholderText
            color: controller.placeholderColor
            font: input.font
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            // The input's own name and description already say what the field is for.
            Accessible.ignored: true
        }
    }
}
