// The composer's due sheet: a private copy of the new task's schedule, edited by the calendar and
// the time rows and handed back to the composer only on done.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QObject>
#include <QVariant>

#include "AppLogic/TaskDetail/TaskScheduleCalendarSelection.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "UI/Editors/TaskScheduleDateTimeRowsModel.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {

// Where the sheet reads now and the device's zone; none reads the system's wall time and
// QTimeZone::systemTimeZoneId().
struct TaskListComposerScheduleEnvironment {
    std::shared_ptr<runtime::Clock> clock;
    std::function<std::string()> deviceTimeZone;
};

// Seeded once from the committed fields when the sheet opens; afterwards the composer's updates
// only move what done compares against, today and the recent times. A picked day takes the
// calendar's remembered zone (TaskScheduleCalendarSelection) and, for a task without due, the
// default time of that day; nothing leaves until `commit`. Main thread only.
class TaskListComposerScheduleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composer as its due sheet opens")
    Q_PROPERTY(TaskScheduleDateTimeRowsModel* rows READ rows CONSTANT)
    // A MacDraft of the working copy and the picked day, for the sheet's done.
    Q_PROPERTY(QVariant draft READ draft NOTIFY draftChanged)

public:
    using Fields = app_logic::TaskScheduleFormFields;

    // What done hands back: equal with equal fields and the same picked day or none.
    struct MacDraft {
        Fields fields;
        std::optional<app_logic::TaskScheduleDay> selectedDay;

        bool operator==(const MacDraft&) const = default;
    };

    struct Callbacks {
        std::function<void(const app_logic::TaskScheduleDay&)> onSelectDay;
        std::function<void(const Fields&)> onSelectSchedule;
    };

    TaskListComposerScheduleModel(const Fields& committedFields,
                                  std::optional<app_logic::TaskScheduleDay> today,
                                  std::vector<std::string> timeHistory, Callbacks callbacks,
                                  TaskListComposerScheduleEnvironment environment,
                                  QObject* parent = nullptr);

    // The composer's current schedule, today and recent times; the working copy stays.
    void follow(const Fields& committedFields, std::optional<app_logic::TaskScheduleDay> today,
                std::vector<std::string> timeHistory);

    [[nodiscard]] const Fields& fields() const { return fields_; }
    [[nodiscard]] const std::optional<app_logic::TaskScheduleDay>& selectedDay() const {
        return selectedDay_;
    }
    [[nodiscard]] const app_logic::TaskScheduleCalendarSelection& calendarSelection() const {
        return calendarSelection_;
    }
    [[nodiscard]] TaskScheduleDateTimeRowsModel* rows() const { return rows_; }
    [[nodiscard]] QVariant draft() const;

    // The calendar's pick: the day in the remembered zone; without a due before, at the day's
    // default time when it has one.
    void selectDay(const app_logic::TaskScheduleDay& day);
    // Nothing when the draft's fields are the committed ones; else the picked day first, then
    // the fields.
    void commit(const MacDraft& draft);
    // `commit` of a MacDraft value; anything else is ignored.
    Q_INVOKABLE void commitDraft(const QVariant& draft);

Q_SIGNALS:
    void draftChanged();

private:
    [[nodiscard]] double nowMilliseconds() const;
    [[nodiscard]] std::string deviceTimeZone() const;
    void setWorking(const Fields& fields, const std::optional<app_logic::TaskScheduleDay>& day);

    Fields committed_;
    Fields fields_;
    app_logic::TaskScheduleCalendarSelection calendarSelection_;
    std::optional<app_logic::TaskScheduleDay> selectedDay_;
    Callbacks callbacks_;
    TaskListComposerScheduleEnvironment environment_;
    TaskScheduleDateTimeRowsModel* rows_;
};

}  // namespace quorla::ui

Q_DECLARE_METATYPE(quorla::ui::TaskListComposerScheduleModel::MacDraft)
