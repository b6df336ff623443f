pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Shapes
import Quorla.UI
import Quorla.UIKitText

// The support form: message and reply address with their error lines, the counter and the send
// bar, or once sent the confirmation with Done. Failures arrive as notices through `notices`.
Item {
    id: root

    required property SupportRequestStore store
    // The window's NoticeStore.
    required property QtObject notices
    property AppNavigator navigator: null
    // Raw values of the route ("SETTINGS", "PROBLEM", ...).
    required property string source
    required property string kind
    property var contextReference: undefined

    // Done was pressed, after the model's own way back.
    signal finished

    objectName: "app-shell-support-screen"
    Accessible.role: Accessible.Pane
    Accessible.name: model.title

    SupportRequestScreenModel {
        id: model

        store: root.store
        notices: root.notices
        navigator: root.navigator
        source: root.source
        kind: root.kind
        contextReference: root.contextReference
        locale: root.Env.appLocale
        theme: root.Env.theme
    }

    Component.onCompleted: model.appeared()
    Component.onDestruction: model.disappeared()

    Rectangle {
        anchors.fill: parent
        color: Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.top: parent.top
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right

        UIGroupedForm {
            anchors.fill: parent

            UIFormSection {
                visible: !model.succeeded
                header: model.messageLabel

                UIFormRow {
                    objectName: "app-shell-support-message-field"
                    Layout.fillWidth: true
                    showsSeparator: false

                    ColumnLayout {
                        width: parent.width
                        spacing: Env.theme.spacing.small

                        UIKitTextView {
                            Layout.fillWidth: true
                            minimumHeight: 112
                            text: root.store.message
                            configuration: model.messageConfiguration
                            focusBinding: model.messageFocused
                            onTextCommitted: text => root.store.message = text
                            onFocusWritten: focused => model.messageFocused = focused
                        }

                        InputValidationMessage {
                            objectName: "app-shell-support-message-error"
                            Layout.fillWidth: true
                            visible: model.messageErrorShown
                            message: model.messageErrorText
                        }

                        Text {
                            objectName: "app-shell-support-message-counter"
                            Layout.fillWidth: true
                            text: model.counterText
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignLeft
                            font: Env.theme.fonts.meta
                            color: Env.theme.text.secondary
                        }
                    }
                }
            }

            UIFormSection {
                visible: !model.succeeded
                header: model.emailLabel

                UIFormRow {
                    objectName: "app-shell-support-email-field"
                    Layout.fillWidth: true
                    showsSeparator: false

                    ColumnLayout {
                        width: parent.width
                        spacing: Env.theme.spacing.small

                        UIKitTextField {
                            Layout.fillWidth: true
                            text: root.store.email
                            configuration: model.emailConfiguration
                            onTextCommitted: text => root.store.email = text
                        }

                        InputValidationMessage {
                            objectName: "app-shell-support-email-error"
                            Layout.fillWidth: true
                            visible: model.emailErrorShown
                            message: model.emailErrorText
                        }
                    }
                }
            }

            Text {
                visible: !model.succeeded
                Layout.fillWidth: true
                Layout.leftMargin: Env.theme.spacing.large
                Layout.rightMargin: Env.theme.spacing.large
                Layout.topMargin: -Env.theme.spacing.small
                text: model.emailFooter
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: Env.theme.fonts.meta
                color: Env.theme.text.secondary
            }

            UIFormSection {
                visible: model.succeeded

                UIFormRow {
                    Layout.fillWidth: true

                    TextEdit {
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        text: model.successTitle
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        horizontalAlignment: TextEdit.AlignLeft
                        font: Env.theme.fonts.title
                        color: Env.theme.text.primary
                        Accessible.role: Accessible.Heading
                        Accessible.name: model.successTitle
                    }
                }

                UIFormRow {
                    Layout.fillWidth: true

                    TextEdit {
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        text: model.successMessage
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        horizontalAlignment: TextEdit.AlignLeft
                        font: Env.theme.fonts.body
                        color: Env.theme.text.secondary
                        Accessible.role: Accessible.StaticText
                        Accessible.name: model.successMessage
                    }
                }

                UIFormRow {
                    Layout.fillWidth: true
                    showsSeparator: false

                    UITextButton {
                        objectName: "app-shell-support-done"
                        width: parent.width
                        flat: true
                        text: model.doneLabel
                        font: Env.theme.fonts.bodySemibold
                        onClicked: {
                            model.done();
                            root.finished();
                        }
                        Accessible.name: model.doneLabel

                        contentItem: UIStandaloneButtonLabel {
                            text: model.doneLabel
                            color: Env.theme.text.accent
                        }
                        background: null
                    }
                }
            }
        }
    }

    Rectangle {
        id: bar

        visible: !model.succeeded
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        implicitHeight: sendButton.implicitHeight + 2 * Env.theme.spacing.medium
        height: implicitHeight
        color: Env.theme.surface.canvas

        UIProminentButton {
            id: sendButton

            objectName: "app-shell-support-submit"
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 680) - 2 * Env.theme.spacing.large
            text: model.sendLabel
            enabled: !model.submitting
            onClicked: model.send()
            Accessible.name: model.sendLabel

            contentItem: Item {
                implicitWidth: label.implicitWidth
                implicitHeight: Math.max(label.implicitHeight, busy.implicitHeight)

                UIStandaloneButtonLabel {
                    id: label

                    anchors.fill: parent
                    text: sendButton.text
                    color: sendButton.labelColor
                    opacity: model.submitting ? 0 : 1
                    // The button reads its text: the label is no object of its own.
                    Accessible.ignored: true
                }

                BusyIndicator {
                    id: busy

                    objectName: "app-shell-support-submit-progress"
                    anchors.centerIn: parent
                    implicitWidth: 24
                    implicitHeight: 24
                    running: model.submitting
                    visible: running

                    // An arc in the label's colour: the style's own dots vanish on the accent fill.
                    contentItem: Shape {
                        implicitWidth: 24
                        implicitHeight: 24

                        ShapePath {
                            strokeColor: Env.theme.accent.onAccent
                            strokeWidth: 2.5
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap

                            PathAngleArc {
                                centerX: 12
                                centerY: 12
                                radiusX: 10
                                radiusY: 10
                                startAngle: 0
                                sweepAngle: 270
                            }
                        }

                        RotationAnimator on rotation {
                            running: busy.running
                            from: 0
                            to: 360
                            duration: 1000
                            loops: Animation.Infinite
                        }
                    }
                }
            }
        }
    }
}
