import QtQuick
import Quorla.UI

// A screen that is still to come: the empty state over the whole area, with its title and
// "Coming soon", and no action.
Item {
    id: root

    required property string title
    required property string identifier

    Rectangle {
        anchors.fill: parent
        color: Env.theme.surface.canvas
    }

    AppStateView {
        objectName: root.identifier
        anchors.fill: parent
        variant: "empty"
        title: root.title
        message: SettingsTexts.pending(Env.appLocale)
    }
}
