import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: Qt 6.4's MonthGrid and DayOfWeekRow hand their delegates the roles as
// context properties only (required properties make them warn for every cell).
// A caption and one month of days with our own month navigation. Days are handed to the model as
// the grid's year, month and day (never a JavaScript Date, which moves days across zones); the
// model decides which of them are offered and which are picked. The grid is one Tab stop: the
// arrow keys move the keyboard's day (a ring marks it), Enter or Space picks it. The selected day
// is a filled circle in `tint`, today is in the accent colour and semibold.
ColumnLayout {
    id: root

    required property TaskScheduleCalendarModel model
    required property string label
    required property string identifier
    required property color tint

    Component.onCompleted: root.model.appear()

    Text {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.body
        color: Env.theme.color("text.primary")
    }

    // The grid below carries the calendar's name for screen readers.
    ColumnLayout {
        objectName: root.identifier
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true

            UIIconButton {
                objectName: root.identifier + "-previous-month"
                symbol: "chevron.left"
                mirrorsSymbol: true
                tint: Env.theme.color("text.accent")
                text: root.model.previousMonthTitle
                enabled: root.model.canShowPreviousMonth
                onClicked: root.model.showPreviousMonth()
            }

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.model.shownMonthTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Env.theme.fonts.bodySemibold
                color: Env.theme.color("text.primary")
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            UIIconButton {
                objectName: root.identifier + "-next-month"
                symbol: "chevron.right"
                mirrorsSymbol: true
                tint: Env.theme.color("text.accent")
                text: root.model.nextMonthTitle
                enabled: root.model.canShowNextMonth
                onClicked: root.model.showNextMonth()
            }
        }

        // The grid takes its first weekday from the system's locale; its texts are the app's.
        // Every day's own name holds its weekday.
        DayOfWeekRow {
            Layout.fillWidth: true
            Accessible.ignored: true
            locale: Qt.locale(root.model.systemLocaleName)
            delegate: Text {
                readonly property int day: model.day

                objectName: root.identifier + "-weekday-" + (day === 0 ? 7 : day)
                horizontalAlignment: Text.AlignHCenter
                text: root.model.revision, root.model.weekdayText(day === 0 ? 7 : day)
                textFormat: Text.PlainText
                // A long short name (Arabic spells the day out) shrinks to its column.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                font: Env.theme.fonts.meta
                color: Env.theme.color("text.secondary")
                Accessible.ignored: true
            }
        }

        MonthGrid {
            id: grid

            objectName: root.identifier + "-grid"
            Layout.fillWidth: true
            year: root.model.shownYear
            month: root.model.shownMonth - 1
            locale: Qt.locale(root.model.systemLocaleName)
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Table
            Accessible.name: root.label
            // What the keyboard is on, for screen readers.
            Accessible.description: root.model.cursorName

            Keys.onPressed: event => {
                // Left and right go back and on in reading order, so right to left they turn.
                const forward = grid.mirrored ? Qt.Key_Left : Qt.Key_Right;
                const backward = grid.mirrored ? Qt.Key_Right : Qt.Key_Left;
                if (event.key === forward) {
                    root.model.moveCursor(1);
                } else if (event.key === backward) {
                    root.model.moveCursor(-1);
                } else if (event.key === Qt.Key_Down) {
                    root.model.moveCursor(7);
                } else if (event.key === Qt.Key_Up) {
                    root.model.moveCursor(-7);
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                           || event.key === Qt.Key_Space) {
                    root.model.pickCursor();
                } else {
                    return;
                }
                event.accepted = true;
            }

            delegate: UIButton {
                id: cell

                readonly property int year: model.year
                readonly property int month: model.month
                readonly property int day: model.day

                readonly property bool inShownMonth: cell.month === grid.month
                readonly property bool marked: cell.year === root.model.markedYear
                                               && cell.month + 1 === root.model.markedMonth
                                               && cell.day === root.model.markedDay
                readonly property bool today: root.model.revision,
                                              root.model.isToday(cell.year, cell.month + 1,
                                                                 cell.day)
                readonly property bool atCursor: cell.year === root.model.cursorYear
                                                 && cell.month + 1 === root.model.cursorMonth
                                                 && cell.day === root.model.cursorDay

                objectName: root.identifier + "-day-" + cell.year + "-" + (cell.month + 1) + "-"
                            + cell.day
                implicitWidth: 40
                implicitHeight: 40
                // The grid is the one Tab stop; a cell takes clicks, never the focus.
                focusPolicy: Qt.NoFocus
                // Days of the neighbouring months keep their cells (the grid's positions depend on
                // every cell) but show and take nothing.
                opacity: cell.inShownMonth ? 1 : 0
                enabled: cell.inShownMonth
                         && (root.model.revision, root.model.isOffered(cell.year, cell.month + 1,
                                                                        cell.day))
                onClicked: root.model.pick(cell.year, cell.month + 1, cell.day)

                Accessible.name: root.model.revision, root.model.dayName(cell.year,
                                                                         cell.month + 1, cell.day)
                Accessible.ignored: !cell.inShownMonth
                Accessible.selected: cell.marked

                background: Item {
                    // The selection: a circle, whatever shape the cell has.
                    Rectangle {
                        anchors.centerIn: parent
                        width: Math.min(parent.width, parent.height) - 6
                        height: width
                        radius: width / 2
                        color: cell.marked ? root.tint : "transparent"
                    }

                    // The keyboard's day, around the selection while the grid has the focus.
                    Rectangle {
                        anchors.centerIn: parent
                        visible: cell.atCursor && grid.activeFocus
                        width: Math.min(parent.width, parent.height)
                        height: width
                        radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: Env.theme.color("border.focus")
                    }
                }
                contentItem: Text {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.model.revision, root.model.dayText(cell.day)
                    textFormat: Text.PlainText
                    font: cell.today && !cell.marked ? Env.theme.fonts.bodySemibold
                                                     : Env.theme.fonts.body
                    color: cell.marked ? Env.theme.color("accent.onAccent")
                                       : cell.today ? Env.theme.color("text.accent")
                                                    : Env.theme.color("text.primary")
                    opacity: cell.enabled ? 1 : 0.3
                }
            }
        }
    }
}
