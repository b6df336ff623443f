pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One onboarding page (`page`, its raw value): illustration, title and message in a scroll area,
// centred while they fit and scrolling when they do not; read out as one element.
Flickable {
    id: root

    required property string page

    readonly property real horizontalPadding: Env.theme.spacing.twoXlarge
    readonly property real verticalPadding: Env.theme.spacing.xlarge

    clip: true
    contentWidth: width
    contentHeight: Math.max(height, stack.implicitHeight + 2 * root.verticalPadding)
    boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds
                                           : Flickable.StopAtBounds
    ScrollBar.vertical: UIScrollBar {
        policy: ScrollBar.AsNeeded
    }

    Column {
        id: stack

        objectName: OnboardingTexts.identifier(root.page)
        x: root.horizontalPadding
        y: (root.contentHeight - stack.implicitHeight) / 2
        width: root.width - 2 * root.horizontalPadding
        spacing: Env.theme.spacing.twoXlarge
        Accessible.role: Accessible.StaticText
        Accessible.name: title.text + ", " + message.text

        PaperInkIllustration {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(300, stack.width)
            height: width * implicitHeight / implicitWidth
            assetPrefix: OnboardingTexts.illustrationPrefix(root.page)
            fillStyle: "accent"
        }

        Column {
            width: stack.width
            spacing: Env.theme.spacing.medium

            Text {
                id: title

                width: parent.width
                text: OnboardingTexts.title(root.page, Env.appLocale)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Env.theme.fonts.title
                color: Env.theme.text.primary
                // Read out with the message, as the page's one element.
                Accessible.ignored: true
            }

            Text {
                id: message

                width: parent.width
                text: OnboardingTexts.message(root.page, Env.appLocale)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Env.theme.fonts.body
                color: Env.theme.text.secondary
                Accessible.ignored: true
            }
        }
    }
}
