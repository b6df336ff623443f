/*
 * Keeps the schedule being edited and its rows model in step: a picked day or a change written by
 * the rows ends in setFields, which stores it and passes it back to the rows.
 */
#include "UI/ShareTaskScreen/ShareTaskDueEditor.h"

#include <utility>

#include <QString>

#include "AppLogic/TaskDetail/TaskDueTimeHistoryLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "UI/Identifiers/TaskListIdentifiers.h"

namespace quorla::ui {

ShareTaskDueEditor::ShareTaskDueEditor(const Fields& fields,
                                       std::optional<app_logic::TaskScheduleDay> today,
                                       std::string deviceTimeZone, QObject* parent)
    : QObject(parent),
      fields_(fields),
      deviceTimeZone_(std::move(deviceTimeZone)),
      rows_(new TaskScheduleDateTimeRowsModel(
          QString::fromUtf8(TaskListIdentifiers::composerCalendar),
          QString::fromUtf8(TaskListIdentifiers::composerTime), this)) {
    namespace history = app_logic::TaskDueTimeHistoryLogic;
    // The rows are filled before fieldsWritten is connected, so this first fill cannot come back
    // as an edit.
    rows_->setFields(fields_);
    rows_->setToday(today);
    rows_->setTimeHistory(history::displayTimes(history::initialEntries()));
    rows_->onSelectDay = [this](const app_logic::TaskScheduleDay& day) { selectDay(day); };
    connect(rows_, &TaskScheduleDateTimeRowsModel::fieldsWritten, this,
            [this](const Fields& written) { setFields(written); });
}

void ShareTaskDueEditor::selectDay(const app_logic::TaskScheduleDay& day) {
    setFields(app_logic::TaskScheduleCalendarLogic::select(day, fields_, deviceTimeZone_));
}

void ShareTaskDueEditor::setFields(const Fields& fields) {
    // Stops the round trip: fields the rows send back unchanged equal the stored copy and go no
    // further.
    if (fields == fields_) {
        return;
    }
    fields_ = fields;
    rows_->setFields(fields_);
}

}  // namespace quorla::ui
