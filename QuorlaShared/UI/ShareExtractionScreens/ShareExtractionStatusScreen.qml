import QtQuick
import Quorla.UI

// The share tool's blocking message: the error state view (whatever the message, a confirmation
// too) titled `title`, or "Create tasks with AI" when it is undefined, and the sheet's close
// button, which alone reports `close`.
Item {
    id: root

    required property string message
    property var title: undefined

    signal close

    Env.tint: root.Env.theme.accent.default

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    SheetHeaderHost {
        anchors.fill: parent

        Item {
            anchors.fill: parent

            SheetRootCloseButton {
                isRoot: true
                identifier: Identifiers.iosOnly.shareClose
                onTriggered: root.close()
            }

            ReadableWidth {
                anchors.fill: parent

                // One child filling the readable width, so its implicit height reads no layout.
                Item {
                    anchors.fill: parent

                    AppStateView {
                        objectName: Identifiers.iosOnly.shareState
                        anchors.fill: parent
                        anchors.margins: root.Env.theme.spacing.large
                        variant: "error"
                        title: root.title === undefined || root.title === null
                               ? ShareExtractionStatusRules.defaultTitle(root.Env.appLocale)
                               : root.title
                        message: root.message
                    }
                }
            }
        }
    }
}
