// The recurrence editor: a private draft of how a task repeats, its validity and its preview,
// handed back whole on done.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "AppLogic/TaskDetail/TaskRecurrenceForm.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Editors/Int64Stepper.h"
#include "UI/Editors/TaskDetailFormMetaTypes.h"

namespace quorla::ui {

// The draft starts from the committed input and never sees it again; choosing a kind changes only
// the kind. The preview is the host's function of the draft when there is one, else the preview
// given at creation. Weekdays are ISO 1-7, Monday first whatever the locale: a chosen one is
// removed wherever it occurs, another is added and the whole list sorted; none may be left.
class TaskRecurrenceEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task detail host")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QVariant draft READ draft NOTIFY draftChanged)
    Q_PROPERTY(int kind READ kindIndex NOTIFY draftChanged)
    Q_PROPERTY(bool ruleShown READ ruleShown NOTIFY draftChanged)
    Q_PROPERTY(bool weekdaysShown READ weekdaysShown NOTIFY draftChanged)
    Q_PROPERTY(bool monthDayShown READ monthDayShown NOTIFY draftChanged)
    Q_PROPERTY(bool unitShown READ unitShown NOTIFY draftChanged)
    Q_PROPERTY(bool invalidShown READ invalidShown NOTIFY draftChanged)
    Q_PROPERTY(Int64Stepper* interval READ interval CONSTANT)
    Q_PROPERTY(QVariantList weekdayChips READ weekdayChips NOTIFY draftChanged)
    Q_PROPERTY(int monthDay READ monthDay NOTIFY draftChanged)
    Q_PROPERTY(int unit READ unitIndex NOTIFY draftChanged)
    Q_PROPERTY(QString time READ time NOTIFY draftChanged)
    Q_PROPERTY(QStringList previewRows READ previewRowTexts NOTIFY draftChanged)
    Q_PROPERTY(QStringList kindNames READ kindNames NOTIFY localeChanged)
    Q_PROPERTY(QStringList monthDayNames READ monthDayNames CONSTANT)
    Q_PROPERTY(QStringList unitNames READ unitNames NOTIFY localeChanged)
    Q_PROPERTY(QVariantMap titles READ titles NOTIFY localeChanged)

public:
    using Input = app_logic::TaskRecurrenceFormInput;
    using PreviewForFields = std::function<std::vector<std::string>(const Input&)>;

    TaskRecurrenceEditorModel(const Input& committed, std::vector<std::string> preview,
                              PreviewForFields previewForFields, QObject* parent = nullptr);
    // Without a preview function: the preview given stays.
    TaskRecurrenceEditorModel(const Input& committed, std::vector<std::string> preview,
                              QObject* parent = nullptr);

    [[nodiscard]] const Input& input() const { return input_; }
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    void setKind(app_logic::TaskRecurrenceKind kind);
    Q_INVOKABLE void setKindIndex(int index);
    // Clamped to 1-1000.
    void setEvery(std::int64_t every);
    Q_INVOKABLE void toggleWeekday(int isoWeekday);
    // Clamped to 1-31.
    Q_INVOKABLE void setMonthDay(int day);
    void setUnit(domain::RecurrenceUnit unit);
    Q_INVOKABLE void setUnitIndex(int index);
    Q_INVOKABLE void setTime(const QString& time);

    [[nodiscard]] bool isValid() const;
    // "{number}. {value}" from 1.
    [[nodiscard]] std::vector<std::string> previewRows() const;
    // Writes the whole draft once through `committedInputWritten`.
    Q_INVOKABLE void confirm();

    [[nodiscard]] QVariant draft() const { return QVariant::fromValue(input_); }
    [[nodiscard]] int kindIndex() const { return static_cast<int>(input_.kind); }
    [[nodiscard]] bool ruleShown() const {
        return input_.kind != app_logic::TaskRecurrenceKind::none;
    }
    [[nodiscard]] bool weekdaysShown() const;
    [[nodiscard]] bool monthDayShown() const;
    [[nodiscard]] bool unitShown() const;
    [[nodiscard]] bool invalidShown() const { return ruleShown() && !isValid(); }
    [[nodiscard]] Int64Stepper* interval() const { return interval_; }
    // One map per ISO weekday: "label", "selected", "identifier".
    [[nodiscard]] QVariantList weekdayChips() const;
    [[nodiscard]] int monthDay() const { return static_cast<int>(input_.monthDay); }
    [[nodiscard]] int unitIndex() const { return static_cast<int>(input_.unit); }
    [[nodiscard]] QString time() const { return QString::fromStdString(input_.time); }
    [[nodiscard]] QStringList previewRowTexts() const;
    [[nodiscard]] QStringList kindNames() const;
    // 1 to 31 as the system locale writes them.
    [[nodiscard]] QStringList monthDayNames() const;
    [[nodiscard]] QStringList unitNames() const;
    // "kind", "interval", "weekdays", "monthDay", "unit", "time", "preview", "invalid".
    [[nodiscard]] QVariantMap titles() const;

Q_SIGNALS:
    void committedInputWritten(const quorla::app_logic::TaskRecurrenceFormInput& input);
    void draftChanged();
    void localeChanged();

private:
    void setDraft(const Input& input);

    Input input_;
    std::vector<std::string> preview_;
    PreviewForFields previewForFields_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    Int64Stepper* interval_;
};

}  // namespace quorla::ui
