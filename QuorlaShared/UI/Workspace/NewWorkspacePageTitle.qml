import QtQuick
import Quorla.UI

// A page title of the new-workspace and join sheets, at the leading edge of the top row, clear of
// the header's two items at the trailing end.
Text {
    readonly property real headerItemsWidth: 2 * UIMetrics.minimumInteractiveSize

    x: Env.theme.spacing.large
    y: Env.theme.spacing.medium
    width: parent.width - 2 * Env.theme.spacing.large
    height: Math.max(implicitHeight, UIMetrics.minimumInteractiveSize)
    leftPadding: LayoutMirroring.enabled ? headerItemsWidth : 0
    rightPadding: LayoutMirroring.enabled ? 0 : headerItemsWidth
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font: Env.theme.fonts.title
    color: Env.theme.text.primary
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
