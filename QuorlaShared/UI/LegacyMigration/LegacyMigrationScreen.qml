import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The legacy-migration screen over its model: the full-area error view, or the form of the
// model's sections in a column at most 680 wide (canvas rows blend with the page, card rows sit
// on the default surface). A group's member link pushes the members screen on the screen's own
// stack; its back button and Escape in the screen pop it, and so does `goBack()`, which the
// window's Back key and a pushed screen's Escape ask first (a shortcut of its own on either key
// would be ambiguous). A switch shows the state's
// value only: a flip asks the model and the binding comes back. "Share how to join" puts the
// group's joining instructions on the clipboard. Right to left follows the scope.
// No bound pragma: the sections' components are made by Loaders.
Item {
    id: root

    required property LegacyMigrationScreenModel model
    readonly property bool membersShown: stack.depth > 1

    // Pops the members screen; false when the form is on top.
    function goBack() {
        if (stack.depth > 1) {
            stack.pop(StackView.Immediate);
            return true;
        }
        return false;
    }

    Accessible.role: Accessible.Pane
    Accessible.name: root.model.title
    Env.tint: Env.theme.text.accent
    Keys.onEscapePressed: event => event.accepted = root.goBack()

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    ShownInWindow {
        onShownChanged: {
            if (shown) {
                Qt.callLater(root.model.appeared);
            }
        }
    }

    NoticeAttachment {
        store: root.model.notices
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    AppStateView {
        objectName: root.model.showsErrorView ? Identifiers.legacyMigration.screen : ""
        anchors.fill: parent
        anchors.margins: root.Env.theme.spacing.large
        visible: root.model.showsErrorView
        variant: "error"
        title: root.model.title
        message: root.model.notice
        primaryAction: root.model.retryable ? {
                                                  "label": root.model.retryLabel,
                                                  "disabled": false
                                              } : null
        secondaryAction: ({
                "label": root.model.contactLabel,
                "disabled": false
            })
        onPrimaryTriggered: root.model.retry()
        onSecondaryTriggered: root.model.contact()
    }

    StackView {
        id: stack

        anchors.fill: parent
        visible: !root.model.showsErrorView
        initialItem: formPage
    }

    Component {
        id: membersPage

        IconOnlyNavigationBackButton {
            onTriggered: root.goBack()

            LegacyMigrationMembersScreen {
                anchors.fill: parent
                model: root.model.members
            }
        }
    }

    Component {
        id: formPage

        ReadableWidth {
            UIGroupedForm {
                id: form

                objectName: root.model.showsErrorView ? "" : Identifiers.legacyMigration.screen
                anchors.fill: parent
                title: root.model.title
                Accessible.role: Accessible.Grouping
                Accessible.name: root.model.title

                Repeater {
                    model: root.model.sections

                    delegate: ColumnLayout {
                        id: section

                        required property var modelData
                        readonly property string kind: section.modelData.kind

                        Layout.fillWidth: true
                        spacing: root.Env.theme.spacing.xsmall

                        Loader {
                            Layout.fillWidth: true
                            active: section.kind === "intro" || section.kind === "noGroups"
                                    || section.kind === "notice"
                            visible: active
                            sourceComponent: UIFormRow {
                                showsSeparator: false

                                TextEdit {
                                    width: parent.width
                                    text: section.modelData.text
                                    textFormat: TextEdit.PlainText
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.Wrap
                                    horizontalAlignment: TextEdit.AlignLeft
                                    font: root.Env.theme.fonts.body
                                    color: section.kind === "notice" && !section.modelData.secondary
                                           ? root.Env.theme.text.primary
                                           : root.Env.theme.text.secondary
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                            }
                        }

                        Loader {
                            Layout.fillWidth: true
                            active: section.kind === "group"
                            visible: active
                            sourceComponent: UIFormSection {
                                UIFormRow {
                                    Layout.fillWidth: true
                                    showsSeparator: section.modelData.canSelectMembers
                                    contentImplicitHeight: groupSwitch.implicitHeight

                                    UIToggle {
                                        id: groupSwitch

                                        objectName: section.modelData.identifier
                                        width: parent.width
                                        leftPadding: 0
                                        rightPadding: 0
                                        text: section.modelData.label
                                        checked: section.modelData.selected
                                        enabled: !section.modelData.disabled
                                        Accessible.description: section.modelData.warning.length > 0
                                                                ? section.modelData.description
                                                                  + "\n" + section.modelData.warning
                                                                : section.modelData.description
                                        onToggled: {
                                            root.model.toggleGroup(section.modelData.legacyGroupId);
                                            groupSwitch.checked = Qt.binding(
                                                        () => section.modelData.selected);
                                        }

                                        contentItem: Item {
                                            implicitHeight: labels.implicitHeight

                                            ColumnLayout {
                                                id: labels

                                                anchors.left: parent.left
                                                anchors.right: parent.right
                                                // Anchors follow the mirroring: the
                                                // switch's side either way.
                                                anchors.rightMargin: groupSwitch.indicator.width
                                                                     + groupSwitch.spacing
                                                anchors.verticalCenter: parent.verticalCenter
                                                spacing: root.Env.theme.spacing.small

                                                Text {
                                                    Layout.fillWidth: true
                                                    text: section.modelData.label
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    horizontalAlignment: Text.AlignLeft
                                                    font: root.Env.theme.fonts.body
                                                    color: root.Env.theme.text.primary
                                                }

                                                Text {
                                                    Layout.fillWidth: true
                                                    text: section.modelData.description
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    horizontalAlignment: Text.AlignLeft
                                                    font: root.Env.theme.fonts.meta
                                                    color: root.Env.theme.text.secondary
                                                }

                                                Text {
                                                    Layout.fillWidth: true
                                                    visible: section.modelData.warning.length > 0
                                                    text: section.modelData.warning
                                                    textFormat: Text.PlainText
                                                    wrapMode: Text.Wrap
                                                    horizontalAlignment: Text.AlignLeft
                                                    font: root.Env.theme.fonts.meta
                                                    color: root.Env.theme.text.secondary
                                                }
                                            }
                                        }
                                    }
                                }

                                SettingsNavigationRow {
                                    objectName: section.modelData.selectMembersIdentifier
                                    Layout.fillWidth: true
                                    visible: section.modelData.canSelectMembers
                                    showsSeparator: false
                                    text: section.modelData.selectMembersLabel
                                    onClicked: {
                                        root.model.openMembers(section.modelData.legacyGroupId);
                                        stack.push(membersPage, {}, StackView.Immediate);
                                    }
                                }
                            }
                        }

                        Loader {
                            Layout.fillWidth: true
                            active: section.kind === "actions"
                            visible: active
                            sourceComponent: ColumnLayout {
                                spacing: root.Env.theme.spacing.xsmall

                                UIFormRow {
                                    Layout.fillWidth: true
                                    visible: section.modelData.primaryLabel.length > 0
                                    showsSeparator: false
                                    contentImplicitHeight: primaryButton.implicitHeight

                                    UIProminentButton {
                                        id: primaryButton

                                        objectName: section.modelData.primaryLabel.length > 0
                                                    ? section.modelData.primaryIdentifier : ""
                                        width: parent.width
                                        text: section.modelData.primaryLabel
                                        enabled: !section.modelData.primaryDisabled
                                        onClicked: root.model.primary()
                                    }
                                }

                                UIFormSection {
                                    visible: section.modelData.retryable

                                    LegacyMigrationFormButton {
                                        objectName: section.modelData.retryable
                                                    ? section.modelData.retryIdentifier : ""
                                        text: section.modelData.retryLabel
                                        enabled: !section.modelData.retryDisabled
                                        onClicked: root.model.retry()
                                    }
                                }
                            }
                        }

                        Loader {
                            Layout.fillWidth: true
                            active: section.kind === "pending"
                            visible: active
                            sourceComponent: ColumnLayout {
                                spacing: root.Env.theme.spacing.xsmall

                                UIFormSection {
                                    header: section.modelData.heading
                                    headerIdentifier: section.modelData.headerIdentifier

                                    Repeater {
                                        model: section.modelData.members

                                        UIFormRow {
                                            id: memberRow

                                            required property string modelData

                                            Layout.fillWidth: true

                                            Text {
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: parent.width
                                                text: memberRow.modelData
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                horizontalAlignment: Text.AlignLeft
                                                font: root.Env.theme.fonts.body
                                                color: root.Env.theme.text.primary
                                            }
                                        }
                                    }

                                    LegacyMigrationFormButton {
                                        objectName: section.modelData.shareIdentifier
                                        text: section.modelData.shareLabel
                                        onClicked: root.model.share(section.modelData.id)
                                    }
                                }

                                Text {
                                    Layout.fillWidth: true
                                    Layout.leftMargin: root.Env.theme.spacing.large
                                    Layout.rightMargin: root.Env.theme.spacing.large
                                    text: section.modelData.footer
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                    font: root.Env.theme.fonts.meta
                                    color: root.Env.theme.text.secondary
                                }
                            }
                        }

                        Loader {
                            Layout.fillWidth: true
                            active: section.kind === "close"
                            visible: active
                            sourceComponent: UIFormRow {
                                showsSeparator: false
                                contentImplicitHeight: closeButton.implicitHeight

                                UIProminentButton {
                                    id: closeButton

                                    objectName: section.modelData.identifier
                                    width: parent.width
                                    text: section.modelData.label
                                    onClicked: root.model.close()
                                }
                            }
                        }

                        Loader {
                            Layout.fillWidth: true
                            active: section.kind === "details"
                            visible: active
                            sourceComponent: ColumnLayout {
                                spacing: 0

                                UIFormRow {
                                    Layout.fillWidth: true
                                    visible: section.modelData.notice.length > 0
                                    showsSeparator: false

                                    TextEdit {
                                        width: parent.width
                                        text: section.modelData.notice
                                        textFormat: TextEdit.PlainText
                                        readOnly: true
                                        selectByMouse: true
                                        wrapMode: TextEdit.Wrap
                                        horizontalAlignment: TextEdit.AlignLeft
                                        font: root.Env.theme.fonts.body
                                        color: section.modelData.secondary
                                               ? root.Env.theme.text.secondary
                                               : root.Env.theme.text.primary
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: text
                                    }
                                }

                                UIFormRow {
                                    Layout.fillWidth: true
                                    visible: section.modelData.migrationIdentifier.length > 0
                                    showsSeparator: false

                                    TextEdit {
                                        width: parent.width
                                        text: section.modelData.migrationIdentifier
                                        textFormat: TextEdit.PlainText
                                        readOnly: true
                                        selectByMouse: true
                                        wrapMode: TextEdit.Wrap
                                        horizontalAlignment: TextEdit.AlignLeft
                                        font: root.Env.theme.fonts.meta
                                        color: root.Env.theme.text.secondary
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: text
                                    }
                                }
                            }
                        }

                        Loader {
                            Layout.fillWidth: true
                            active: section.kind === "contact"
                            visible: active
                            sourceComponent: UIFormSection {
                                LegacyMigrationFormButton {
                                    objectName: section.modelData.identifier
                                    text: section.modelData.label
                                    enabled: !section.modelData.disabled
                                    onClicked: root.model.contact()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
