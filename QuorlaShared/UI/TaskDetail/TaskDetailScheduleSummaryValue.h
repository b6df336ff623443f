// A schedule summary as a QML value, so the due row's view computes its texts in the locale it
// is shown in.
#pragma once

#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskDetail/TaskDetailScheduleSummary.h"

namespace quorla::ui {

// The default one is a one-off task without a due.
class TaskDetailScheduleSummaryValue {
    Q_GADGET
    QML_VALUE_TYPE(taskDetailScheduleSummary)

public:
    TaskDetailScheduleSummaryValue() = default;
    explicit TaskDetailScheduleSummaryValue(TaskDetailScheduleSummary summary)
        : summary_(std::move(summary)) {}

    [[nodiscard]] const TaskDetailScheduleSummary& summary() const { return summary_; }

    // The relative-due lines; empty when there are none.
    Q_INVOKABLE QStringList recurrenceDueLines(quorla::l10n::AppLocale locale) const;
    // The one-line text; undefined when it is not set.
    Q_INVOKABLE QVariant displayText(quorla::l10n::AppLocale locale) const;
    // Whether the task repeats, and the name of its kind of repetition ("None" when it does not).
    Q_INVOKABLE bool recurring() const;
    Q_INVOKABLE QString recurrenceText(quorla::l10n::AppLocale locale) const;

    bool operator==(const TaskDetailScheduleSummaryValue&) const = default;

private:
    TaskDetailScheduleSummary summary_;
};

}  // namespace quorla::ui
