import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: Qt 6.4's MonthGrid and DayOfWeekRow hand their delegates the roles as
// context properties only (required properties make them warn for every cell).
// A caption and one month of days with our own month navigation. Days are handed to the model as
// the grid's year, month and day (never a JavaScript Date, which moves days across zones); the
// model decides which of them are offered and which are picked.
ColumnLayout {
    id: root

    required property TaskScheduleCalendarModel model
    required property string label
    required property string identifier
    required property color tint

    Component.onCompleted: root.model.appear()

    Text {
        text: root.label
        textFormat: Text.PlainText
        font: Env.theme.fonts.body
        color: Env.theme.color("text.primary")
    }

    ColumnLayout {
        objectName: root.identifier
        Layout.alignment: Qt.AlignHCenter
        Accessible.role: Accessible.Table
        Accessible.name: root.label

        RowLayout {
            Layout.fillWidth: true

            ToolButton {
                objectName: root.identifier + "-previous-month"
                text: "\u2039"
                enabled: root.model.canShowPreviousMonth
                onClicked: root.model.showPreviousMonth()
            }

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.model.shownMonthTitle
                textFormat: Text.PlainText
                font: Env.theme.fonts.bodySemibold
                color: Env.theme.color("text.primary")
            }

            ToolButton {
                objectName: root.identifier + "-next-month"
                text: "\u203A"
                enabled: root.model.canShowNextMonth
                onClicked: root.model.showNextMonth()
            }
        }

        // The grid takes its first weekday from the system's locale; its texts are the app's.
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: Qt.locale(root.model.systemLocaleName)
            delegate: Text {
                readonly property int day: model.day

                horizontalAlignment: Text.AlignHCenter
                text: root.model.revision, root.model.weekdayText(day === 0 ? 7 : day)
                textFormat: Text.PlainText
                font: Env.theme.fonts.meta
                color: Env.theme.color("text.secondary")
            }
        }

        MonthGrid {
            id: grid

            Layout.fillWidth: true
            year: root.model.shownYear
            month: root.model.shownMonth - 1
            locale: Qt.locale(root.model.systemLocaleName)
            delegate: AbstractButton {
                id: cell

                readonly property int year: model.year
                readonly property int month: model.month
                readonly property int day: model.day

                readonly property bool inShownMonth: cell.month === grid.month
                readonly property bool marked: cell.year === root.model.markedYear
                                               && cell.month + 1 === root.model.markedMonth
                                               && cell.day === root.model.markedDay

                objectName: root.identifier + "-day-" + cell.year + "-" + (cell.month + 1) + "-"
                            + cell.day
                implicitWidth: 40
                implicitHeight: 40
                // Days of the neighbouring months keep their cells (the grid's positions depend on
                // every cell) but show and take nothing.
                opacity: cell.inShownMonth ? 1 : 0
                enabled: cell.inShownMonth
                         && (root.model.revision, root.model.isOffered(cell.year, cell.month + 1,
                                                                        cell.day))
                onClicked: root.model.pick(cell.year, cell.month + 1, cell.day)

                Accessible.name: root.model.revision, root.model.dayText(cell.day)
                Accessible.ignored: !cell.inShownMonth
                Accessible.selected: cell.marked

                background: Rectangle {
                    radius: width / 2
                    color: cell.marked ? root.tint : "transparent"
                }
                contentItem: Text {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.model.revision, root.model.dayText(cell.day)
                    textFormat: Text.PlainText
                    font: Env.theme.fonts.body
                    color: cell.marked ? Env.theme.color("accent.onAccent")
                                       : Env.theme.color("text.primary")
                    opacity: cell.enabled ? 1 : 0.3
                }
            }
        }
    }
}
