/*
 * Hands QML the composer's sizes, texts and computed values through static functions that keep no
 * state. Fixed numbers come from the constants here, the floating elevation token and the option
 * logic. The functions taking a QVariant first turn undefined or null into an empty optional, then
 * leave the actual work to the layout logic or the input configuration.
 */
#include "UI/TaskList/TaskListComposerStyle.h"

#include <optional>

#include "DesignTokens/DesignTokens.h"
#include "UI/Environment/CatalogTranslate.h"
#include "UI/TaskList/TaskListComposerInputConfiguration.h"
#include "UI/TaskList/TaskListComposerLayoutLogic.h"
#include "UI/TaskList/TaskListComposerOptionLogic.h"

namespace quorla::ui {

namespace {

constexpr double kTaskListComposerButtonWidth = 48;
constexpr double kTaskListComposerInputRowHeight = 48;

}  // namespace

TaskListComposerStyle::TaskListComposerStyle(QObject* parent) : QObject(parent) {}

double TaskListComposerStyle::buttonWidth() {
    return kTaskListComposerButtonWidth;
}

double TaskListComposerStyle::minimumInputRowHeight() {
    return kTaskListComposerInputRowHeight;
}

double TaskListComposerStyle::shadowBlur() {
    return design_tokens::Elevation::floating.blurRadius;
}

double TaskListComposerStyle::shadowOffsetY() {
    return design_tokens::Elevation::floating.offsetY;
}

double TaskListComposerStyle::creatingOpacity() {
    return TaskListComposerOptionLogic::kCreatingOpacity;
}

double TaskListComposerStyle::listTitleMaximumWidth() {
    return TaskListComposerOptionLogic::kListTitleMaximumWidth;
}

double TaskListComposerStyle::assigneePopoverWidth() {
    return TaskListComposerOptionLogic::kAssigneePopoverWidth;
}

// An equality, not a threshold: a size added beyond this one would return false until it is named
// here too.
bool TaskListComposerStyle::buttonUnderCard(DynamicTypeSize dynamicTypeSize) {
    return dynamicTypeSize == DynamicTypeSize::accessibility5;
}

QVariantMap TaskListComposerStyle::placementInsets(double availableWidth, const QVariant& region) {
    std::optional<app_logic::TaskListColumnRegion> columnRegion;
    // Null is ruled out separately, so that it means no region and not a region of zeros.
    if (region.canConvert<QVariantMap>() && !region.isNull()) {
        const QVariantMap map = region.toMap();
        columnRegion.emplace();
        columnRegion->minX = map.value(QStringLiteral("minX")).toDouble();
        columnRegion->width = map.value(QStringLiteral("width")).toDouble();
    }
    const TaskListComposerInsets insets =
        TaskListComposerLayoutLogic::placementInsets(availableWidth, columnRegion);
    // QML looks these keys up by name; a renamed key would compile and then read as undefined
    // there.
    return {{QStringLiteral("leading"), insets.leading},
            {QStringLiteral("width"), insets.width},
            {QStringLiteral("trailing"), insets.trailing}};
}

uikit_text::TextInputConfigurationValue TaskListComposerStyle::inputConfiguration(
    l10n::AppLocale locale, const QString& inputIdentifier, const QVariant& error, bool creating,
    const ThemeValue& theme) {
    // `toString` would turn undefined and null into an empty text, which as a filled optional
    // would count as an error, so both are sorted out first.
    const std::optional<std::string> errorText = error.isValid() && !error.isNull()
                                                     ? std::optional(error.toString().toStdString())
                                                     : std::nullopt;
    return uikit_text::TextInputConfigurationValue(taskListComposerInputConfiguration(
        locale, inputIdentifier.toStdString(), errorText, creating, theme.theme().colors));
}

QString TaskListComposerStyle::createLabel(l10n::AppLocale locale) {
    // No variables are passed, so the key has to name a text that needs none.
    return QString::fromStdString(catalogTranslateFunction(locale)("taskList.createLabel", {}));
}

QString TaskListComposerStyle::aiExtractionTitle(l10n::AppLocale locale) {
    return QString::fromStdString(catalogTranslateFunction(locale)("aiExtraction.title", {}));
}

}  // namespace quorla::ui
