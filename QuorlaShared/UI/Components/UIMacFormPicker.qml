pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A pop-up picker of a settings form over the caller's options {value, text, identifier}, each
// with an "iconColor" disc before its text when `optionIcons`; the selection is the caller's,
// written back through `selectionWritten(value)`. Option texts wrap unless `optionsOnOneLine`.
// Drawn in the app's look: the value and the up-and-down chevron on a muted rounded field, the
// options on the theme's raised surface, the highlighted one on the accent's subtle shade in the
// primary text colour (never a light text on a light highlight), the chosen one checked.
// Assistive technology follows the highlight: while the options show, the highlighted one is
// focused and selected and the picker's description is its text; otherwise the description is
// `selectionName` (the chosen option's text unless the caller names the selection otherwise).
ComboBox {
    id: root

    required property string title
    required property var options
    required property var selection
    property bool optionIcons: false
    property bool optionsOnOneLine: false
    property string selectionName: root.displayText

    signal selectionWritten(var value)

    readonly property real chevronSide: 14

    model: root.options
    textRole: "text"
    valueRole: "value"
    // Looked up again once the options are in.
    currentIndex: root.count >= 0 ? root.indexOfValue(root.selection) : -1
    font: Env.theme.fonts.body
    leftPadding: Env.theme.spacing.small + (root.mirrored ? root.chevronSide + Env.theme.spacing.small : 0)
    rightPadding: Env.theme.spacing.small + (root.mirrored ? 0 : root.chevronSide + Env.theme.spacing.small)
    Accessible.name: root.title
    Accessible.description: root.popup.visible && root.highlightedIndex >= 0
                            ? root.textAt(root.highlightedIndex) : root.selectionName
    // The combo box keeps the keyboard while its options show; told focused again as they close,
    // a screen reader comes back from the last highlighted option to the picker.
    Accessible.focused: root.activeFocus && !root.popup.visible

    delegate: root.optionIcons ? iconOption : textOption

    // A text input, read only: the combo box measures its widest option only through one.
    contentItem: TextInput {
        text: root.displayText
        readOnly: true
        // The combo box takes the pointer and the keys.
        enabled: false
        activeFocusOnPress: false
        autoScroll: false
        clip: true
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: root.font
        color: root.enabled ? Env.theme.text.primary : Env.theme.text.disabled
    }

    indicator: Image {
        x: root.mirrored ? Env.theme.spacing.small
                         : root.width - width - Env.theme.spacing.small
        y: (root.height - height) / 2
        width: root.chevronSide
        height: root.chevronSide
        sourceSize: Qt.size(2 * root.chevronSide, 2 * root.chevronSide)
        fillMode: Image.PreserveAspectFit
        source: UIImages.tinted("chevron.up.chevron.down", Env.theme.text.secondary)
        opacity: root.enabled ? 1 : UIMetrics.disabledOpacity
        Accessible.ignored: true
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: UIMetrics.minimumInteractiveSize - Env.theme.spacing.small
        radius: Env.theme.radius.control
        color: root.down ? Env.theme.surface.pressed : Env.theme.surface.muted
        border.width: root.visualFocus ? 2 : 0
        border.color: Env.theme.border.focus
    }

    popup: Popup {
        y: root.height + Env.theme.spacing.xsmall
        width: root.width
        // As tall as the options, up to the window's height: a list that fits is never scrolled.
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                         root.Window.height - topMargin - bottomMargin)
        topMargin: Env.theme.spacing.xsmall
        bottomMargin: Env.theme.spacing.xsmall
        padding: Env.theme.spacing.xsmall

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {
                // A hint for the pointer; the highlight tells where the list is.
                Accessible.ignored: true
            }
        }

        background: Rectangle {
            radius: Env.theme.radius.control
            color: Env.theme.surface.elevated
            border.width: 1
            border.color: Env.theme.border.default
        }
    }

    component Option: ItemDelegate {
        id: option

        required property var modelData
        required property int index

        objectName: option.modelData.identifier ?? ""
        width: ListView.view ? ListView.view.width : implicitWidth
        text: option.modelData.text
        font: root.font
        highlighted: root.highlightedIndex === option.index
        leftPadding: Env.theme.spacing.small
        rightPadding: Env.theme.spacing.small
        Accessible.name: option.text
        Accessible.checked: root.currentIndex === option.index
        Accessible.selectable: true
        Accessible.selected: option.highlighted
        Accessible.focused: option.highlighted && root.popup.visible

        // As `UIButton`'s: Qt 6.4 answers the Press action and does nothing.
        function accessiblePressAction() {
            if (AssistiveActions.allowed(option)) {
                option.clicked();
            }
        }

        background: Rectangle {
            implicitHeight: UIMetrics.minimumInteractiveSize - Env.theme.spacing.small
            radius: Env.theme.radius.control
            visible: option.highlighted || option.down
            color: option.down ? Env.theme.surface.pressed : Env.theme.accent.subtle
        }
    }

    Component {
        id: textOption

        Option {
            id: plain

            contentItem: Row {
                spacing: Env.theme.spacing.small

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.optionsOnOneLine
                           ? implicitWidth
                           : Math.max(0, plain.availableWidth - root.chevronSide - parent.spacing)
                    text: plain.text
                    textFormat: Text.PlainText
                    wrapMode: root.optionsOnOneLine ? Text.NoWrap : Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: plain.font
                    color: Env.theme.text.primary
                }

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.chevronSide
                    height: root.chevronSide
                    sourceSize: Qt.size(2 * root.chevronSide, 2 * root.chevronSide)
                    fillMode: Image.PreserveAspectFit
                    opacity: root.currentIndex === plain.index ? 1 : 0
                    source: UIImages.tinted("checkmark", Env.theme.accent.default)
                    Accessible.ignored: true
                }
            }
        }
    }

    // The disc keeps its own colour; the text takes the height it needs.
    Component {
        id: iconOption

        Option {
            id: withIcon

            contentItem: Row {
                spacing: Env.theme.spacing.small

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 7
                    color: withIcon.modelData.iconColor
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.optionsOnOneLine
                           ? implicitWidth
                           : Math.max(0, withIcon.availableWidth - 14 - root.chevronSide
                                      - 2 * parent.spacing)
                    text: withIcon.text
                    textFormat: Text.PlainText
                    wrapMode: root.optionsOnOneLine ? Text.NoWrap : Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: withIcon.font
                    color: Env.theme.text.primary
                }

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.chevronSide
                    height: root.chevronSide
                    sourceSize: Qt.size(2 * root.chevronSide, 2 * root.chevronSide)
                    fillMode: Image.PreserveAspectFit
                    opacity: root.currentIndex === withIcon.index ? 1 : 0
                    source: UIImages.tinted("checkmark", Env.theme.accent.default)
                    Accessible.ignored: true
                }
            }
        }
    }

    onActivated: index => root.selectionWritten(root.valueAt(index))
}
