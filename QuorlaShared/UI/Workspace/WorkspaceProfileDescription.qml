import QtQuick
import Quorla.UI

// The invitation's description of the member profile, under the header or in its own section.
Text {
    objectName: Identifiers.appShell.workspaceInvitationProfileDescription
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    font: Env.theme.fonts.body
    color: Env.theme.text.secondary
}
