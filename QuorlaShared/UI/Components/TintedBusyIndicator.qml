import QtQuick
import QtQuick.Controls.Basic

// A running indicator drawn in `color`: the colour goes to the drawing itself, so the control keeps
// the theme's palette like every other control. It is always running; show or hide it.
BusyIndicator {
    id: root

    required property color color

    implicitWidth: 24
    implicitHeight: 24
    padding: 0
    running: true

    Binding {
        target: root.contentItem
        property: "pen"
        value: root.color
    }

    Binding {
        target: root.contentItem
        property: "fill"
        value: root.color
    }
}
