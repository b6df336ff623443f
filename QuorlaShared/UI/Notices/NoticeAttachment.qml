import QtQuick
import Quorla.UI

// Placed in a screen to show the notices of `store` in its window's notice panel, in this
// screen's theme, text size, direction and colour scheme. Draws nothing.
NoticeWindowAttachment {
    id: root

    width: 0
    height: 0
    theme: root.Env.theme
    dynamicTypeSize: root.Env.dynamicTypeSize
    mirrored: root.LayoutMirroring.enabled
    colorScheme: root.Env.themeColorScheme

    Accessible.ignored: true
}
