import QtQuick
import QtQuick.Dialogs
import Quorla.UI

// The photo picker: the file dialog over image files, open while `presented`. A choice writes the
// chosen file's item, then `presentedWritten(false)`; closing without one only the latter.
Item {
    id: root

    property bool presented: false

    signal presentedWritten(bool presented)
    signal selectedPhotoWritten(photoPickerItem item)

    width: 0
    height: 0

    onPresentedChanged: {
        if (root.presented) {
            dialog.open();
        } else {
            dialog.close();
        }
    }

    FileDialog {
        id: dialog

        fileMode: FileDialog.OpenFile
        nameFilters: PhotoPickerFiles.imageNameFilters

        onAccepted: {
            root.selectedPhotoWritten(PhotoPickerFiles.item(dialog.selectedFile));
            root.presentedWritten(false);
        }
        onRejected: root.presentedWritten(false)
    }
}
