import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorla.UI
import Quorla.App

// Without the bound pragma: the screen makes its slots from these components in its own context.
// The task list screen over its host: the view's locale goes to the host, the host's values to
// the screen, and the slots show the tab strip, the host's pages (one page, or one per column,
// each with its rows' menus, deletion and drags), the selection bar and the announcement balloon.
Item {
    id: content

    required property RootTaskListHost host

    Component.onCompleted: content.host.appear()

    Binding {
        target: content.host
        property: "locale"
        value: content.Env.appLocale
    }

    // The workspace menu, the search and the settings in the bar above the screen.
    WindowToolbar {
        id: toolbar

        anchors.fill: parent

        TaskListToolbar {
            model: content.host.screen
        }

        TaskListScreenView {
            anchors.fill: parent
            anchors.topMargin: toolbar.barHeight
            model: content.host.screen
            tabStrip: tabStrip
            page: singlePage
            columns: columnPages
            selectionBar: selectionBar
            balloon: announcementBalloon
        }
    }

    Component {
        id: tabStrip

        TaskListTabStrip {
            model: content.host.screen
        }
    }

    Component {
        id: announcementBalloon

        TaskListAnnouncementBalloon {
            model: content.host.screen
        }
    }

    Component {
        id: selectionBar

        TaskListSelectionBar {
            model: content.host.screen
        }
    }

    Component {
        id: singlePage

        TaskListPageView {
            model: content.host.screen.pageModel(content.host.screen.shownTab)
        }
    }

    Component {
        id: columnPages

        // The columns span the screen's width; each page pads its own rows.
        TaskListColumnStrip {
            model: content.host.screen
        }
    }

    // The batch assignee sheet, shown while the host holds batch tasks; its screen is made anew
    // for each presentation and hands back its outcome before the dismissal runs.
    UISheet {
        id: batchSheet

        objectName: "app-shell-batch-assignee-sheet"
        title: batchScreen.item !== null ? batchScreen.item.Accessible.name : ""
        onClosed: {
            if (batchScreen.item !== null) {
                batchScreen.item.model.disappeared();
            }
            content.host.batchAssigneeSheetDismissed();
        }

        Loader {
            id: batchScreen

            anchors.fill: parent
            active: content.host.batchAssigneesPresented
            sourceComponent: BatchAssigneeSelectionScreen {
                id: batchContent

                model: content.host.makeBatchAssigneeModel(batchContent)

                Connections {
                    target: batchContent.model

                    function onDismissRequested() {
                        batchSheet.close();
                    }
                }
            }
        }
    }

    // The AI extraction sheet over the host's store: its screen is made for each presentation,
    // and the store outlives it while the sheet is to come back after an invitation.
    Loader {
        id: aiSheet

        // From the presentation until the sheet has closed.
        property bool showing: false

        active: aiSheet.showing
        sourceComponent: AIExtractionScreen {
            id: aiScreen

            screen: content.host.makeAIExtractionModel(aiScreen)
            Component.onCompleted: {
                content.host.aiExtractionContentShown(true);
                aiScreen.open();
            }
            Component.onDestruction: content.host.aiExtractionContentShown(false)
            onClosed: {
                Qt.callLater(() => {
                    aiSheet.showing = false;
                    content.followSheets();
                });
                content.host.aiExtractionSheetDismissed();
            }
        }
    }

    AccountLinkRequiredPrompt {
        objectName: "app-shell-ai-extraction-account-link"
        parent: T.Overlay.overlay
        presented: content.host.aiAccountLinkConfirmation
        message: content.host.accountLinkMessage
        onPresentedWritten: presented => content.host.aiAccountLinkConfirmation = presented
        onLink: content.host.linkAccount()
    }

    // The sheets follow the host's view state, which their closing writes back.
    Connections {
        target: content.host

        function onViewStateChanged() {
            content.followSheets();
        }
    }

    function followSheets() {
        const aiWanted = content.host.aiExtractionPresented && content.host.aiExtraction !== null;
        if (aiWanted && !aiSheet.showing) {
            aiSheet.showing = true;
        } else if (!aiWanted && aiSheet.item !== null && aiSheet.item.visible) {
            aiSheet.item.close();
        }
        if (content.host.batchAssigneesPresented && !batchSheet.visible) {
            batchSheet.open();
        } else if (!content.host.batchAssigneesPresented && batchSheet.visible) {
            batchSheet.close();
        }
    }
}
