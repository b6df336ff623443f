import QtQuick
import Quorla.UI

// The error under an input: the caller's translated text, wrapping, in the meta font and
// `status.error`. A change of the text is announced as a name change, Qt Quick having no live
// region.
Text {
    id: root

    required property string message

    text: root.message
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    // Set, so that right to left it turns to the right as the layout does.
    horizontalAlignment: Text.AlignLeft
    font: Env.theme.fonts.meta
    color: Env.theme.status.error
    Accessible.role: Accessible.StaticText
    Accessible.name: root.message

    onMessageChanged: LiveAnnouncement.nameChanged(root)
}
