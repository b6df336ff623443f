// The date and time rows of the schedule editors: the month calendar, the time picker or the raw
// time text, the recent-time chips and the date and time errors of the form parse.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Editors/TaskDetailFormMetaTypes.h"
#include "UI/Editors/TaskScheduleCalendarModel.h"

namespace quorla::ui {

// Over the owner's fields, parsed again on every change. Only the time is written here (the
// picker, a recent-time chip), through `fieldsWritten`; a picked day goes to `onSelectDay`,
// since the owner decides what a day does to the due and its zone. The date error shows for
// "TASK_SCHEDULE_DATE_INVALID", the time error for "TASK_SCHEDULE_TIME_INVALID" and
// "TASK_SCHEDULE_LOCAL_TIME_INVALID"; the date is checked first, so never both.
class TaskScheduleDateTimeRowsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor that shows the rows")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(TaskScheduleCalendarModel* calendar READ calendar CONSTANT)
    Q_PROPERTY(QString calendarIdentifier READ calendarIdentifier CONSTANT)
    Q_PROPERTY(QString timeIdentifier READ timeIdentifier CONSTANT)
    Q_PROPERTY(bool timeRowShown READ timeRowShown NOTIFY rowsChanged)
    Q_PROPERTY(bool timePickerShown READ timePickerShown NOTIFY rowsChanged)
    Q_PROPERTY(QString time READ time NOTIFY rowsChanged)
    Q_PROPERTY(bool dateErrorShown READ dateErrorShown NOTIFY rowsChanged)
    Q_PROPERTY(bool timeErrorShown READ timeErrorShown NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList historyChips READ historyChips NOTIFY rowsChanged)
    Q_PROPERTY(QString dueDateLabel READ dueDateLabel NOTIFY rowsChanged)
    Q_PROPERTY(QString dueTimeLabel READ dueTimeLabel NOTIFY rowsChanged)
    Q_PROPERTY(QString invalidMessage READ invalidMessage NOTIFY rowsChanged)

public:
    using Fields = app_logic::TaskScheduleFormFields;

    TaskScheduleDateTimeRowsModel(QString calendarIdentifier, QString timeIdentifier,
                                  QObject* parent = nullptr);

    std::function<void(const app_logic::TaskScheduleDay&)> onSelectDay;

    [[nodiscard]] const Fields& fields() const { return fields_; }
    void setFields(const Fields& fields);
    void setToday(const std::optional<app_logic::TaskScheduleDay>& today);
    // Strict "HH:mm" texts, shown in this order.
    void setTimeHistory(std::vector<std::string> history);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] TaskScheduleCalendarModel* calendar() const { return calendar_; }
    [[nodiscard]] QString calendarIdentifier() const { return calendarIdentifier_; }
    [[nodiscard]] QString timeIdentifier() const { return timeIdentifier_; }
    [[nodiscard]] bool timeRowShown() const { return fields_.enabled; }
    [[nodiscard]] bool timePickerShown() const;
    [[nodiscard]] QString time() const { return QString::fromStdString(fields_.time); }
    [[nodiscard]] bool dateErrorShown() const { return dateErrorShown_; }
    [[nodiscard]] bool timeErrorShown() const { return timeErrorShown_; }
    // One map per recent time: "time", "label", "selected", "identifier".
    [[nodiscard]] QVariantList historyChips() const;
    [[nodiscard]] QString dueDateLabel() const;
    [[nodiscard]] QString dueTimeLabel() const;
    [[nodiscard]] QString invalidMessage() const;

    // The picker's new "HH:mm" text.
    Q_INVOKABLE void writeTime(const QString& time);
    // The recent time at `index` as the time.
    Q_INVOKABLE void chooseRecentTime(int index);

Q_SIGNALS:
    void fieldsWritten(const quorla::app_logic::TaskScheduleFormFields& fields);
    void rowsChanged();
    void localeChanged();

private:
    void refresh();

    QString calendarIdentifier_;
    QString timeIdentifier_;
    TaskScheduleCalendarModel* calendar_;
    Fields fields_;
    std::optional<app_logic::TaskScheduleDay> today_;
    std::vector<std::string> timeHistory_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    bool dateErrorShown_ = false;
    bool timeErrorShown_ = false;
};

}  // namespace quorla::ui
