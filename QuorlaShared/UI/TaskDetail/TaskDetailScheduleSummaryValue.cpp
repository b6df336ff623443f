#include "UI/TaskDetail/TaskDetailScheduleSummaryValue.h"

#include <QString>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

QStringList TaskDetailScheduleSummaryValue::recurrenceDueLines(l10n::AppLocale locale) const {
    QStringList lines;
    for (const std::string& line :
         summary_.recurrenceDueLines(locale).value_or(std::vector<std::string>{})) {
        lines.push_back(QString::fromStdString(line));
    }
    return lines;
}

QVariant TaskDetailScheduleSummaryValue::displayText(l10n::AppLocale locale) const {
    const auto text = summary_.displayText(locale);
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

bool TaskDetailScheduleSummaryValue::recurring() const {
    return summary_.recurrenceKind != app_logic::TaskRecurrenceKind::none;
}

QString TaskDetailScheduleSummaryValue::recurrenceText(l10n::AppLocale locale) const {
    namespace texts = l10n::AppShell::TaskDetail;
    using enum app_logic::TaskRecurrenceKind;
    switch (summary_.recurrenceKind) {
        case none:
            break;
        case scheduledDaily:
            return QString::fromStdString(texts::recurrenceDailyLabel(locale));
        case scheduledWeekly:
            return QString::fromStdString(texts::recurrenceWeeklyLabel(locale));
        case scheduledMonthly:
            return QString::fromStdString(texts::recurrenceMonthlyLabel(locale));
        case completionBased:
            return QString::fromStdString(texts::recurrenceCompletionLabel(locale));
    }
    return QString::fromStdString(texts::recurrenceNoneLabel(locale));
}

}  // namespace quorla::ui
