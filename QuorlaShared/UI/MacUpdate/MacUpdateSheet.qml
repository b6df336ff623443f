import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The software update in a sheet that only its store closes: open while `isPresented`, the
// phase's texts and progress, and a trailing row of the buttons whose actions the store holds.
UISheet {
    id: root

    required property MacUpdateStore updater

    title: root.texts.title
    readonly property var texts: MacUpdatePresentation.texts(root.Env.appLocale)
    readonly property var ids: MacUpdatePresentation.identifiers
    readonly property string phase: root.updater.phaseKind
    readonly property bool hasButtons: root.updater.hasCancel || root.updater.hasLater
                                       || root.updater.hasInstall || root.updater.hasAcknowledge

    function follow() {
        if (root.updater.isPresented) {
            root.open();
        } else {
            root.close();
        }
    }

    objectName: root.ids.sheet
    closePolicy: Popup.NoAutoClose
    width: Math.max(360, Math.min(420, parent.width - 2 * Env.theme.spacing.large))
    height: root.implicitHeight
    padding: Env.theme.spacing.large
    topPadding: Env.theme.spacing.large
    Component.onCompleted: root.follow()

    Connections {
        target: root.updater

        function onIsPresentedChanged() {
            root.follow();
        }
    }

    background: Rectangle {
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
    }

    contentItem: ColumnLayout {
        spacing: root.Env.theme.spacing.large

        Text {
            objectName: root.ids.title
            Layout.fillWidth: true
            visible: root.phase !== "failed"
            text: root.texts.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.title
            color: root.Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        MacUpdateProgressBlock {
            Layout.fillWidth: true
            visible: ["checking", "downloading", "extracting", "installing"].includes(root.phase)
            text: root.phase === "checking" ? root.texts.checking
                : root.phase === "downloading" ? root.texts.downloading
                : root.phase === "extracting" ? root.texts.preparing
                : root.texts.installing
            fraction: root.phase === "downloading" || root.phase === "extracting"
                      ? root.updater.fraction : null
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.phase === "available"
            spacing: root.Env.theme.spacing.large

            Text {
                objectName: root.phase === "available" ? root.ids.message : ""
                Layout.fillWidth: true
                text: MacUpdatePresentation.available(root.updater.releaseVersion,
                                                      root.Env.appLocale)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
            }

            Text {
                objectName: root.ids.size
                Layout.fillWidth: true
                // Read so that the line follows the phase.
                text: root.updater.releaseVersion, root.updater.sizeLine(root.Env.appLocale)
                visible: text.length > 0
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.secondary
            }

            Text {
                objectName: root.ids.informationOnly
                Layout.fillWidth: true
                visible: !root.updater.canInstall
                text: root.texts.informationOnly
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
            }
        }

        Text {
            objectName: root.phase === "finished" || root.phase === "noUpdate"
                        ? root.ids.message : ""
            Layout.fillWidth: true
            visible: root.phase === "finished" || root.phase === "noUpdate"
            text: root.phase === "finished" ? root.texts.finished : root.texts.noUpdate
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.body
            color: root.Env.theme.text.primary
        }

        AppStateView {
            objectName: root.ids.failure
            Layout.fillWidth: true
            visible: root.phase === "failed"
            variant: "error"
            title: root.texts.title
            message: root.texts.failed
        }

        // At the trailing edge side by side while they fit, else one above the other across the
        // whole width.
        GridLayout {
            id: buttonRow

            readonly property var shownButtons: [cancelButton, laterButton, installButton,
                                                 closeButton].filter(button => button.shown)
            readonly property real buttonsWidth: buttonRow.shownButtons.reduce(
                (width, button) => width + button.implicitWidth, 0)
                + Math.max(0, buttonRow.shownButtons.length - 1) * buttonRow.columnSpacing
            readonly property bool stacked: buttonRow.width > 0
                                            && buttonRow.width < buttonRow.buttonsWidth

            Layout.fillWidth: true
            visible: root.hasButtons
            columns: buttonRow.stacked ? 1 : 5
            columnSpacing: root.Env.theme.spacing.small
            rowSpacing: root.Env.theme.spacing.small

            Item {
                Layout.fillWidth: true
                visible: !buttonRow.stacked
            }

            UITextButton {
                id: cancelButton

                readonly property bool shown: root.updater.hasCancel

                objectName: root.ids.cancel
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.fillWidth: buttonRow.stacked
                visible: cancelButton.shown
                text: root.texts.cancel
                flat: true
                Accessible.name: text
                contentItem: UIStandaloneButtonLabel {
                    text: cancelButton.text
                    color: root.Env.theme.text.accent
                }
                onClicked: root.updater.cancel()
            }

            UITextButton {
                id: laterButton

                readonly property bool shown: root.updater.hasLater

                objectName: root.ids.later
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.fillWidth: buttonRow.stacked
                visible: laterButton.shown
                text: root.texts.later
                flat: true
                Accessible.name: text
                contentItem: UIStandaloneButtonLabel {
                    text: laterButton.text
                    color: root.Env.theme.text.accent
                }
                onClicked: root.updater.later()
            }

            UIProminentButton {
                id: installButton

                readonly property bool shown: root.updater.hasInstall

                objectName: root.ids.install
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.fillWidth: buttonRow.stacked
                visible: installButton.shown
                text: root.texts.install
                onClicked: root.updater.install()
            }

            UIProminentButton {
                id: closeButton

                readonly property bool shown: root.updater.hasAcknowledge

                objectName: root.ids.close
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.fillWidth: buttonRow.stacked
                visible: closeButton.shown
                text: root.texts.close
                onClicked: root.updater.acknowledge()
            }
        }
    }
}
