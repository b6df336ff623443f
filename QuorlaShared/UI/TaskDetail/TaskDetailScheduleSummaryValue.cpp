#include "UI/TaskDetail/TaskDetailScheduleSummaryValue.h"

#include <QString>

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

}  // namespace quorla::ui
