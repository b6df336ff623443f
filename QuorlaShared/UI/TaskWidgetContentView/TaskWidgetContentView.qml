pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorla.UI

// Everything the desktop widget draws inside its background for one snapshot in one size: a
// state message, the count, or the header over the rows that fit (or "All done!"). Every link
// emits `openURL` with its target, which the host opens. `completion` builds a row's control from
// its required property `task` (the row); null leaves rows without one.
Item {
    id: root

    // A `WidgetTaskSnapshot` handed over by the host.
    required property var snapshot
    required property string size
    // The timeline entry's instant in milliseconds since 1970.
    required property real date
    property Component completion: null
    property alias titleLineHeight: contentModel.titleLineHeight
    property alias dueLineHeight: contentModel.dueLineHeight
    property alias timeZone: contentModel.timeZone
    readonly property alias content: contentModel

    signal openURL(string url)

    readonly property var identifiers: contentModel.identifiers
    readonly property var theme: Env.theme

    TaskWidgetContentModel {
        id: contentModel

        snapshot: root.snapshot
        size: root.size
        date: root.date
        availableHeight: area.height
        appLocale: Env.appLocale
        platformLocaleName: Env.platformLocaleName
    }

    // The inset is negative in the system sizes: the content reaches into the widget's margins.
    Item {
        id: area

        x: contentModel.horizontalInset
        y: contentModel.verticalInset
        width: root.width - 2 * contentModel.horizontalInset
        height: root.height - 2 * contentModel.verticalInset

        TaskWidgetStateView {
            anchors.fill: parent
            visible: contentModel.contentKind === "state"
            content: contentModel
            onOpenURL: url => root.openURL(url)
        }

        Text {
            objectName: root.identifiers.count
            visible: contentModel.contentKind === "count"
            anchors.centerIn: parent
            text: contentModel.countText
            textFormat: Text.PlainText
            font: Env.theme.fonts.widgetIcon
            color: Env.theme.text.primary
            Accessible.role: Accessible.StaticText
            Accessible.name: contentModel.countAccessibleName
        }

        ColumnLayout {
            anchors.fill: parent
            visible: contentModel.contentKind === "list"
            spacing: TaskWidgetMetrics.rowSpacing

            TaskWidgetHeader {
                visible: contentModel.showsHeader
                Layout.fillWidth: true
                Layout.preferredHeight: contentModel.titleLineHeight
                content: contentModel
                onOpenURL: url => root.openURL(url)
            }

            Item {
                objectName: root.identifiers.empty
                visible: contentModel.showsEmpty
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: TaskWidgetMetrics.rowSpacing

                    Image {
                        objectName: root.identifiers.emptyIcon
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: iconMetrics.height
                        height: iconMetrics.height
                        sourceSize: Qt.size(iconMetrics.height * 2, iconMetrics.height * 2)
                        fillMode: Image.PreserveAspectFit
                        source: UIImages.tinted("checkmark.circle", Env.theme.text.accent)
                        Accessible.ignored: true
                    }

                    Text {
                        objectName: root.identifiers.emptyText
                        width: parent.width
                        text: contentModel.emptyText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font: Env.theme.fonts.widgetTitle
                        color: Env.theme.text.secondary
                    }
                }
            }

            GridLayout {
                objectName: root.identifiers.grid
                visible: !contentModel.showsEmpty
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                columns: contentModel.columns
                columnSpacing: TaskWidgetMetrics.columnSpacing
                rowSpacing: TaskWidgetMetrics.rowSpacing

                Repeater {
                    model: contentModel.rows

                    TaskWidgetRow {
                        required property var modelData

                        row: modelData
                        content: contentModel
                        theme: root.theme
                        completion: root.completion
                        // Equal columns of at least the least width, however long the titles.
                        Layout.fillWidth: true
                        Layout.minimumWidth: TaskWidgetMetrics.minimumColumnWidth
                        Layout.preferredWidth: TaskWidgetMetrics.minimumColumnWidth
                        Layout.preferredHeight: contentModel.rowHeight
                        onOpenURL: url => root.openURL(url)
                    }
                }
            }

            Item {
                visible: !contentModel.showsEmpty
                Layout.fillHeight: true
            }
        }
    }

    FontMetrics {
        id: iconMetrics

        font: Env.theme.fonts.widgetIcon
    }
}
