import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The image of an announcement card, a button that opens it full size: the canvas colour at the
// declared proportions as wide as it is given, the loaded picture fitted inside with its own
// proportions, both rounded by 10. The picture is fetched through `Env.announcementImageLoader`
// each time the card comes on screen (a card scrolled back is made anew) and dropped with it; the
// viewer sheet loads it once more.
UIButton {
    id: root

    required property string announcementId
    required property url url
    required property real declaredWidth
    required property real declaredHeight
    required property string identifier
    readonly property alias viewerPresented: imageModel.viewerPresented
    readonly property string imageLabel: AnnouncementTexts.imageLabel(root.Env.appLocale)

    objectName: root.identifier
    implicitHeight: root.declaredWidth > 0 ? root.width * root.declaredHeight / root.declaredWidth
                                           : 0
    padding: 0
    Accessible.role: Accessible.Graphic
    Accessible.name: root.imageLabel
    onClicked: imageModel.viewerPresented = true

    AnnouncementCardImageModel {
        id: imageModel

        shown: presence.shown
        url: root.url
        loader: root.Env.announcementImageLoader
        onViewerPresentedChanged: {
            if (imageModel.viewerPresented) {
                sheet.open();
            } else {
                sheet.close();
            }
        }
    }

    ShownInWindow {
        id: presence
    }

    background: Rectangle {
        objectName: root.identifier + "-placeholder"
        color: root.Env.theme.surface.canvas
        radius: root.Env.theme.radius.control
    }

    contentItem: RoundedImageItem {
        objectName: root.identifier + "-picture"
        radius: root.Env.theme.radius.control
        fills: false
        image: imageModel.image
        Accessible.ignored: true
    }

    UISheet {
        id: sheet

        objectName: root.identifier + "-viewer"
        // No heading: the image it shows, as the card names it.
        title: root.imageLabel
        onClosed: imageModel.viewerPresented = false

        Loader {
            anchors.fill: parent
            active: sheet.opened || sheet.visible
            focus: true

            sourceComponent: Item {
                TaskAttachmentImageViewerModel {
                    id: pages

                    // The viewer comes once its page is known, so it starts on it.
                    Component.onCompleted: {
                        imageModel.showIn(pages, root.announcementId, root.imageLabel);
                        viewer.active = true;
                    }
                }

                Loader {
                    id: viewer

                    anchors.fill: parent
                    active: false
                    focus: true

                    sourceComponent: TaskAttachmentImageViewer {
                        viewerModel: pages
                        showsShareButton: false
                        onCloseRequested: imageModel.viewerPresented = false
                    }
                }
            }
        }
    }
}
