/*
 * Turns one row's data and display settings into the lists, maps and texts that QML can read. The
 * deriving is done by TaskListRowViewLogic; the methods here convert its structs and hand it the
 * translator for the locale QML names. Nothing is cached, so each call works from the stored data
 * anew. metaItems and spokenLabel pass the same data and settings, so the row speaks the items it
 * draws.
 */
#include "UI/TaskList/TaskListRowValue.h"

#include <string_view>

#include "AppLogic/TaskList/TaskRowDisplayLogic.h"
#include "UI/Environment/CatalogTranslate.h"
#include "UI/TaskList/RawText.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/TaskList/TaskListRowViewLogic.h"

namespace quorla::ui {

// The settings are filled in here so that a default row can be asked for its items and label like
// one from the host.
TaskListRowValue::TaskListRowValue()
    : displaySettings_(app_logic::TaskRowDisplayLogic::defaultSettings()) {}

QVariantList TaskListRowValue::metaItems(const QString& baseIdentifier,
                                         const QString& appearance) const {
    const TaskListRowAppearance shown =
        domain::fromRawValue<TaskListRowAppearance>(appearance.toStdString())
            .value_or(TaskListRowAppearance::standard);
    QVariantList items;
    for (const TaskListRowMetaItem& item : TaskListRowViewLogic::metaItems(
             data_, displaySettings_, shown, TaskRowIdentifiers{baseIdentifier.toStdString()})) {
        // Stays empty for items other than the assignees, so QML finds a list under "avatars" in
        // each map.
        QVariantList avatars;
        for (const TaskListRowMetaItem::Avatar& avatar : item.avatars) {
            avatars.append(QVariantMap{
                {QStringLiteral("identifier"), QString::fromStdString(avatar.identifier)},
                {QStringLiteral("avatar"),
                 QVariant::fromValue(TaskListAvatarValue(avatar.avatar))}});
        }
        // QML looks these keys up by name at run time, so renaming one here breaks its readers
        // without a build error.
        items.append(QVariantMap{
            {QStringLiteral("item"), qmlRawText(domain::toRawValue(item.item))},
            {QStringLiteral("identifier"), QString::fromStdString(item.identifier)},
            {QStringLiteral("text"), QString::fromStdString(item.text)},
            {QStringLiteral("symbol"), QString::fromStdString(item.symbol.value_or(std::string()))},
            {QStringLiteral("colorPath"), qmlRawText(domain::toRawValue(item.color))},
            {QStringLiteral("avatars"), avatars}});
    }
    return items;
}

QString TaskListRowValue::spokenLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(TaskListRowViewLogic::spokenLabel(
        data_, displaySettings_, catalogTranslateFunction(locale)));
}

QString TaskListRowValue::completionLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(
        TaskListRowViewLogic::completionLabel(data_, catalogTranslateFunction(locale)));
}

QString TaskListRowValue::completionValue(l10n::AppLocale locale) const {
    return QString::fromStdString(
        TaskListRowViewLogic::completionValue(data_.completed, catalogTranslateFunction(locale)));
}

}  // namespace quorla::ui
