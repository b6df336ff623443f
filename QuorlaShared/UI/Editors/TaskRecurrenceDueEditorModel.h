// The due of a recurring task, relative to each appearance: none, the same day or days after it,
// at a time of day, with its reminders. A private draft, handed back on done.
#pragma once

#include <cstdint>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "AppLogic/TaskDetail/TaskRecurrenceForm.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Editors/Int64Stepper.h"
#include "UI/Editors/ReminderRowSlot.h"
#include "UI/Editors/TaskScheduleReminderRowModel.h"

namespace quorla::ui {

// What the editor sheet's draft carries: equal when the fields are and the offsets are, in order.
struct TaskRecurrenceDueDraft {
    app_logic::TaskRecurrenceDueFields fields;
    std::vector<std::int64_t> offsets;

    bool operator==(const TaskRecurrenceDueDraft&) const = default;
};

}  // namespace quorla::ui

Q_DECLARE_METATYPE(quorla::ui::TaskRecurrenceDueDraft)

namespace quorla::ui {

// Mode 0 (none) while disabled, 1 (same day) at 0 days, 2 (after days) otherwise; derived, never
// stored. Choosing none empties the draft's reminders; after days raises 0 days to 1. The relative
// due is checked against the host's recurrence only when that gives a rule. Done writes the
// fields, and the offsets only when the fields are enabled.
class TaskRecurrenceDueEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task detail host")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QVariant draft READ draftValue NOTIFY draftChanged)
    Q_PROPERTY(int mode READ mode NOTIFY draftChanged)
    Q_PROPERTY(QStringList modeNames READ modeNames NOTIFY draftChanged)
    Q_PROPERTY(QString modeValueText READ modeValueText NOTIFY draftChanged)
    Q_PROPERTY(bool dueSet READ dueSet NOTIFY draftChanged)
    Q_PROPERTY(bool daysShown READ daysShown NOTIFY draftChanged)
    Q_PROPERTY(QString time READ time NOTIFY draftChanged)
    Q_PROPERTY(bool invalidShown READ invalidShown NOTIFY draftChanged)
    Q_PROPERTY(Int64Stepper* days READ days CONSTANT)
    Q_PROPERTY(TaskScheduleReminderRowModel* reminderRow READ reminderRow NOTIFY reminderRowChanged)
    Q_PROPERTY(QVariantMap titles READ titles NOTIFY draftChanged)

public:
    using Fields = app_logic::TaskRecurrenceDueFields;
    using Offsets = std::vector<std::int64_t>;
    // What the editor sheet's draft carries.
    using MacDraft = TaskRecurrenceDueDraft;

    TaskRecurrenceDueEditorModel(const Fields& committedFields, const Offsets& committedOffsets,
                                 app_logic::TaskRecurrenceFormInput recurrence,
                                 std::int64_t reminderMaximum, QObject* parent = nullptr);

    [[nodiscard]] const MacDraft& draft() const { return draft_; }
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] int mode() const;
    Q_INVOKABLE void setMode(int mode);
    // Clamped to 1 to 2^53 - 1, the stepper's range.
    void setDaysAfterAppearance(std::int64_t days);
    Q_INVOKABLE void setTime(const QString& time);
    [[nodiscard]] bool relativeDueInvalid() const;
    Q_INVOKABLE void confirm();

    [[nodiscard]] QVariant draftValue() const { return QVariant::fromValue(draft_); }
    [[nodiscard]] QStringList modeNames() const;
    [[nodiscard]] QString modeValueText() const;
    [[nodiscard]] bool dueSet() const { return draft_.fields.enabled; }
    [[nodiscard]] bool daysShown() const {
        return dueSet() && draft_.fields.daysAfterAppearance != 0;
    }
    [[nodiscard]] QString time() const { return QString::fromStdString(draft_.fields.time); }
    [[nodiscard]] bool invalidShown() const { return dueSet() && relativeDueInvalid(); }
    [[nodiscard]] Int64Stepper* days() const { return days_; }
    // Null while the due is disabled.
    [[nodiscard]] TaskScheduleReminderRowModel* reminderRow() const { return reminderRow_.row(); }
    // "mode", "days", "time", "invalid", "explanation".
    [[nodiscard]] QVariantMap titles() const;

Q_SIGNALS:
    void committedFieldsWritten(const quorla::app_logic::TaskRecurrenceDueFields& fields);
    void committedOffsetsWritten(const std::vector<std::int64_t>& offsets);
    void draftChanged();
    void reminderRowChanged();
    void localeChanged();

private:
    void setDraft(const TaskRecurrenceDueDraft& draft);
    void followDraft();

    TaskRecurrenceDueDraft draft_;
    app_logic::TaskRecurrenceFormInput recurrence_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    Int64Stepper* days_;
    ReminderRowSlot reminderRow_;
};

}  // namespace quorla::ui
