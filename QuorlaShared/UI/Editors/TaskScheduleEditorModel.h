// The schedule editor: a private draft of the task's due date, time and reminders, handed back
// whole on done.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "AppLogic/TaskDetail/TaskScheduleCalendarSelection.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Editors/ReminderRowSlot.h"
#include "UI/Editors/TaskDetailFormMetaTypes.h"
#include "UI/Editors/TaskScheduleDateTimeRowsModel.h"
#include "UI/Editors/TaskScheduleReminderRowModel.h"

namespace quorla::ui {

// The draft and the calendar's zone memory start from the committed fields and never see them
// again; nothing is validated on confirm. A picked day takes the draft's zone while a due is set,
// else the zone established in this editor, else the device's. Today follows the draft through
// the host's function. The reminder row exists only while a due is set, fresh each time.
class TaskScheduleEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task detail host")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(TaskScheduleDateTimeRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(TaskScheduleReminderRowModel* reminderRow READ reminderRow NOTIFY reminderRowChanged)
    Q_PROPERTY(bool dueSet READ dueSet NOTIFY draftChanged)
    Q_PROPERTY(QVariant draft READ draft NOTIFY draftChanged)
    Q_PROPERTY(QString dueUnsetMessage READ dueUnsetMessage NOTIFY localeChanged)
    Q_PROPERTY(QString clearDueLabel READ clearDueLabel NOTIFY localeChanged)

public:
    using Fields = app_logic::TaskScheduleFormFields;
    using TodayForFields = std::function<std::optional<app_logic::TaskScheduleDay>(const Fields&)>;

    TaskScheduleEditorModel(const Fields& committedFields, TodayForFields today,
                            std::vector<std::string> timeHistory, std::string deviceTimeZone,
                            std::int64_t reminderMaximum, QObject* parent = nullptr);

    [[nodiscard]] const Fields& fields() const { return fields_; }
    [[nodiscard]] const app_logic::TaskScheduleCalendarSelection& calendarSelection() const {
        return calendarSelection_;
    }
    [[nodiscard]] std::optional<app_logic::TaskScheduleDay> today() const;
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] TaskScheduleDateTimeRowsModel* rows() const { return rows_; }
    // Null while no due is set.
    [[nodiscard]] TaskScheduleReminderRowModel* reminderRow() const { return reminderRow_.row(); }
    [[nodiscard]] bool dueSet() const { return fields_.enabled; }
    [[nodiscard]] QVariant draft() const { return QVariant::fromValue(fields_); }
    [[nodiscard]] QString dueUnsetMessage() const;
    [[nodiscard]] QString clearDueLabel() const;

    void selectDay(const app_logic::TaskScheduleDay& day);
    Q_INVOKABLE void clearDue();
    // Writes the whole draft once through `committedFieldsWritten`.
    Q_INVOKABLE void confirm();

Q_SIGNALS:
    void committedFieldsWritten(const quorla::app_logic::TaskScheduleFormFields& fields);
    void draftChanged();
    void reminderRowChanged();
    void localeChanged();

private:
    void setDraft(const Fields& fields);
    void followDraft();

    Fields fields_;
    app_logic::TaskScheduleCalendarSelection calendarSelection_;
    TodayForFields todayForFields_;
    std::string deviceTimeZone_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    TaskScheduleDateTimeRowsModel* rows_;
    ReminderRowSlot reminderRow_;
};

}  // namespace quorla::ui
