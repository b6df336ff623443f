pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The submitted images at full size in a form sheet: one page per image of `images` (JPEG bytes),
// opening on the first, paged by swiping, the page indicator or the arrow keys, under the title
// "Photos". Its close button, Escape or a click outside dismiss it. Pages are named
// "<viewer>-page-<position>"; a page whose bytes do not decode is empty.
UISheet {
    id: root

    property var images: []

    readonly property var texts: AIExtractionViewRules.texts(root.Env.appLocale)

    title: root.texts.modePhoto

    function step(forward) {
        if (forward) {
            pager.incrementCurrentIndex();
        } else {
            pager.decrementCurrentIndex();
        }
    }

    objectName: Identifiers.aiExtraction.sourceViewer
    backgroundColor: root.Env.theme.surface.canvas
    Env.tint: root.Env.theme.accent.default
    onAboutToShow: pager.setCurrentIndex(0)

    FocusScope {
        anchors.fill: parent
        focus: true
        // The arrows follow the pages' order on screen, right to left as well.
        Keys.onLeftPressed: root.step(root.LayoutMirroring.enabled)
        Keys.onRightPressed: root.step(!root.LayoutMirroring.enabled)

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
                    // Clear of the header's close item.
                    anchors.rightMargin: 2 * UIMetrics.minimumInteractiveSize
                    text: root.texts.modePhoto
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: root.Env.theme.fonts.title
                    color: root.Env.theme.text.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                SheetRootCloseButton {
                    isRoot: true
                    identifier: Identifiers.aiExtraction.sourceClose
                    onTriggered: root.close()
                }

                SwipeView {
                    id: pager

                    // Tab stops on the pages (the arrow keys turn them): named as the heading above.
                    Accessible.name: title.text

                    objectName: root.objectName + "-pages"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: title.bottom
                    anchors.bottom: indicator.top
                    clip: true

                    Repeater {
                        model: root.images

                        Item {
                            id: page

                            required property int index
                            required property var modelData

                            objectName: root.objectName + "-page-" + page.index

                            UIImageItem {
                                objectName: page.objectName + "-picture"
                                anchors.fill: parent
                                anchors.margins: root.Env.theme.spacing.large
                                encoded: page.modelData
                                fillMode: UIImageItem.Fit
                                Accessible.ignored: true
                            }
                        }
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
                        color: root.Env.theme.text.primary
                        opacity: index === indicator.currentIndex ? 1 : 0.3
                    }
                }
            }
        }
    }
}
