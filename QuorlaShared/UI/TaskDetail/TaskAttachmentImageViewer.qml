import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The dark viewer of image attachments: one page per item of `viewerModel`, swiped or chosen on
// the page indicator, on black under everything, titled with the current item's file name. The
// sheet header holds the close button and, with `showsShareButton`, the share button (disabled
// while `sharingID` is set), which opens the current item from where the button is. Escape and
// close ask `closeRequested`; the viewer never closes itself and handles no other key.
FocusScope {
    id: root

    required property TaskAttachmentImageViewerModel viewerModel
    property string sharingID: ""
    // A TaskAttachmentActions, or null: share then does nothing.
    property QtObject actions: null
    property bool showsShareButton: true

    signal closeRequested

    objectName: Identifiers.appShell.taskDetailAttachmentViewer
    Env.themeColorScheme: root.viewerModel.darkScheme
    Env.tint: "white"
    // Stands the pager at the selection at once, not by its own move; only then is a page shown.
    function settlePages() {
        const moveDuration = pager.contentItem.highlightMoveDuration;
        pager.settled = false;
        pager.contentItem.highlightMoveDuration = 0;
        pager.currentIndex = Math.max(0, root.viewerModel.currentIndex);
        pager.contentItem.positionViewAtIndex(pager.currentIndex, ListView.Beginning);
        pager.contentItem.highlightMoveDuration = moveDuration;
        pager.settled = true;
    }

    focus: true
    Component.onCompleted: {
        root.settlePages();
        root.forceActiveFocus();
    }
    Keys.onEscapePressed: event => {
        event.accepted = true;
        root.closeRequested();
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    SheetHeaderHost {
        anchors.fill: parent

        Item {
            anchors.fill: parent

            Text {
                id: title

                objectName: root.objectName + "-title"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: root.Env.theme.spacing.large
                // Clear of the header's two items.
                anchors.rightMargin: 3 * UIMetrics.minimumInteractiveSize
                height: UIMetrics.minimumInteractiveSize
                verticalAlignment: Text.AlignVCenter
                text: root.viewerModel.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.title
                color: "white"
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            SheetRootCloseButton {
                isRoot: true
                identifier: Identifiers.appShell.taskDetailAttachmentViewerClose
                onTriggered: root.closeRequested()
            }

            SheetHeaderButton {
                itemId: "share"
                order: 0
                delegate: root.showsShareButton ? shareButton : null
            }

            SwipeView {
                id: pager

                // Tab stops on the pages (the arrow keys turn them), named as the heading above;
                // without a loaded picture there is no page to stop on.
                Accessible.name: title.text
                activeFocusOnTab: pager.count > 0

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: title.bottom
                anchors.bottom: indicator.top
                clip: true
                // A page counts as shown once the pages stand at the selection.
                property bool settled: false

                onCurrentIndexChanged: {
                    if (!pager.settled) {
                        return;
                    }
                    const items = root.viewerModel.items;
                    if (pager.currentIndex >= 0 && pager.currentIndex < items.length) {
                        root.viewerModel.selection = items[pager.currentIndex].id;
                    }
                }

                Repeater {
                    model: root.viewerModel.items

                    TaskAttachmentImageViewerPage {
                        required property int index
                        required property var modelData

                        item: modelData
                        viewerModel: root.viewerModel
                        current: pager.settled && index === pager.currentIndex
                    }
                }
            }

            // New pages start again at the selection (the first page when it names none).
            Connections {
                target: root.viewerModel

                function onItemsChanged() {
                    root.settlePages();
                }
            }

            PageIndicator {
                id: indicator

                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: root.Env.theme.spacing.medium
                count: pager.count
                currentIndex: pager.currentIndex
                interactive: true
                onCurrentIndexChanged: pager.currentIndex = indicator.currentIndex

                delegate: Rectangle {
                    required property int index

                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: "white"
                    opacity: index === indicator.currentIndex ? 1 : 0.4
                }
            }
        }
    }

    Component {
        id: shareButton

        UIIconButton {
            objectName: Identifiers.appShell.taskDetailAttachmentViewerShare
            symbol: "square.and.arrow.up"
            tint: "white"
            text: TaskDetailAttachmentRules.texts(root.Env.appLocale).share
            enabled: root.sharingID.length === 0
            onClicked: root.viewerModel.share(root.actions)

            UIPresentationAnchorView {
                anchor: root.viewerModel.shareAnchor
            }
        }
    }
}
