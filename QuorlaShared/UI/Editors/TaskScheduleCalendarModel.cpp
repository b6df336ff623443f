/*
 * Keeps the state behind a month grid: the marked day, the shown month, the keyboard's day, and
 * the day the calendar was opened with, which helps set where the offered range starts. setDays
 * brings in the owner's days and moves the month and cursor only if the marked day changes. The
 * grid's questions about single days are plain calls without a notify signal, so changes that can
 * alter their answers go through daysMayHaveChanged. A picked day goes out through onSelect and is
 * not marked here; the mark moves when the owner calls setDays again.
 */
#include "UI/Editors/TaskScheduleCalendarModel.h"

#include <algorithm>

#include <QDate>
#include <QLocale>

#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"

namespace quorla::ui {
namespace {

using CalendarDay = app_logic::TaskScheduleDay;

constexpr CalendarDay kEarliestOfferedDay{100, 1, 1};

// A month is represented by its first day, so months can be compared as days. Without the fixed 1,
// March 20 would count as later than March 1 and the previous-month check would pass within a
// single month.
CalendarDay monthOf(const CalendarDay& day) {
    return {day.year, day.month, 1};
}

CalendarDay previousMonth(const CalendarDay& month) {
    // January steps back into the year before: {2025, 1, 1} gives {2024, 12, 1}.
    return month.month == 1 ? CalendarDay{month.year - 1, 12, 1}
                            : CalendarDay{month.year, month.month - 1, 1};
}

CalendarDay nextMonth(const CalendarDay& month) {
    return month.month == 12 ? CalendarDay{month.year + 1, 1, 1}
                             : CalendarDay{month.year, month.month + 1, 1};
}

// Qt has no data for the layout-testing pseudo-locale; it reads as en.
QLocale calendarLocale(const QString& name) {
    return QLocale(name == QStringLiteral("en-XA") ? QStringLiteral("en") : name);
}

}  // namespace

TaskScheduleCalendarModel::TaskScheduleCalendarModel(QObject* parent)
    : QObject(parent), currentDate([] {
          const QDate date = QDate::currentDate();
          return Day{date.year(), date.month(), date.day()};
      }) {
    // Done in the body because markedDate reads currentDate and the optional days, which must all
    // be constructed first. Assigning another currentDate later does not move the month or cursor
    // by itself.
    shown_ = monthOf(markedDate());
    cursor_ = markedDate();
}

void TaskScheduleCalendarModel::setDays(const std::optional<Day>& selected,
                                        const std::optional<Day>& displayed,
                                        const std::optional<Day>& today) {
    if (selected == selected_ && displayed == displayed_ && today == today_) {
        return;
    }
    // Taken before the fields change, since markedDate is derived from them. If today was marked
    // and the owner now selects that same day, the mark has not moved, so the month browsed to and
    // the cursor stay.
    const Day markedBefore = markedDate();
    selected_ = selected;
    displayed_ = displayed;
    today_ = today;
    daysMayHaveChanged();
    if (markedDate() != markedBefore) {
        setCursor(markedDate());
        show(monthOf(markedDate()));
    } else {
        // A new today can shift the start of the range while the mark stays, and the month
        // buttons' availability notifies through this signal.
        Q_EMIT shownMonthChanged();
    }
}

TaskScheduleCalendarModel::Day TaskScheduleCalendarModel::markedDate() const {
    if (selected_) {
        return *selected_;
    }
    if (displayed_) {
        return *displayed_;
    }
    if (today_) {
        return *today_;
    }
    return currentDate();
}

// Depends on the opened day and not on the current selection, so choosing a later day does not cut
// off an earlier one the calendar was opened with.
TaskScheduleCalendarModel::Day TaskScheduleCalendarModel::rangeStart() const {
    return app_logic::TaskScheduleCalendarLogic::firstAvailableDay(today_, opened_)
        .value_or(kEarliestOfferedDay);
}

void TaskScheduleCalendarModel::setLocaleName(const QString& name) {
    if (name == localeName_) {
        return;
    }
    localeName_ = name;
    Q_EMIT localeNameChanged();
    // Cell texts, month titles and the cursor's name each hang on a different signal, so a change
    // of language has to send all of them.
    daysMayHaveChanged();
    Q_EMIT shownMonthChanged();
    Q_EMIT cursorChanged();
}

bool TaskScheduleCalendarModel::canShowPreviousMonth() const {
    return shown_ > monthOf(rangeStart());
}

bool TaskScheduleCalendarModel::canShowNextMonth() const {
    return shown_ < monthOf(rangeEnd());
}

QString TaskScheduleCalendarModel::shownMonthTitle() const {
    return monthTitle(shown_);
}

QString TaskScheduleCalendarModel::previousMonthTitle() const {
    return monthTitle(previousMonth(shown_));
}

QString TaskScheduleCalendarModel::nextMonthTitle() const {
    return monthTitle(nextMonth(shown_));
}

QString TaskScheduleCalendarModel::monthTitle(const Day& month) const {
    const QLocale locale = calendarLocale(localeName_);
    // The locale groups digits, writing 2025 as 2,025 in English, so the separator is removed;
    // formatting through the locale still gives its own numerals.
    return QStringLiteral("%1 %2").arg(
        locale.standaloneMonthName(static_cast<int>(month.month), QLocale::LongFormat),
        locale.toString(static_cast<int>(month.year)).remove(locale.groupSeparator()));
}

QString TaskScheduleCalendarModel::cursorName() const {
    return dayName(cursorYear(), cursorMonth(), cursorDay());
}

int TaskScheduleCalendarModel::firstDayOfWeek() const {
    return QLocale::system().firstDayOfWeek();
}

QString TaskScheduleCalendarModel::systemLocaleName() const {
    return QLocale::system().name();
}

void TaskScheduleCalendarModel::appear() {
    setCursor(markedDate());
    if (opened_ == selected_) {
        return;
    }
    // Both the range start and isSelectable read opened_, so the cells and the previous-month
    // button need asking again.
    opened_ = selected_;
    daysMayHaveChanged();
    Q_EMIT shownMonthChanged();
}

bool TaskScheduleCalendarModel::isOffered(int year, int month, int day) const {
    const Day candidate{year, month, day};
    return candidate >= rangeStart() && candidate <= rangeEnd();
}

bool TaskScheduleCalendarModel::isSelectable(int year, int month, int day) const {
    return app_logic::TaskScheduleCalendarLogic::isSelectable({year, month, day}, today_, opened_);
}

void TaskScheduleCalendarModel::pick(int year, int month, int day) {
    // The check for onSelect matters because calling an empty std::function throws.
    if (isSelectable(year, month, day) && onSelect) {
        onSelect({year, month, day});
    }
}

void TaskScheduleCalendarModel::showPreviousMonth() {
    if (canShowPreviousMonth()) {
        show(previousMonth(shown_));
    }
}

void TaskScheduleCalendarModel::showNextMonth() {
    if (canShowNextMonth()) {
        show(nextMonth(shown_));
    }
}

QString TaskScheduleCalendarModel::dayText(int day) const {
    return calendarLocale(localeName_).toString(day);
}

QString TaskScheduleCalendarModel::weekdayText(int isoWeekday) const {
    return calendarLocale(localeName_).standaloneDayName(isoWeekday, QLocale::ShortFormat);
}

QString TaskScheduleCalendarModel::dayName(int year, int month, int day) const {
    return calendarLocale(localeName_).toString(QDate(year, month, day), QLocale::LongFormat);
}

bool TaskScheduleCalendarModel::isToday(int year, int month, int day) const {
    return today_ && *today_ == Day{year, month, day};
}

void TaskScheduleCalendarModel::moveCursor(int days) {
    // QDate carries over month ends and leap days: January 31 plus 1 is February 1.
    const QDate moved = QDate(cursorYear(), cursorMonth(), cursorDay()).addDays(days);
    Day next{moved.year(), moved.month(), moved.day()};
    // Moving 7 days from 9999-12-30 lands in year 10000 and is brought back to 9999-12-31.
    // std::clamp returns a reference that may point to one of the temporary bounds, so the result
    // is copied within this statement.
    next = std::clamp(next, rangeStart(), rangeEnd());
    setCursor(next);
    if (monthOf(next) != shown_) {
        show(monthOf(next));
    }
}

void TaskScheduleCalendarModel::pickCursor() {
    pick(cursorYear(), cursorMonth(), cursorDay());
}

void TaskScheduleCalendarModel::setCursor(const Day& day) {
    if (day != cursor_) {
        cursor_ = day;
        Q_EMIT cursorChanged();
    }
}

void TaskScheduleCalendarModel::daysMayHaveChanged() {
    // Raised before the signal, so a reader woken by it finds the new number.
    ++revision_;
    Q_EMIT daysChanged();
}

// The argument must be the first of a month, because shown_ is compared with results of monthOf.
void TaskScheduleCalendarModel::show(const Day& month) {
    shown_ = month;
    Q_EMIT shownMonthChanged();
}

}  // namespace quorla::ui
