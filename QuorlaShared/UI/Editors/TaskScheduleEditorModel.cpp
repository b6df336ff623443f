/*
 * Routes each change of the draft, whether a picked day, a time from the rows, new reminder
 * offsets or a cleared due, through setDraft. That stores the draft, pushes it down to the rows
 * and the reminder row with followDraft, and then emits draftChanged. The owner hears of the
 * fields only when confirm emits them.
 */
#include "UI/Editors/TaskScheduleEditorModel.h"

#include <utility>

#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

TaskScheduleEditorModel::TaskScheduleEditorModel(const Fields& committedFields,
                                                 TodayForFields today,
                                                 std::vector<std::string> timeHistory,
                                                 std::string deviceTimeZone,
                                                 std::int64_t reminderMaximum, QObject* parent)
    : QObject(parent),
      fields_(committedFields),
      calendarSelection_(committedFields),
      todayForFields_(std::move(today)),
      deviceTimeZone_(std::move(deviceTimeZone)),
      rows_(new TaskScheduleDateTimeRowsModel(QStringLiteral("app-shell-task-detail-due-date"),
                                              QStringLiteral("app-shell-task-detail-due-time"),
                                              this)),
      reminderRow_(this, reminderMaximum, [this](const std::vector<std::int64_t>& offsets) {
          // Starts from the draft as it is at the time of the call, so only the offsets are
          // replaced and a day or time chosen since then is kept.
          Fields written = fields_;
          written.reminderOffsetsSeconds = offsets;
          setDraft(written);
      }) {
    rows_->setTimeHistory(std::move(timeHistory));
    rows_->onSelectDay = [this](const app_logic::TaskScheduleDay& day) { selectDay(day); };
    connect(rows_, &TaskScheduleDateTimeRowsModel::fieldsWritten, this,
            [this](const Fields& written) { setDraft(written); });
    // setDraft would ignore the committed fields as equal to the draft, so the first push to the
    // children is made directly.
    followDraft();
}

std::optional<app_logic::TaskScheduleDay> TaskScheduleEditorModel::today() const {
    // Without a host function there is no today, and the calendar is given none.
    return todayForFields_ ? todayForFields_(fields_) : std::nullopt;
}

void TaskScheduleEditorModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    rows_->setLocale(locale);
    // The fields are those of the last followDraft; only the locale is new to the row.
    reminderRow_.follow(fields_.enabled, fields_.reminderOffsetsSeconds, locale_);
    Q_EMIT localeChanged();
}

QString TaskScheduleEditorModel::dueUnsetMessage() const {
    return QString::fromStdString(l10n::AppShell::TaskDetail::dueUnsetMessage(locale_));
}

QString TaskScheduleEditorModel::clearDueLabel() const {
    return QString::fromStdString(l10n::AppShell::TaskDetail::clearDueLabel(locale_));
}

void TaskScheduleEditorModel::selectDay(const app_logic::TaskScheduleDay& day) {
    setDraft(calendarSelection_.select(day, fields_, deviceTimeZone_));
}

void TaskScheduleEditorModel::clearDue() {
    setDraft(app_logic::TaskScheduleCalendarLogic::clear(fields_));
}

void TaskScheduleEditorModel::confirm() {
    // The draft stays as it is, so a second confirm emits the same fields again.
    Q_EMIT committedFieldsWritten(fields_);
}

void TaskScheduleEditorModel::setDraft(const Fields& fields) {
    // Ends the round trip of a time: the rows emit fieldsWritten, the draft takes it, and the push
    // back finds the rows already equal.
    if (fields == fields_) {
        return;
    }
    fields_ = fields;
    // The children follow before draftChanged, so its listeners find them in step with the draft.
    followDraft();
    Q_EMIT draftChanged();
}

void TaskScheduleEditorModel::followDraft() {
    rows_->setFields(fields_);
    // Today is computed from the draft, so it is asked for again after each change, even when only
    // the time or the reminders differ.
    rows_->setToday(today());
    if (reminderRow_.follow(fields_.enabled, fields_.reminderOffsetsSeconds, locale_)) {
        Q_EMIT reminderRowChanged();
    }
}

}  // namespace quorla::ui
