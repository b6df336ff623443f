pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI
import Quorla.UIKitText

// The single-line input of a workspace's name in a form row, with the caller's validation
// message under it. The name is the caller's: `text` in, every normalised and shortened edit out
// through `textWritten`; nothing trims or validates it here. Return runs `commitAction` (a
// workspaceNameAction; `on…` names are signal handlers in QML) and, when it succeeds, ends
// editing; without one Return only ends editing. `error` undefined shows no message, any text
// (the empty one too) a message line. The first `submission` given stays in use.
UIFormRow {
    id: root

    required property string text
    property bool busy: false
    property var error: undefined
    property var commitAction: undefined
    property TextInputSubmission submission: null

    signal textWritten(string text)

    property bool focused: false
    property TextInputSubmission keptSubmission: null
    readonly property bool hasCommitAction: root.commitAction !== undefined
                                            && root.commitAction !== null
    readonly property bool hasError: root.error !== undefined && root.error !== null

    contentImplicitHeight: column.implicitHeight

    onSubmissionChanged: {
        if (root.keptSubmission === null) {
            root.keptSubmission = root.submission;
        }
    }
    Component.onCompleted: root.keptSubmission = root.submission

    WorkspaceNameCommit {
        id: commit

        onSucceeded: root.focused = false
    }

    Column {
        id: column

        width: parent.width
        spacing: Env.theme.spacing.small

        UIKitTextField {
            width: parent.width
            text: root.text
            configuration: commit.configuration(Env.appLocale, root.busy, root.hasCommitAction,
                                                Env.theme)
            focusBinding: root.focused
            submission: root.keptSubmission

            onTextCommitted: text => root.textWritten(text)
            onFocusWritten: focused => root.focused = focused
            onSubmitted: commit.run(root.text, root.busy, root.commitAction)
        }

        InputValidationMessage {
            objectName: "app-shell-workspace-name-error"
            width: parent.width
            visible: root.hasError
            message: root.hasError ? String(root.error) : ""
        }
    }
}
