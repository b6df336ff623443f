import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Quorla.UI

// The AI extraction sheet over its screen model: the title with the close button, the content of
// the store's phase in a centred column of up to 680, the bottom bar, the photo and PDF pickers,
// the document camera, the source viewer and the notices. The model closes it through
// `dismissRequested`; however it closes, the store's running work is cancelled. The results side
// (`screen.results`) fills the Loaders `results`, `addBar` and `resultsSheets` here, the
// processing view's revealed rows and the extract bar's options.
UISheet {
    id: root

    required property AIExtractionScreenModel screen

    title: root.screen.texts.title

    readonly property string phase: root.screen.phase
    readonly property bool addBarShown: (root.phase === "candidates" || root.phase === "adding")
                                        && addBar.item !== null

    function follow(dialog, presented) {
        if (presented && !dialog.visible) {
            dialog.open();
        } else if (!presented && dialog.visible) {
            dialog.close();
        }
    }

    objectName: Identifiers.aiExtraction.screen
    backgroundColor: root.Env.theme.surface.canvas
    Env.tint: root.Env.theme.accent.default
    onClosed: root.screen.disappeared()

    Binding {
        target: root.screen
        property: "locale"
        value: root.Env.appLocale
    }

    Binding {
        target: root.screen
        property: "theme"
        value: root.Env.theme
    }

    Connections {
        target: root.screen

        function onDismissRequested() {
            root.close();
        }

        function onPresentationChanged() {
            root.follow(albumDialog, root.screen.albumPresented);
            root.follow(fileDialog, root.screen.filePresented);
            if (root.screen.sourcePresented && !sourceViewer.opened) {
                sourceViewer.open();
            } else if (!root.screen.sourcePresented && sourceViewer.visible) {
                sourceViewer.close();
            }
        }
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
                // Clear of the header's close item, and at least as tall, so that the content
                // below never slides under it.
                anchors.rightMargin: 2 * UIMetrics.minimumInteractiveSize
                height: Math.max(implicitHeight, UIMetrics.minimumInteractiveSize)
                verticalAlignment: Text.AlignVCenter
                text: root.screen.texts.title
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
                identifier: Identifiers.aiExtraction.close
                onTriggered: root.screen.close()
            }

            ReadableWidth {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: title.bottom
                anchors.bottom: bar.visible ? bar.top : parent.bottom

                Loader {
                    anchors.fill: parent
                    sourceComponent: {
                        switch (root.phase) {
                        case "input":
                            return inputContent;
                        case "processing":
                            return processingContent;
                        case "empty":
                            return emptyContent;
                        case "candidates":
                        case "adding":
                        case "completed":
                            return resultsContent;
                        }
                        return null;
                    }
                }
            }

            Rectangle {
                id: bar

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: root.screen.showsExtractBar || root.addBarShown
                implicitHeight: barColumn.implicitHeight + 2 * root.Env.theme.spacing.large
                color: root.Env.theme.surface.canvas

                ReadableWidth {
                    anchors.fill: parent
                    anchors.margins: root.Env.theme.spacing.large

                    ColumnLayout {
                        id: barColumn

                        width: parent.width
                        spacing: root.Env.theme.spacing.small

                        AIExtractionScreenExtractBar {
                            Layout.fillWidth: true
                            visible: root.screen.showsExtractBar
                            screen: root.screen
                        }

                        // The results side's add bar.
                        Loader {
                            id: addBar

                            Layout.fillWidth: true
                            visible: root.addBarShown
                            sourceComponent: AIExtractionAddBar {
                                results: root.screen.results
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: inputContent

        AIExtractionScreenInput {
            screen: root.screen
        }
    }

    Component {
        id: processingContent

        AIExtractionScreenProcessing {
            screen: root.screen
        }
    }

    Component {
        id: emptyContent

        AppStateView {
            objectName: Identifiers.aiExtraction.empty
            variant: "empty"
            title: root.screen.texts.empty
            message: ""
        }
    }

    Component {
        id: resultsContent

        // The results side's drafts, disabled while they are being added.
        Loader {
            id: results

            enabled: root.phase !== "adding"
            sourceComponent: AIExtractionResults {
                screen: root.screen
            }
        }
    }

    NoticeAttachment {
        store: root.screen.notices
    }

    FileDialog {
        id: albumDialog

        fileMode: Math.max(1, root.screen.imageSelectionLimit) === 1 ? FileDialog.OpenFile
                                                                     : FileDialog.OpenFiles
        nameFilters: PhotoPickerFiles.imageNameFilters
        onAccepted: {
            root.screen.photos = albumDialog.selectedFiles;
            root.screen.albumPresented = false;
        }
        onRejected: root.screen.albumPresented = false
    }

    FileDialog {
        id: fileDialog

        fileMode: FileDialog.OpenFile
        nameFilters: ["*.pdf"]
        onAccepted: {
            root.screen.importFile(fileDialog.selectedFile);
            root.screen.filePresented = false;
        }
        onRejected: root.screen.filePresented = false
    }

    Loader {
        active: root.screen.cameraPresented
        sourceComponent: AIExtractionDocumentCamera {
            limit: root.screen.imageSelectionLimit
            onImages: (pictures, scannedCount) => root.screen.addScannedImages(pictures,
                                                                               scannedCount)
            onCancelled: root.screen.cameraCancelled()
            onFailed: root.screen.cameraFailed()
        }
    }

    AIExtractionSourceViewer {
        id: sourceViewer

        images: root.screen.submittedImages
        onClosed: root.screen.sourcePresented = false
    }

    // The results side's candidate editor, due and assignee sheets.
    Loader {
        id: resultsSheets

        sourceComponent: AIExtractionResultsSheets {
            results: root.screen.results
        }
    }
}
