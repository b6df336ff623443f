import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// What fills an area without ordinary content: loading, empty, error, offline or update required.
// Texts come translated; every part is identified from `objectName`. An action is an object
// {label, disabled} and its press is `primaryTriggered` or `secondaryTriggered`. The content is
// centred; with `titleAtMiddle` the title starts at the middle instead and the rest hangs below
// it, so views side by side keep their symbols and titles on one line whatever their messages'
// lengths.
Item {
    id: root

    required property string variant
    required property string title
    required property string message
    // What a person can mend (the folder or file at fault and why); shown when not empty.
    property string details: ""
    property var primaryAction: null
    property var secondaryAction: null
    property bool titleAtMiddle: false

    signal primaryTriggered
    signal secondaryTriggered

    readonly property var identifiers: Identifiers.appStateView(root.objectName)
    readonly property var symbols: ({
            "empty": ["tray", Env.theme.text.secondary],
            "error": ["exclamationmark.triangle", Env.theme.status.error],
            "offline": ["wifi.slash", Env.theme.status.warning],
            "updateRequired": ["arrow.down.app", Env.theme.status.info]
        })
    // The side of the variant's symbol.
    readonly property real symbolSide: titleMetrics.height * 1.6

    FontMetrics {
        id: titleMetrics

        font: Env.theme.fonts.title
    }

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    ColumnLayout {
        id: content

        anchors.horizontalCenter: parent.horizontalCenter
        // Of sizes the layout's own placing leaves alone.
        y: root.titleAtMiddle ? Math.max(0, root.height / 2 - root.symbolSide - content.spacing)
                              : (root.height - content.implicitHeight) / 2
        width: Math.min(root.width, implicitWidth)
        spacing: Env.theme.spacing.large

        // The indicator while loading, else the variant's symbol: never both.
        Loader {
            id: symbol

            Layout.alignment: Qt.AlignHCenter
            sourceComponent: root.variant === "loading" ? indicator : icon
        }

        Text {
            objectName: root.identifiers.title
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Env.theme.fonts.title
            color: Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }

        TextEdit {
            objectName: root.identifiers.message
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width
            text: root.message
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignHCenter
            font: Env.theme.fonts.body
            color: Env.theme.text.secondary
            Accessible.role: Accessible.StaticText
            Accessible.name: root.message
        }

        TextEdit {
            objectName: root.identifiers.details
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width
            visible: root.details.length > 0
            text: root.details
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignHCenter
            font: Env.theme.fonts.meta
            color: Env.theme.text.secondary
            Accessible.role: Accessible.StaticText
            Accessible.name: root.details
        }

        ColumnLayout {
            objectName: root.identifiers.actions
            Layout.alignment: Qt.AlignHCenter
            spacing: Env.theme.spacing.small

            Loader {
                Layout.alignment: Qt.AlignHCenter
                active: root.primaryAction !== null
                sourceComponent: UIProminentButton {
                    objectName: root.identifiers.primaryAction
                    text: root.primaryAction.label
                    enabled: !root.primaryAction.disabled
                    onClicked: {
                        if (!root.primaryAction.disabled) {
                            root.primaryTriggered();
                        }
                    }
                }
            }

            Loader {
                Layout.alignment: Qt.AlignHCenter
                active: root.secondaryAction !== null
                sourceComponent: UITextButton {
                    id: secondary

                    objectName: root.identifiers.secondaryAction
                    text: root.secondaryAction.label
                    enabled: !root.secondaryAction.disabled
                    Accessible.name: text
                    contentItem: UIStandaloneButtonLabel {
                        text: secondary.text
                        color: secondary.enabled ? Env.theme.text.primary
                                                 : Env.theme.text.secondary
                    }
                    onClicked: {
                        if (!root.secondaryAction.disabled) {
                            root.secondaryTriggered();
                        }
                    }
                }
            }
        }
    }

    Component {
        id: indicator

        BusyIndicator {
            objectName: root.identifiers.indicator
            running: true
            Accessible.name: root.title
        }
    }

    Component {
        id: icon

        Image {
            objectName: root.identifiers.icon
            width: root.symbolSide
            height: root.symbolSide
            sourceSize: Qt.size(root.symbolSide * 2, root.symbolSide * 2)
            fillMode: Image.PreserveAspectFit
            source: UIImages.tinted(root.symbols[root.variant][0], root.symbols[root.variant][1])
            Accessible.ignored: true
        }
    }
}
