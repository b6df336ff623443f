import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The settings' software update: one row that starts a check by hand, disabled while none can
// start. Progress shows in the sheet only. Without `Env.macUpdateSettings` the section is an
// empty item of no height.
Loader {
    id: root

    readonly property MacUpdateStore updater: root.Env.macUpdateSettings
    readonly property var texts: MacUpdatePresentation.texts(root.Env.appLocale)

    Layout.fillWidth: true
    active: root.updater !== null
    visible: root.active

    sourceComponent: UIFormSection {
        header: root.texts.title

        SettingsButtonRow {
            objectName: MacUpdatePresentation.identifiers.check
            Layout.fillWidth: true
            showsSeparator: false
            enabled: root.updater.canCheckForUpdates
            text: root.texts.check
            onClicked: root.updater.checkForUpdates()
        }
    }
}
