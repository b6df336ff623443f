import QtQuick
import Quorla.UI

// The share tool's switch between its two modes, on the canvas and padded `large` on every side.
// `selection` is the host's mode as its raw value ("task" or "ai"); choosing a segment only
// reports the mode through `selectionWritten`, and the host writes `selection` back. A host that
// disables the picker keeps its mode: neither segment takes a click.
Rectangle {
    id: root

    required property string selection

    signal selectionWritten(string selection)

    implicitWidth: picker.implicitWidth + 2 * root.Env.theme.spacing.large
    implicitHeight: picker.implicitHeight + 2 * root.Env.theme.spacing.large
    color: root.Env.theme.surface.canvas

    UISegmentedPicker {
        id: picker

        anchors.fill: parent
        anchors.margins: root.Env.theme.spacing.large
        title: ShareModePickerRules.title(root.Env.appLocale)
        options: ShareModePickerRules.options(root.Env.appLocale)
        selection: root.selection
        onSelectionWritten: value => root.selectionWritten(value)
    }
}
