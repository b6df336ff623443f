pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.UIKitText

// The new-task composer at the bottom of the task list: a card with the title input and its
// submit button (and, while the options show, the option row), the square AI button beside it
// or, at the largest text size, under it, and the owner's error under both; the due sheet and the
// assignee popover open from the option row. Return and the button reach the model's submission
// rule; the text, the focus and every choice are the owner's.
Item {
    id: root

    required property TaskListComposerModel model

    readonly property bool hasError: root.model.error !== undefined
    readonly property real cardRadius: Env.theme.radius.surface
    // Tab goes from the input to the submit button and the chips: the composer stays focused (its
    // options out) while the keyboard is anywhere in the card, and lets go once it leaves.
    // Both read the window's focus item alone: the window tells of a new one before the items
    // tell of their own focus, and a value mixing the two would flicker, its write moving the
    // focus again while it is read.
    readonly property bool focusInCard: root.contains(card, root.Window.activeFocusItem)
    readonly property bool controlFocused: root.focusInCard
                                           && !root.contains(field, root.Window.activeFocusItem)

    function contains(container, item) {
        for (let ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (ancestor === container) {
                return true;
            }
        }
        return false;
    }

    implicitWidth: stack.implicitWidth
    implicitHeight: stack.implicitHeight

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Binding {
        target: root.model
        property: "controlFocused"
        value: root.controlFocused
    }

    onFocusInCardChanged: {
        if (!root.focusInCard && !field.inputFocused) {
            root.model.writeFocus(false);
        }
    }

    UIPresentationAnchorView {
        anchor: root.model.assigneeMenuAnchor
    }

    TaskListComposerScheduleSheet {
        presented: root.model.calendarPresented
        title: root.model.texts.due
        schedule: root.model.schedule
        onDismissed: root.model.dismissCalendar()
    }

    TaskListComposerAssigneePopover {
        model: root.model
    }

    Column {
        id: stack

        width: parent.width
        spacing: Env.theme.spacing.small

        TaskListComposerLayout {
            width: parent.width
            vertical: TaskListComposerStyle.buttonUnderCard(root.Env.dynamicTypeSize)
            spacing: Env.theme.spacing.small
            buttonWidth: TaskListComposerStyle.buttonWidth
            mirrored: root.LayoutMirroring.enabled

            Item {
                id: card

                objectName: "ai-extraction-composer-card"
                implicitWidth: inputRow.implicitWidth
                implicitHeight: cardColumn.implicitHeight
                Accessible.role: Accessible.Grouping

                Behavior on implicitHeight {
                    enabled: !root.Env.reduceMotion

                    NumberAnimation {
                        duration: TaskListMotionCurves.composerSpringDuration
                        easing: TaskListMotionCurves.composerSpring
                    }
                }

                UIShadow {
                    color: Env.theme.overlay.shadow
                    blur: TaskListComposerStyle.shadowBlur
                    offsetY: TaskListComposerStyle.shadowOffsetY
                    radius: root.cardRadius
                }

                Rectangle {
                    anchors.fill: parent
                    radius: root.cardRadius
                    color: Env.theme.surface.default
                }

                Column {
                    id: cardColumn

                    width: parent.width
                    clip: true

                    Item {
                        id: inputRow

                        width: parent.width
                        implicitWidth: Env.theme.spacing.large + field.implicitWidth
                                       + Env.theme.spacing.small + submit.implicitWidth
                                       + Env.theme.spacing.xsmall
                        implicitHeight: Math.max(TaskListComposerStyle.minimumInputRowHeight,
                                                 field.implicitHeight, submit.implicitHeight)

                        UIKitTextField {
                            id: field

                            anchors.left: parent.left
                            anchors.leftMargin: Env.theme.spacing.large
                            anchors.right: submit.left
                            anchors.rightMargin: Env.theme.spacing.small
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: !root.model.inputDisabled
                            text: root.model.text
                            configuration: TaskListComposerStyle.inputConfiguration(
                                root.Env.appLocale, root.model.inputIdentifier, root.model.error,
                                root.model.creating, root.Env.theme)
                            focusBinding: root.model.inputFocus
                            submission: root.model.submission

                            onTextCommitted: text => root.model.writeText(text)
                            onFocusWritten: focused => {
                                if (focused || !root.focusInCard) {
                                    root.model.writeFocus(focused);
                                }
                            }
                            onSubmitted: root.model.submitIfAllowed()

                            // Selected, the text kept after a failed save gives way to the next
                            // one typed instead of taking it on at its end.
                            Connections {
                                target: root.model

                                function onTextKept() {
                                    field.selectAll();
                                }
                            }
                        }

                        UIInputSubmitButton {
                            id: submit

                            objectName: root.model.actionIdentifier
                            anchors.right: parent.right
                            anchors.rightMargin: Env.theme.spacing.xsmall
                            anchors.verticalCenter: parent.verticalCenter
                            disabled: root.model.submitDisabled
                            label: TaskListComposerStyle.createLabel(root.Env.appLocale)
                            submission: root.model.submission

                            onSubmitted: root.model.submitIfAllowed()
                        }
                    }

                    // Comes in from 4 above, fading; at once under reduce motion.
                    Item {
                        id: optionSlot

                        readonly property bool shown: root.model.optionsShown

                        width: parent.width
                        visible: optionSlot.shown || optionFade.running
                        implicitHeight: optionSlot.shown
                                        ? options.implicitHeight + Env.theme.spacing.xsmall : 0
                        opacity: optionSlot.shown ? 1 : 0

                        Behavior on opacity {
                            enabled: !root.Env.reduceMotion

                            NumberAnimation {
                                id: optionFade

                                duration: TaskListMotionCurves.composerSpringDuration
                                easing: TaskListMotionCurves.composerSpring
                            }
                        }

                        TaskListComposerOptionRow {
                            id: options

                            objectName: "app-shell-task-list-create-options"
                            width: parent.width
                            y: (1 - optionSlot.opacity) * -Env.theme.spacing.xsmall
                            model: root.model
                        }
                    }
                }

                InputValidationBorder {
                    hasError: root.hasError
                    cornerRadius: root.cardRadius
                }
            }

            UIButton {
                id: aiButton

                objectName: "ai-extraction-open"
                padding: 0
                enabled: root.model.aiExtractionAvailable
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: TaskListComposerStyle.aiExtractionTitle(root.Env.appLocale)

                onClicked: root.model.openAIExtraction()
                // Tab leaves the card from its last chip onto this button; Shift+Tab comes back
                // the same way, though the chips show only once the composer is focused again.
                Keys.onBacktabPressed: event => {
                    if (!root.model.optionsShown) {
                        event.accepted = true;
                        root.model.writeFocus(true);
                        backIntoCard.start();
                    } else {
                        event.accepted = false;
                    }
                }

                // A turn later, once the chips are in the Tab chain.
                Timer {
                    id: backIntoCard

                    interval: 0
                    onTriggered: {
                        const last = aiButton.nextItemInFocusChain(false);
                        if (last !== null && root.contains(card, last)) {
                            last.forceActiveFocus(Qt.BacktabFocusReason);
                        }
                    }
                }

                background: Item {
                    UIShadow {
                        color: Env.theme.overlay.shadow
                        blur: TaskListComposerStyle.shadowBlur
                        offsetY: TaskListComposerStyle.shadowOffsetY
                        radius: root.cardRadius
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: root.cardRadius
                        color: Env.theme.surface.default
                        border.width: aiButton.visualFocus ? 2 : 0
                        border.color: Env.theme.border.focus
                    }
                }

                contentItem: Item {
                    opacity: aiButton.enabled ? 1 : UIMetrics.disabledOpacity

                    Image {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        sourceSize: Qt.size(width * 2, height * 2)
                        fillMode: Image.PreserveAspectFit
                        source: UIImages.tinted("wand.and.stars", Env.theme.accent.default)
                        Accessible.ignored: true
                    }
                }
            }
        }

        InputValidationMessage {
            objectName: root.model.inputIdentifier + "-error"
            width: parent.width
            visible: root.hasError
            message: root.hasError ? String(root.model.error) : ""
        }
    }
}
