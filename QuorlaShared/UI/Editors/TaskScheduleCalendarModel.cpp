#include "UI/Editors/TaskScheduleCalendarModel.h"

#include <QDate>
#include <QLocale>

#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"

namespace quorla::ui {
namespace {

using CalendarDay = app_logic::TaskScheduleDay;

constexpr CalendarDay kEarliestOfferedDay{100, 1, 1};

CalendarDay monthOf(const CalendarDay& day) {
    return {day.year, day.month, 1};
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
    shown_ = monthOf(markedDate());
}

void TaskScheduleCalendarModel::setDays(const std::optional<Day>& selected,
                                        const std::optional<Day>& displayed,
                                        const std::optional<Day>& today) {
    if (selected == selected_ && displayed == displayed_ && today == today_) {
        return;
    }
    const Day markedBefore = markedDate();
    selected_ = selected;
    displayed_ = displayed;
    today_ = today;
    daysMayHaveChanged();
    if (markedDate() != markedBefore) {
        show(monthOf(markedDate()));
    } else {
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
    daysMayHaveChanged();
    Q_EMIT shownMonthChanged();
}

bool TaskScheduleCalendarModel::canShowPreviousMonth() const {
    return shown_ > monthOf(rangeStart());
}

bool TaskScheduleCalendarModel::canShowNextMonth() const {
    return shown_ < monthOf(rangeEnd());
}

QString TaskScheduleCalendarModel::shownMonthTitle() const {
    const QLocale locale = calendarLocale(localeName_);
    return QStringLiteral("%1 %2").arg(
        locale.standaloneMonthName(shownMonth(), QLocale::LongFormat),
        locale.toString(shownYear()).remove(locale.groupSeparator()));
}

int TaskScheduleCalendarModel::firstDayOfWeek() const {
    return QLocale::system().firstDayOfWeek();
}

QString TaskScheduleCalendarModel::systemLocaleName() const {
    return QLocale::system().name();
}

void TaskScheduleCalendarModel::appear() {
    if (opened_ == selected_) {
        return;
    }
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
    if (isSelectable(year, month, day) && onSelect) {
        onSelect({year, month, day});
    }
}

void TaskScheduleCalendarModel::showPreviousMonth() {
    if (canShowPreviousMonth()) {
        show(shown_.month == 1 ? Day{shown_.year - 1, 12, 1}
                               : Day{shown_.year, shown_.month - 1, 1});
    }
}

void TaskScheduleCalendarModel::showNextMonth() {
    if (canShowNextMonth()) {
        show(shown_.month == 12 ? Day{shown_.year + 1, 1, 1}
                                : Day{shown_.year, shown_.month + 1, 1});
    }
}

QString TaskScheduleCalendarModel::dayText(int day) const {
    return calendarLocale(localeName_).toString(day);
}

QString TaskScheduleCalendarModel::weekdayText(int isoWeekday) const {
    return calendarLocale(localeName_).standaloneDayName(isoWeekday, QLocale::ShortFormat);
}

void TaskScheduleCalendarModel::daysMayHaveChanged() {
    ++revision_;
    Q_EMIT daysChanged();
}

void TaskScheduleCalendarModel::show(const Day& month) {
    shown_ = month;
    Q_EMIT shownMonthChanged();
}

}  // namespace quorla::ui
