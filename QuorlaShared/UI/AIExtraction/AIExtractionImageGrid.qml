pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorla.UI

// The chosen images of an extraction in three equal columns of 3:4 cells, a third of the grid's
// width each, from the leading edge: one tile per image of `images` ({id, jpeg}, in order; cells numbered by position), then
// the add tile. The add tile only reports `added`; its owner shows the "Add" dialog by setting
// `addPresented`. The dialog's one action reports `album`; every close of the dialog reports
// `addPresentedWritten(false)`. `camera` is part of the contract only: nothing here reports it.
Item {
    id: root

    property var images: []
    property bool addPresented: false

    readonly property var texts: AIExtractionViewRules.texts(root.Env.appLocale)
    readonly property real spacing: root.Env.theme.spacing.small
    // Whole pixels: the layout rounds a fractional size up, which would overflow the width.
    readonly property real cellWidth: Math.max(10, Math.floor((root.width - 2 * root.spacing) / 3))
    readonly property real cellHeight: Math.round(root.cellWidth * 4 / 3)

    signal removed(real id)
    signal added
    signal album
    signal camera
    signal addPresentedWritten(bool presented)

    function followPresented() {
        if (root.addPresented && !addDialog.opened) {
            addDialog.open();
        } else if (!root.addPresented && addDialog.visible) {
            addDialog.close();
        }
    }

    objectName: Identifiers.aiExtraction.imageGrid
    implicitHeight: cells.implicitHeight
    Accessible.role: Accessible.Grouping
    onAddPresentedChanged: root.followPresented()
    Component.onCompleted: root.followPresented()

    // As wide as its filled columns, at the leading edge: a layout gives an empty column's share
    // to the others.
    GridLayout {
        id: cells

        anchors.left: parent.left
        anchors.top: parent.top
        columns: 3
        columnSpacing: root.spacing
        rowSpacing: root.spacing

        Repeater {
            model: root.images

            AIExtractionImageTile {
                required property int index
                required property var modelData

                Layout.preferredWidth: root.cellWidth
                Layout.preferredHeight: root.cellHeight
                position: index
                image: modelData
                removeLabel: root.texts.removeImage
                onRemoveClicked: imageID => root.removed(imageID)
            }
        }

        UIButton {
            id: addTile

            objectName: Identifiers.aiExtraction.imageAdd
            Layout.preferredWidth: root.cellWidth
            Layout.preferredHeight: root.cellHeight
            text: root.texts.addImage
            font: root.Env.theme.fonts.body
            Accessible.role: Accessible.Button
            Accessible.name: addTile.text
            onClicked: root.added()

            background: Rectangle {
                radius: root.Env.theme.radius.surface
                color: root.Env.theme.surface.muted
            }

            contentItem: Item {
                opacity: addTile.down ? 0.6 : 1

                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: root.Env.theme.spacing.small

                    Image {
                        readonly property real side: addTile.font.pixelSize * 1.3

                        anchors.horizontalCenter: parent.horizontalCenter
                        width: side
                        height: side
                        sourceSize: Qt.size(side * 2, side * 2)
                        source: UIImages.tinted("plus", root.Env.theme.text.secondary)
                        Accessible.ignored: true
                    }

                    Text {
                        width: parent.width
                        text: addTile.text
                        textFormat: Text.PlainText
                        leftPadding: root.Env.theme.spacing.xsmall
                        rightPadding: root.Env.theme.spacing.xsmall
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font: addTile.font
                        color: root.Env.theme.text.secondary
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    // Chooses where new images come from; this platform offers the album only.
    Dialog {
        id: addDialog

        objectName: Identifiers.aiExtraction.imageAdd + "-dialog"
        parent: T.Overlay.overlay
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        anchors.centerIn: parent
        width: Math.min(320, parent ? parent.width - 2 * root.Env.theme.spacing.large : 320)
        // The heading, which names the dialog.
        title: root.texts.addImage
        header: null
        contentWidth: addDialog.availableWidth
        onClosed: {
            if (root.addPresented) {
                root.addPresentedWritten(false);
            }
        }

        background: Rectangle {
            color: root.Env.theme.surface["default"]
            radius: root.Env.theme.radius.surface
        }

        contentItem: Column {
            spacing: root.Env.theme.spacing.small

            Text {
                objectName: addDialog.objectName + "-title"
                width: parent.width
                text: addDialog.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: root.Env.theme.fonts.bodySemibold
                color: root.Env.theme.text.secondary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            UITextButton {
                id: chooseButton

                objectName: addDialog.objectName + "-choose-photo"
                width: parent.width
                text: root.texts.choosePhoto
                flat: true
                Accessible.name: text
                contentItem: UIStandaloneButtonLabel {
                    text: chooseButton.text
                    color: root.Env.theme.text.accent
                    wrapMode: Text.Wrap
                }
                onClicked: {
                    root.album();
                    addDialog.close();
                }
            }

            UITextButton {
                id: cancelButton

                objectName: addDialog.objectName + "-cancel"
                width: parent.width
                text: root.texts.cancel
                flat: true
                Accessible.name: text
                contentItem: UIStandaloneButtonLabel {
                    text: cancelButton.text
                    color: root.Env.theme.text.primary
                    wrapMode: Text.Wrap
                }
                onClicked: addDialog.close()
            }
        }
    }
}
