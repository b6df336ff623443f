pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// How to use the application outside its window: one block per tip of the device, its title, its
// illustration in a rounded 16:9 box (empty while no file of that name reads) and its text.
// Nothing here is interactive.
Item {
    id: root

    required property SettingsUsageTipsModel model
    readonly property string title: root.model.title

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        Flickable {
            id: scroller

            objectName: Identifiers.appShell.usageTipsScreen
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: column.height + 2 * root.Env.theme.spacing.large
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column

                x: root.Env.theme.spacing.large
                y: root.Env.theme.spacing.large
                width: scroller.width - 2 * root.Env.theme.spacing.large
                spacing: root.Env.theme.spacing.large

                ScreenHeading {
                    objectName: "app-shell-screen-heading"
                    width: column.width
                    text: root.title
                }

                Repeater {
                    model: root.model.blocks

                    Column {
                        id: block

                        required property var modelData

                        objectName: "usage-tip-" + block.modelData.tip
                        width: column.width
                        spacing: root.Env.theme.spacing.small

                        Text {
                            objectName: block.objectName + "-title"
                            width: block.width
                            text: block.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            font: root.Env.theme.fonts.title
                            color: root.Env.theme.text.primary
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }

                        RoundedImageItem {
                            objectName: block.objectName + "-illustration"
                            width: block.width
                            height: block.width * 9 / 16
                            radius: root.Env.theme.radius.surface
                            fills: true
                            source: block.modelData.illustration
                            Accessible.ignored: true
                        }

                        Text {
                            objectName: block.objectName + "-body"
                            width: block.width
                            text: block.modelData.body
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            font: root.Env.theme.fonts.body
                            color: root.Env.theme.text.primary
                        }
                    }
                }
            }
        }
    }
}
