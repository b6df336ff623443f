pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The capsule at the end of a list that shows or hides its older completed tasks: "Earlier
// completed tasks", their count and a chevron pointing up while `expanded`. A click calls
// `toggle`; the chevron and the state follow `expanded` as the caller passes it. Qt 6.4 buttons
// have no accessible value: the state is the description.
UIButton {
    id: root

    required property int count
    required property bool expanded

    signal toggle

    // The width the page offers; the label wraps within it. No limit unless given.
    property real offeredWidth: Number.POSITIVE_INFINITY

    objectName: "app-shell-task-list-tasks-list-previous-completed"
    padding: 0
    focusPolicy: Qt.StrongFocus
    implicitWidth: Math.max(UIMetrics.minimumInteractiveSize, capsule.implicitWidth)
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, capsule.implicitHeight)

    Accessible.role: Accessible.Button
    Accessible.name: label.text + ", " + countText.text
    Accessible.description: TaskListCompletedTexts.olderCompletedValue(root.Env.appLocale,
                                                                       root.expanded)

    onClicked: root.toggle()

    background: Item {}

    contentItem: Item {
        Rectangle {
            id: capsule

            anchors.centerIn: parent
            implicitWidth: content.implicitWidth + 2 * Env.theme.spacing.large
            implicitHeight: content.implicitHeight + 2 * Env.theme.spacing.small
            width: implicitWidth
            height: implicitHeight
            radius: height / 2
            color: Env.theme.surface.muted
            border.width: root.visualFocus ? 2 : 0
            border.color: Env.theme.border.focus

            Row {
                id: content

                anchors.centerIn: parent
                spacing: Env.theme.spacing.small

                Text {
                    id: label

                    objectName: "app-shell-task-list-tasks-list-previous-completed-label"
                    anchors.verticalCenter: parent.verticalCenter
                    // Wraps within the offered width; the count never does. Never 0, which
                    // Text takes as no width at all: a label with no room left still wraps.
                    width: Math.min(Math.ceil(naturalLabel.implicitWidth),
                                    Math.max(1, root.offeredWidth
                                                                - 2 * Env.theme.spacing.large
                                                                - countText.implicitWidth
                                                                - chevron.width
                                                                - 2 * content.spacing))
                    text: TaskListCompletedTexts.olderCompletedLabel(root.Env.appLocale)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Env.theme.fonts.meta
                    color: Env.theme.text.secondary
                    Accessible.ignored: true

                    // Its natural width, laid out on one line as the label lays it out: a
                    // wrapping text's own implicit width follows its width, and TextMetrics'
                    // advance falls short of shaped scripts such as Devanagari.
                    Text {
                        id: naturalLabel

                        visible: false
                        text: label.text
                        textFormat: Text.PlainText
                        font: label.font
                        Accessible.ignored: true
                    }
                }

                Text {
                    id: countText

                    anchors.verticalCenter: parent.verticalCenter
                    text: TaskListCompletedTexts.olderCompletedCount(root.Env.appLocale, root.count)
                    textFormat: Text.PlainText
                    font: Env.theme.fonts.meta
                    color: Env.theme.text.secondary
                    Accessible.ignored: true
                }

                Image {
                    id: chevron

                    objectName: root.expanded ? "chevron.up" : "chevron.down"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    sourceSize: Qt.size(24, 24)
                    fillMode: Image.PreserveAspectFit
                    source: UIImages.tinted(root.expanded ? "chevron.up" : "chevron.down",
                                            Env.theme.text.secondary)
                    Accessible.ignored: true
                }
            }
        }
    }
}
