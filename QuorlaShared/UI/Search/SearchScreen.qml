pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The task search: the field over nothing (empty query), a loading, empty or error state, or the
// found tasks. `model` is the search store, kept for the screen's life; `taskDetailPresented`
// going to false gives the field the focus again. Escape anywhere in it asks to `leave`. Down or
// Return in the field focus the first found task, Up and Down go from row to row, and Up on the
// first row goes back to the field.
Item {
    id: root

    required property QtObject model
    required property bool taskDetailPresented
    readonly property SearchScreenModel screenModel: screenModel
    property bool searchFocused: false

    signal openTask(string taskId, string listId)
    // Escape, as a desktop leaves a search.
    signal leave

    objectName: Identifiers.appShell.searchScreen
    LayoutMirroring.enabled: screenModel.rightToLeft
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.Pane
    Accessible.name: screenModel.texts.title
    Keys.onEscapePressed: root.leave()
    onTaskDetailPresentedChanged: {
        if (!root.taskDetailPresented) {
            root.searchFocused = true;
        }
    }

    function focusResult(index) {
        if (!results.visible || index < 0 || index >= results.count) {
            return;
        }
        results.positionViewAtIndex(index, ListView.Contain);
        // Focused before it becomes current: the list would give it the focus first, for no
        // key's reason, and the ring would not show.
        const row = results.itemAtIndex(index);
        if (row) {
            row.forceActiveFocus(Qt.TabFocusReason);
        }
        results.currentIndex = index;
    }

    SearchScreenModel {
        id: screenModel

        store: root.model
        locale: root.Env.appLocale
        theme: root.Env.theme
        shown: root.visible && root.Window.window !== null
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScreenHeading {
            Layout.fillWidth: true
            Layout.margins: root.Env.theme.spacing.large
            Layout.bottomMargin: root.Env.theme.spacing.small
            text: screenModel.texts.title
        }

        SearchFieldAccessibility {
            Layout.fillWidth: true
            Layout.leftMargin: root.Env.theme.spacing.large
            Layout.rightMargin: root.Env.theme.spacing.large
            text: screenModel.query
            configuration: screenModel.inputConfiguration
            focused: root.searchFocused
            onTextWritten: text => screenModel.query = text
            onFocusedWritten: focused => root.searchFocused = focused
            onResultsRequested: root.focusResult(0)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            AppStateView {
                objectName: Identifiers.appShell.searchState
                anchors.fill: parent
                visible: screenModel.query.length > 0 && screenModel.resultKind !== "ready"
                variant: screenModel.resultKind === "error" ? "error" : "loading"
                title: screenModel.resultKind === "error" ? screenModel.texts.errorTitle
                                                          : screenModel.texts.loadingTitle
                message: screenModel.resultKind === "error" ? screenModel.texts.errorMessage
                                                            : screenModel.texts.loadingMessage
                primaryAction: screenModel.resultKind === "error" ? {
                    "label": screenModel.texts.retryLabel,
                    "disabled": false
                } : null
                onPrimaryTriggered: screenModel.retry()
            }

            AppStateView {
                objectName: Identifiers.appShell.searchEmpty
                anchors.fill: parent
                visible: screenModel.query.length > 0 && screenModel.resultKind === "ready"
                         && screenModel.resultCount === 0
                variant: "empty"
                title: screenModel.texts.emptyTitle
                message: screenModel.texts.emptyMessage
            }

            ListView {
                id: results

                objectName: Identifiers.appShell.searchResults
                anchors.fill: parent
                visible: screenModel.query.length > 0 && screenModel.resultKind === "ready"
                         && screenModel.resultCount > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // Rows scrolled out are given the next rows' roles rather than built anew.
                reuseItems: true
                model: screenModel.results

                // Within a screen of the end the next page is asked for; its rows arrive below.
                // Asked only once the rows are laid out, whose height is then known.
                function showMoreIfNearEnd() {
                    if (visible && contentHeight > 0
                            && contentY - originY + 2 * height >= contentHeight
                            && screenModel.moreToShow) {
                        screenModel.showMore();
                    }
                }

                onContentYChanged: showMoreIfNearEnd()
                onContentHeightChanged: showMoreIfNearEnd()

                delegate: SearchResultRow {
                    required property int index

                    width: ListView.view.width
                    Keys.onDownPressed: root.focusResult(index + 1)
                    Keys.onUpPressed: {
                        if (index === 0) {
                            root.searchFocused = true;
                        } else {
                            root.focusResult(index - 1);
                        }
                    }
                    onClicked: {
                        root.searchFocused = false;
                        root.openTask(taskId, listId);
                    }
                }
            }
        }
    }

    Component.onDestruction: screenModel.shown = false
}
