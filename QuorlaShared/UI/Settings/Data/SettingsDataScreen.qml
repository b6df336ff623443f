pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorla.UI

// The "Data and storage" page: the product analytics switch (or its retry), the workspace's
// attachment cache with its figures and action, and the alert every clear goes through. Nothing
// here decides: the model maps the store's states and forwards each action. Its only own state
// is whether the clear alert is shown.
Item {
    id: root

    required property SettingsDataScreenModel model
    readonly property string title: root.model.title
    property bool confirmCacheClear: false

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Component.onCompleted: root.model.appeared()
    Component.onDestruction: root.model.disappeared()

    // A borderless button in the screen's tint, or in the error colour when it destroys.
    component TextButton: UITextButton {
        id: button

        property bool destructive: false

        Layout.fillWidth: true
        flat: true
        padding: 0
        horizontalPadding: 0
        leftInset: 0
        rightInset: 0
        font: root.Env.theme.fonts.body
        Accessible.name: button.text
        background: null

        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: button.font
            color: button.destructive ? root.Env.theme.status.error : root.Env.theme.text.accent
            opacity: button.pressed ? 0.6 : 1
        }
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        UIGroupedForm {
            objectName: "app-shell-settings-data-screen"
            anchors.fill: parent
            title: root.title

            UIFormSection {
                // The section's only row: no separator under it.
                SettingsFormRow {
                    Layout.fillWidth: true
                    visible: !root.model.analyticsRetryShown
                    showsSeparator: false

                    UIToggle {
                        id: analyticsSwitch

                        objectName: root.model.analyticsRetryShown
                                    ? "" : "app-shell-settings-product-analytics"
                        width: parent.width
                        leftPadding: 0
                        rightPadding: 0
                        text: root.model.analyticsTitle
                        checked: root.model.analyticsChecked
                        enabled: root.model.analyticsSwitchEnabled
                        Accessible.description: root.model.analyticsStatus
                        // The switch shows the store's value only: a flip asks the store and the
                        // binding comes back at once.
                        onToggled: {
                            root.model.flipAnalytics();
                            analyticsSwitch.checked = Qt.binding(() => root.model.analyticsChecked);
                        }

                        contentItem: ColumnLayout {
                            spacing: root.Env.theme.spacing.small

                            Text {
                                Layout.fillWidth: true
                                Layout.leftMargin: analyticsSwitch.mirrored
                                                   ? analyticsSwitch.indicator.width
                                                     + analyticsSwitch.spacing : 0
                                Layout.rightMargin: analyticsSwitch.mirrored
                                                    ? 0 : analyticsSwitch.indicator.width
                                                      + analyticsSwitch.spacing
                                text: root.model.analyticsTitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                font: root.Env.theme.fonts.body
                                color: root.Env.theme.text.primary
                            }

                            Text {
                                objectName: "app-shell-settings-product-analytics-status"
                                Layout.fillWidth: true
                                Layout.leftMargin: analyticsSwitch.mirrored
                                                   ? analyticsSwitch.indicator.width
                                                     + analyticsSwitch.spacing : 0
                                Layout.rightMargin: analyticsSwitch.mirrored
                                                    ? 0 : analyticsSwitch.indicator.width
                                                      + analyticsSwitch.spacing
                                text: root.model.analyticsStatus
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                font: root.Env.theme.fonts.meta
                                color: root.Env.theme.text.secondary
                            }
                        }
                    }
                }

                SettingsFormRow {
                    Layout.fillWidth: true
                    visible: root.model.analyticsRetryShown
                    showsSeparator: false

                    TextButton {
                        objectName: root.model.analyticsRetryShown
                                    ? "app-shell-settings-product-analytics" : ""
                        width: parent.width
                        text: root.model.retryLabel
                        onClicked: root.model.retryAnalytics()
                    }
                }
            }

            UIFormSection {
                SettingsFormRow {
                    objectName: "app-shell-settings-attachment-cache"
                    Layout.fillWidth: true
                    showsSeparator: cacheAction.visible

                    RowLayout {
                        width: parent.width
                        spacing: root.Env.theme.spacing.small

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: root.Env.theme.spacing.small

                            Text {
                                Layout.fillWidth: true
                                text: root.model.cacheTitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                font: root.Env.theme.fonts.body
                                color: root.Env.theme.text.primary
                            }

                            Text {
                                objectName: "app-shell-settings-attachment-cache-detail"
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: root.model.cacheDetail
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                font: root.model.cacheDetailBody ? root.Env.theme.fonts.body
                                                                 : root.Env.theme.fonts.meta
                                color: root.Env.theme.text.secondary
                            }
                        }

                        BusyIndicator {
                            objectName: "app-shell-settings-attachment-cache-progress"
                            Layout.alignment: Qt.AlignVCenter
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                            visible: root.model.cacheBusy
                            running: visible
                            Accessible.name: root.model.cacheDetail
                        }
                    }
                }

                SettingsFormRow {
                    id: cacheAction

                    Layout.fillWidth: true
                    visible: root.model.cacheActionLabel.length > 0
                    showsSeparator: false

                    TextButton {
                        objectName: root.model.cacheActionIdentifier
                        width: parent.width
                        text: root.model.cacheActionLabel
                        destructive: root.model.cacheActionDestructive
                        onClicked: {
                            if (root.model.cacheActionConfirms) {
                                root.confirmCacheClear = true;
                            } else {
                                root.model.retryCache();
                            }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: clearAlert

        objectName: "app-shell-settings-attachment-cache-clear-alert"
        parent: T.Overlay.overlay
        visible: root.confirmCacheClear
        modal: true
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width : 420)
        title: root.model.clearDialogTitle
        header: null
        contentWidth: clearAlert.availableWidth
        onClosed: root.confirmCacheClear = false

        contentItem: Column {
            spacing: root.Env.theme.spacing.small

            Text {
                width: parent.width
                text: clearAlert.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.title
                color: root.Env.theme.text.primary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                width: parent.width
                text: root.model.clearDialogMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.defaultFont
                color: root.Env.theme.text.primary
            }

            UIPromptButtons {
                width: parent.width
                cancelText: root.model.keepCacheLabel
                confirmText: root.model.clearCacheLabel
                confirmDestructive: true
                onCancelled: clearAlert.reject()
                onConfirmed: {
                    root.model.clearCache();
                    clearAlert.accept();
                }
            }
        }
    }
}
