/*
 * Keeps the composer's schedule (`committed_`) apart from the sheet's working copy (`fields_` with
 * `selectedDay_`). Calendar picks and edits in the time rows both end in `setWorking`, which
 * stores the change, shows it in the rows and announces a new draft. `draft` packs the working
 * copy into a QVariant that comes back through `commitDraft`, and only `commit` calls the
 * composer's callbacks.
 */
#include "UI/TaskList/TaskListComposerScheduleModel.h"

#include <utility>

#include <QDateTime>
#include <QTimeZone>

#include "AppLogic/TaskList/TaskQuickDueLogic.h"
#include "Runtime/Clock.h"
#include "UI/Identifiers/TaskListIdentifiers.h"

namespace quorla::ui {

TaskListComposerScheduleModel::TaskListComposerScheduleModel(
    const Fields& committedFields, std::optional<app_logic::TaskScheduleDay> today,
    std::vector<std::string> timeHistory, Callbacks callbacks,
    TaskListComposerScheduleEnvironment environment, QObject* parent)
    : QObject(parent),
      committed_(committedFields),
      fields_(committedFields),
      calendarSelection_(committedFields),
      callbacks_(std::move(callbacks)),
      environment_(std::move(environment)),
      rows_(new TaskScheduleDateTimeRowsModel(
          QString::fromUtf8(TaskListIdentifiers::composerCalendar),
          QString::fromUtf8(TaskListIdentifiers::composerTime), this)) {
    // Filled before the handlers below are attached, so nothing the rows report meanwhile can
    // reach the working copy.
    rows_->setFields(fields_);
    rows_->setToday(today);
    rows_->setTimeHistory(std::move(timeHistory));
    rows_->onSelectDay = [this](const app_logic::TaskScheduleDay& day) { selectDay(day); };
    // A typed time or a recent-time chip edits the working copy only.
    connect(rows_, &TaskScheduleDateTimeRowsModel::fieldsWritten, this,
            [this](const Fields& written) { setWorking(written, selectedDay_); });
}

void TaskListComposerScheduleModel::follow(const Fields& committedFields,
                                           std::optional<app_logic::TaskScheduleDay> today,
                                           std::vector<std::string> timeHistory) {
    // Moves what `commit` compares against: with 10:00 in the draft, an update from 09:00 to 10:00
    // turns done into a no-op.
    committed_ = committedFields;
    rows_->setToday(today);
    rows_->setTimeHistory(std::move(timeHistory));
}

QVariant TaskListComposerScheduleModel::draft() const {
    return QVariant::fromValue(MacDraft{.fields = fields_, .selectedDay = selectedDay_});
}

double TaskListComposerScheduleModel::nowMilliseconds() const {
    return environment_.clock ? environment_.clock->nowMilliseconds()
                              : static_cast<double>(QDateTime::currentMSecsSinceEpoch());
}

std::string TaskListComposerScheduleModel::deviceTimeZone() const {
    return environment_.deviceTimeZone ? environment_.deviceTimeZone()
                                       : QTimeZone::systemTimeZoneId().toStdString();
}

void TaskListComposerScheduleModel::selectDay(const app_logic::TaskScheduleDay& day) {
    const Fields before = fields_;
    const std::string zone = deviceTimeZone();
    Fields picked = calendarSelection_.select(day, before, zone);
    // Tests `before`, not `picked`, because the pick itself may have enabled the due. A task
    // already due at 18:00 gets no default time here; without a default, the time from `select`
    // stays.
    if (!before.enabled) {
        if (auto time =
                app_logic::TaskQuickDueLogic::defaultTime(picked.date, nowMilliseconds(), zone)) {
            picked.time = std::move(*time);
        }
    }
    setWorking(picked, day);
}

void TaskListComposerScheduleModel::commit(const MacDraft& draft) {
    if (draft.fields == committed_) {
        return;
    }
    // Set only after a calendar pick; later time edits keep it. The fields follow the day, so a
    // time changed after the pick is the last thing the composer hears.
    if (draft.selectedDay && callbacks_.onSelectDay) {
        callbacks_.onSelectDay(*draft.selectedDay);
    }
    if (callbacks_.onSelectSchedule) {
        callbacks_.onSelectSchedule(draft.fields);
    }
}

void TaskListComposerScheduleModel::commitDraft(const QVariant& draft) {
    // Without this test `value` would yield a default-constructed draft for a foreign type, and
    // that would be committed like a real edit.
    if (draft.metaType() == QMetaType::fromType<MacDraft>()) {
        commit(draft.value<MacDraft>());
    }
}

void TaskListComposerScheduleModel::setWorking(
    const Fields& fields, const std::optional<app_logic::TaskScheduleDay>& day) {
    // The day counts too, since the draft carries it. Because the members are stored before the
    // rows are updated, a report of the same fields from the rows would stop here.
    if (fields == fields_ && day == selectedDay_) {
        return;
    }
    fields_ = fields;
    selectedDay_ = day;
    rows_->setFields(fields_);
    Q_EMIT draftChanged();
}

}  // namespace quorla::ui
