import QtQuick
import QtQuick.Dialogs
import QtQuick.Window
import Quorla.UI
import Quorla.App

// The task detail's file importer and photo picker, each made only while the attachment store
// asks for it and closed again once it answered. The photo picker offers images only, from the
// pictures folder; every photo it gives is a new pick. The importer opens in the folder of the file
// imported last, else the home folder.
Item {
    id: pickers

    required property RootTaskAttachmentServices services

    width: 0
    height: 0

    Loader {
        id: fileImporter

        objectName: "task-detail-attachment-file-importer"
        active: pickers.services.filePickerPresented
        sourceComponent: FileDialog {
            parentWindow: pickers.Window.window
            fileMode: FileDialog.OpenFile
            nameFilters: [pickers.services.fileNameFilters.join(" ")]
            currentFolder: pickers.services.filesFolder

            onAccepted: pickers.services.fileImported(selectedFile)
            onRejected: pickers.services.fileImportCancelled()
        }

        onLoaded: (item as FileDialog).open()
    }

    Loader {
        id: photoPicker

        objectName: "task-detail-attachment-photo-picker"
        active: pickers.services.photoPickerPresented
        sourceComponent: FileDialog {
            parentWindow: pickers.Window.window
            fileMode: FileDialog.OpenFile
            nameFilters: PhotoPickerFiles.imageNameFilters
            currentFolder: pickers.services.picturesFolder

            onAccepted: pickers.services.photoPicked(selectedFile)
            onRejected: pickers.services.photoPickerClosed()
        }

        onLoaded: (item as FileDialog).open()
    }
}
