pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The chosen list as a chip over the whole of which a clear button opens the menu of the lists,
// the chosen one with a check mark. Qt 6.4 buttons have no accessible value: the chosen name is
// the button's description, and the chip under it is ignored.
UIButton {
    id: root

    required property AIExtractionScreenResults results

    objectName: Identifiers.aiExtraction.destination
    padding: 0
    implicitWidth: chip.implicitWidth
    implicitHeight: chip.implicitHeight
    enabled: !root.results.adding
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: root.results.texts.destination
    Accessible.description: root.results.destinationTitle
    onClicked: menu.open()

    background: TaskInputChip {
        id: chip

        title: root.results.destinationTitle
        icon: "list.bullet"
        selected: true
        opacity: root.down ? 0.6 : (root.enabled ? 1 : UIMetrics.disabledOpacity)
        Accessible.ignored: true
    }
    contentItem: Item {}

    Menu {
        id: menu

        y: -menu.height - root.Env.theme.spacing.xsmall
        width: {
            let widest = menu.implicitWidth - menu.leftPadding - menu.rightPadding;
            for (let index = 0; index < menu.count; ++index) {
                widest = Math.max(widest, menu.itemAt(index).implicitWidth);
            }
            return widest + menu.leftPadding + menu.rightPadding;
        }

        Repeater {
            model: root.results.destinations

            UIMenuItem {
                id: entry

                required property var modelData

                text: entry.modelData.name
                icon.source: entry.modelData.selected
                             ? UIImages.tinted("checkmark", entry.palette.windowText) : ""
                Accessible.name: entry.modelData.name
                Accessible.selectable: true
                Accessible.selected: entry.modelData.selected
                onTriggered: root.results.chooseDestination(entry.modelData.id)
            }
        }
    }
}
