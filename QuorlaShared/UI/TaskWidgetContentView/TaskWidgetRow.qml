pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One task of the widget's grid: the completion control the host builds, then the title (with
// its pin and, in the rectangular size, its short due) over the due line, all of it a link to the
// task. `row` is one of the content model's rows.
Item {
    id: root

    required property var row
    required property TaskWidgetContentModel content
    // Builds the control from its required property `task` (the row); none leaves the text alone.
    required property Component completion

    signal openURL(string url)

    // The view's `Env.theme`: an item that reads the environment itself gets an attached object
    // of its own, which a grid rebuilt per snapshot cannot afford per row.
    required property var theme

    readonly property color dueColor: root.row.overdue ? root.theme.status.warning
                                                       : root.theme.text.secondary

    objectName: root.row.identifier
    implicitHeight: root.content.rowHeight

    RowLayout {
        anchors.fill: parent
        spacing: TaskWidgetMetrics.controlTextSpacing

        Item {
            id: control

            // The builder's control, plain (no chrome), named for screen readers by the task.
            property Item button: null

            function build(): void {
                if (control.button !== null) {
                    control.button.destroy();
                }
                control.button = root.completion === null
                    ? null
                    : root.completion.createObject(control, { "task": root.row });
                if (control.button === null) {
                    return;
                }
                // The whole square takes the clicks.
                control.button.anchors.fill = control;
                control.button.Accessible.name = root.content.completeLabel;
                control.button.Accessible.description = root.row.title;
                if ("background" in control.button) {
                    control.button.background = null;
                    control.button.padding = 0;
                    control.button.leftPadding = 0;
                    control.button.rightPadding = 0;
                    control.button.topPadding = 0;
                    control.button.bottomPadding = 0;
                }
            }

            objectName: root.row.identifier + "-completion"
            visible: root.completion !== null
            Layout.preferredWidth: root.content.completionHitSize
            Layout.preferredHeight: root.content.completionHitSize
            Layout.alignment: Qt.AlignVCenter
            Component.onCompleted: control.build()

            Connections {
                target: root

                function onCompletionChanged(): void {
                    control.build();
                }

                function onRowChanged(): void {
                    control.build();
                }
            }
        }

        Item {
            objectName: root.row.identifier + "-link"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 0
            Accessible.role: Accessible.Link
            Accessible.name: root.row.title

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.openURL(root.row.link)
            }

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: TaskWidgetMetrics.titleDueSpacing

                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.content.titleLineHeight
                    spacing: TaskWidgetMetrics.controlTextSpacing

                    Text {
                        objectName: root.row.identifier + "-title"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        text: root.row.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        font: root.theme.fonts.widgetTitle
                        color: root.theme.text.primary
                    }

                    Image {
                        objectName: root.row.identifier + "-pin"
                        visible: root.row.pinned
                        Layout.preferredWidth: dueMetrics.height
                        Layout.preferredHeight: dueMetrics.height
                        sourceSize: Qt.size(dueMetrics.height * 2, dueMetrics.height * 2)
                        fillMode: Image.PreserveAspectFit
                        source: UIImages.tinted("pin.fill", root.theme.text.secondary)
                        Accessible.role: Accessible.Graphic
                        Accessible.name: root.content.pinnedLabel
                    }

                    // Its own width before the title's, which is cut short first.
                    Text {
                        visible: root.content.dueOnTitleLine && root.row.dueText !== ""
                        objectName: visible ? root.row.identifier + "-due" : ""
                        text: root.row.dueText
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        verticalAlignment: Text.AlignVCenter
                        font: root.theme.fonts.widgetDue
                        color: root.dueColor
                    }
                }

                Text {
                    visible: !root.content.dueOnTitleLine && root.row.dueText !== ""
                    objectName: visible ? root.row.identifier + "-due" : ""
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.content.dueLineHeight
                    text: root.row.dueText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    font: root.theme.fonts.widgetDue
                    color: root.dueColor
                }
            }
        }
    }

    FontMetrics {
        id: dueMetrics

        font: root.theme.fonts.widgetDue
    }
}
