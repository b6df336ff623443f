// The month calendar of the schedule editors: which day is marked, which month is shown, the days
// that may be picked, and the texts of the grid in the app's locale.
#pragma once

#include <functional>
#include <optional>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"

namespace quorla::ui {

// The owner sets the selected, displayed and today days; `appear()` captures the day opened with
// (pickable even when past) once per appearance. Days come in as year, month (1-12) and day from
// the grid, never as dates, so no time zone moves them. `pick` hands a day to `onSelect` only
// when it is selectable; the grid offers 0100-01-01 (or today, or the earlier of today and the
// opened day) to 9999-12-31. The first weekday is the system locale's; names and numerals are
// those of `localeName` (a language tag).
class TaskScheduleCalendarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the date and time rows")
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY localeNameChanged)
    // Changes whenever a day's availability, mark or text may have; the grid's bindings over the
    // invokables read it so that they are evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY daysChanged)
    Q_PROPERTY(int markedYear READ markedYear NOTIFY daysChanged)
    Q_PROPERTY(int markedMonth READ markedMonth NOTIFY daysChanged)
    Q_PROPERTY(int markedDay READ markedDay NOTIFY daysChanged)
    Q_PROPERTY(int shownYear READ shownYear NOTIFY shownMonthChanged)
    Q_PROPERTY(int shownMonth READ shownMonth NOTIFY shownMonthChanged)
    Q_PROPERTY(bool canShowPreviousMonth READ canShowPreviousMonth NOTIFY shownMonthChanged)
    Q_PROPERTY(bool canShowNextMonth READ canShowNextMonth NOTIFY shownMonthChanged)
    Q_PROPERTY(QString shownMonthTitle READ shownMonthTitle NOTIFY shownMonthChanged)
    // The titles of the months the two month buttons show, which name the buttons.
    Q_PROPERTY(QString previousMonthTitle READ previousMonthTitle NOTIFY shownMonthChanged)
    Q_PROPERTY(QString nextMonthTitle READ nextMonthTitle NOTIFY shownMonthChanged)
    // The day the keyboard is on: the marked day when the calendar appears or the marked day
    // changes, then moved by the arrow keys within the offered range.
    Q_PROPERTY(int cursorYear READ cursorYear NOTIFY cursorChanged)
    Q_PROPERTY(int cursorMonth READ cursorMonth NOTIFY cursorChanged)
    Q_PROPERTY(int cursorDay READ cursorDay NOTIFY cursorChanged)
    Q_PROPERTY(QString cursorName READ cursorName NOTIFY cursorChanged)
    Q_PROPERTY(int firstDayOfWeek READ firstDayOfWeek CONSTANT)
    Q_PROPERTY(QString systemLocaleName READ systemLocaleName CONSTANT)

public:
    using Day = app_logic::TaskScheduleDay;

    explicit TaskScheduleCalendarModel(QObject* parent = nullptr);

    std::function<void(const Day&)> onSelect;
    // Today's date on the device, when neither a due nor today gives a day to show.
    std::function<Day()> currentDate;

    void setDays(const std::optional<Day>& selected, const std::optional<Day>& displayed,
                 const std::optional<Day>& today);
    [[nodiscard]] const std::optional<Day>& selected() const { return selected_; }
    [[nodiscard]] const std::optional<Day>& today() const { return today_; }
    [[nodiscard]] const std::optional<Day>& opened() const { return opened_; }

    // The first of selected, displayed and today, else the current date.
    [[nodiscard]] Day markedDate() const;
    [[nodiscard]] Day rangeStart() const;
    [[nodiscard]] static Day rangeEnd() { return {9999, 12, 31}; }

    [[nodiscard]] QString localeName() const { return localeName_; }
    void setLocaleName(const QString& name);

    [[nodiscard]] int revision() const { return revision_; }
    [[nodiscard]] int markedYear() const { return static_cast<int>(markedDate().year); }
    [[nodiscard]] int markedMonth() const { return static_cast<int>(markedDate().month); }
    [[nodiscard]] int markedDay() const { return static_cast<int>(markedDate().day); }
    [[nodiscard]] int shownYear() const { return static_cast<int>(shown_.year); }
    [[nodiscard]] int shownMonth() const { return static_cast<int>(shown_.month); }
    [[nodiscard]] bool canShowPreviousMonth() const;
    [[nodiscard]] bool canShowNextMonth() const;
    [[nodiscard]] QString shownMonthTitle() const;
    [[nodiscard]] QString previousMonthTitle() const;
    [[nodiscard]] QString nextMonthTitle() const;
    [[nodiscard]] const Day& cursor() const { return cursor_; }
    [[nodiscard]] int cursorYear() const { return static_cast<int>(cursor_.year); }
    [[nodiscard]] int cursorMonth() const { return static_cast<int>(cursor_.month); }
    [[nodiscard]] int cursorDay() const { return static_cast<int>(cursor_.day); }
    [[nodiscard]] QString cursorName() const;
    [[nodiscard]] int firstDayOfWeek() const;
    [[nodiscard]] QString systemLocaleName() const;

    // Captures the selected day as the day the calendar was opened with.
    Q_INVOKABLE void appear();
    // The grid's day: inside the offered range.
    Q_INVOKABLE bool isOffered(int year, int month, int day) const;
    Q_INVOKABLE bool isSelectable(int year, int month, int day) const;
    Q_INVOKABLE void pick(int year, int month, int day);
    Q_INVOKABLE void showPreviousMonth();
    Q_INVOKABLE void showNextMonth();
    // A day number and a weekday's short name (1 Monday ... 7 Sunday) in the locale.
    Q_INVOKABLE QString dayText(int day) const;
    Q_INVOKABLE QString weekdayText(int isoWeekday) const;
    // The whole date in the locale's long form ("Thursday, March 20, 2025"), a day's name for
    // screen readers.
    Q_INVOKABLE QString dayName(int year, int month, int day) const;
    Q_INVOKABLE bool isToday(int year, int month, int day) const;
    // Moves the keyboard's day by `days` (negative back), stopping at the ends of the offered
    // range, and shows its month.
    Q_INVOKABLE void moveCursor(int days);
    // Picks the keyboard's day, as a click on it would.
    Q_INVOKABLE void pickCursor();

Q_SIGNALS:
    void localeNameChanged();
    void daysChanged();
    void shownMonthChanged();
    void cursorChanged();

private:
    void show(const Day& month);
    void daysMayHaveChanged();
    void setCursor(const Day& day);
    [[nodiscard]] QString monthTitle(const Day& month) const;

    std::optional<Day> selected_;
    std::optional<Day> displayed_;
    std::optional<Day> today_;
    std::optional<Day> opened_;
    Day shown_;
    Day cursor_;
    QString localeName_ = QStringLiteral("en");
    int revision_ = 0;
};

}  // namespace quorla::ui
