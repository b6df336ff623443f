import QtQuick
import Quorla.UI

// The task detail's image viewer over the whole window while the screen's model names an
// attachment to show: pages for the attachments whose preview has loaded, from that one on, their
// full images through `attachmentActions`, sharing what the presentation opens. Its notices are
// the window's panel's, in the window's look: a second registration of the window's store here
// would leave the viewer's dark look on the panel after the viewer closed. Closing it clears the
// name. The viewer is made when the cover opens and only while there is a task.
UIFullScreenCover {
    id: root

    required property TaskDetailScreenModel screenModel
    required property taskDetailViewData viewData
    required property taskAttachmentPresentation attachments
    property QtObject attachmentActions: null

    isPresented: root.screenModel.viewerAttachmentID.length > 0
    focus: true
    onClosed: root.screenModel.viewerAttachmentID = ""

    background: Rectangle {
        color: "black"
    }

    contentItem: Loader {
        active: root.isPresented && root.viewData.present

        sourceComponent: Item {
            TaskAttachmentImageViewerModel {
                id: pagesModel

                // The viewer comes once its pages are known, so it starts on the chosen one.
                Component.onCompleted: {
                    pagesModel.selection = root.screenModel.viewerAttachmentID;
                    pagesModel.showAttachments(root.viewData, root.attachments,
                                                root.attachmentActions);
                    viewer.active = true;
                }
            }

            // The cover is named as the viewer is titled: the current item's file name.
            Binding {
                target: root
                property: "title"
                value: pagesModel.title
            }

            Connections {
                target: root

                function onViewDataChanged() {
                    pagesModel.showAttachments(root.viewData, root.attachments,
                                                root.attachmentActions);
                }
                function onAttachmentsChanged() {
                    pagesModel.showAttachments(root.viewData, root.attachments,
                                                root.attachmentActions);
                }
            }

            Loader {
                id: viewer

                anchors.fill: parent
                active: false
                focus: true

                sourceComponent: TaskAttachmentImageViewer {
                    viewerModel: pagesModel
                    sharingID: pagesModel.openingID(root.attachments)
                    actions: root.attachmentActions
                    onCloseRequested: root.screenModel.viewerAttachmentID = ""
                }
            }
        }
    }
}
