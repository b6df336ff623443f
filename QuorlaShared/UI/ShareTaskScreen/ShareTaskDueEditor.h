// The share task screen's due sheet: the schedule being edited, in the composer's date and time
// rows.
#pragma once

#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "UI/Editors/TaskScheduleDateTimeRowsModel.h"

namespace quorla::ui {

// Made by ShareTaskScreenModel as the sheet opens, from the draft's due. Every edit and day pick
// replaces `fields`: a day through TaskScheduleCalendarLogic::select in the device zone, a time
// or a recent-time chip as the rows write it. The recent times are the five fixed ones (the share
// tool keeps no history). The screen model reads `fields` when the sheet goes. Main thread only.
class ShareTaskDueEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the share task screen's model")
    Q_PROPERTY(TaskScheduleDateTimeRowsModel* rows READ rows CONSTANT)

public:
    using Fields = app_logic::TaskScheduleFormFields;

    ShareTaskDueEditor(const Fields& fields, std::optional<app_logic::TaskScheduleDay> today,
                       std::string deviceTimeZone, QObject* parent = nullptr);

    [[nodiscard]] const Fields& fields() const { return fields_; }
    [[nodiscard]] TaskScheduleDateTimeRowsModel* rows() const { return rows_; }

    void selectDay(const app_logic::TaskScheduleDay& day);

private:
    void setFields(const Fields& fields);

    Fields fields_;
    std::string deviceTimeZone_;
    TaskScheduleDateTimeRowsModel* rows_;
};

}  // namespace quorla::ui
