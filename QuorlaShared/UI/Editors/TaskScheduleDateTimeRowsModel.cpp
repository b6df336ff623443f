/*
 * Holds the state behind the date and time rows. Each setter drops an equal value, stores a new
 * one and ends in refresh, which parses the fields again, sets the two error flags, hands the
 * calendar its days and emits rowsChanged. User input leaves in two ways: a picked day is passed
 * on without touching the fields here, while a time goes through writeTime, which stores it first
 * and then emits fieldsWritten.
 */
#include "UI/Editors/TaskScheduleDateTimeRowsModel.h"

#include <expected>
#include <utility>

#include <QVariantMap>

#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Editors/TaskScheduleTimeText.h"

namespace quorla::ui {

TaskScheduleDateTimeRowsModel::TaskScheduleDateTimeRowsModel(QString calendarIdentifier,
                                                             QString timeIdentifier,
                                                             QObject* parent)
    : QObject(parent),
      calendarIdentifier_(std::move(calendarIdentifier)),
      timeIdentifier_(std::move(timeIdentifier)),
      calendar_(new TaskScheduleCalendarModel(this)) {
    // onSelectDay is looked up at each pick, not captured, so the owner may set it after
    // construction; while it is empty a pick does nothing.
    calendar_->onSelect = [this](const app_logic::TaskScheduleDay& day) {
        if (onSelectDay) {
            onSelectDay(day);
        }
    };
    // setFields returns early for fields equal to the defaults, so the first state has to be
    // worked out here.
    refresh();
}

void TaskScheduleDateTimeRowsModel::setFields(const Fields& fields) {
    if (fields == fields_) {
        return;
    }
    fields_ = fields;
    refresh();
}

void TaskScheduleDateTimeRowsModel::setToday(
    const std::optional<app_logic::TaskScheduleDay>& today) {
    if (today == today_) {
        return;
    }
    today_ = today;
    refresh();
}

void TaskScheduleDateTimeRowsModel::setTimeHistory(std::vector<std::string> history) {
    if (history == timeHistory_) {
        return;
    }
    timeHistory_ = std::move(history);
    refresh();
}

void TaskScheduleDateTimeRowsModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // The labels, the invalid message and the chips notify through rowsChanged, so it is the
    // refresh below, not this signal, that makes bindings read their new texts.
    Q_EMIT localeChanged();
    calendar_->setLocaleName(QString::fromUtf8(domain::toRawValue(locale)));
    refresh();
}

bool TaskScheduleDateTimeRowsModel::timePickerShown() const {
    // The parse is strict: "09:30" shows the picker, while "9:30", an empty text or "25:00" does
    // not.
    return TaskScheduleTimeText::dateFrom(fields_.time, "HH:mm").has_value();
}

QVariantList TaskScheduleDateTimeRowsModel::historyChips() const {
    const std::string_view localeTag = domain::toRawValue(locale_);
    QVariantList chips;
    for (const std::string& time : timeHistory_) {
        const QString text = QString::fromStdString(time);
        // `selected` compares the raw texts, so a time listed twice is selected twice and both
        // chips get the same identifier.
        chips.append(QVariantMap{
            {QStringLiteral("time"), text},
            {QStringLiteral("label"),
             QString::fromStdString(TaskScheduleTimeText::displayTime(time, localeTag))},
            {QStringLiteral("selected"), time == fields_.time},
            {QStringLiteral("identifier"), timeIdentifier_ + QStringLiteral("-history-") + text},
        });
    }
    return chips;
}

QString TaskScheduleDateTimeRowsModel::dueDateLabel() const {
    return QString::fromStdString(l10n::AppShell::TaskDetail::dueDateLabel(locale_));
}

QString TaskScheduleDateTimeRowsModel::dueTimeLabel() const {
    return QString::fromStdString(l10n::AppShell::TaskDetail::dueTimeLabel(locale_));
}

QString TaskScheduleDateTimeRowsModel::invalidMessage() const {
    return QString::fromStdString(l10n::AppShell::TaskDetail::scheduleInvalidMessage(locale_));
}

void TaskScheduleDateTimeRowsModel::writeTime(const QString& time) {
    Fields written = fields_;
    written.time = time.toStdString();
    if (written == fields_) {
        return;
    }
    // Stored before the signal, so a listener reads the new time from fields() and an owner that
    // hands the same fields back is stopped by the equality test in setFields.
    setFields(written);
    Q_EMIT fieldsWritten(fields_);
}

void TaskScheduleDateTimeRowsModel::chooseRecentTime(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < timeHistory_.size()) {
        writeTime(QString::fromStdString(timeHistory_[static_cast<std::size_t>(index)]));
    }
}

void TaskScheduleDateTimeRowsModel::refresh() {
    const auto parsed = app_logic::TaskScheduleFormLogic::parse(fields_);
    // A good parse leaves the code empty, which matches neither error; a code not named below
    // shows no error in these rows either.
    const std::string code = parsed ? std::string() : parsed.error().code;
    dateErrorShown_ = code == "TASK_SCHEDULE_DATE_INVALID";
    timeErrorShown_ =
        code == "TASK_SCHEDULE_TIME_INVALID" || code == "TASK_SCHEDULE_LOCAL_TIME_INVALID";
    calendar_->setDays(app_logic::TaskScheduleCalendarLogic::selectedDay(fields_),
                       app_logic::TaskScheduleCalendarLogic::displayedDay(fields_), today_);
    Q_EMIT rowsChanged();
}

}  // namespace quorla::ui
