/*
 * Carries the section's logic over to QML: each call takes its arguments out of the QML value
 * types, asks WorkspaceExitSectionLogic and repacks the answer as strings, variants or maps. A
 * decision travels through QML as an opaque variant and comes back to alert, which unwraps it
 * again. The class holds no state of its own.
 */
#include "UI/Workspace/WorkspaceExitSectionRules.h"

#include <string>

#include <QVariantList>

#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {

namespace {

QString exitText(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

QStringList WorkspaceExitSectionRules::rows(const WorkspaceLeaveAvailabilityValue& leave,
                                            const WorkspaceDeleteAvailabilityValue& delete_,
                                            bool exitInProgress) {
    QStringList names;
    // The returned vector lives until the loop ends, and its order becomes the order of the names.
    for (const WorkspaceExitRow row : WorkspaceExitSectionLogic::rows(
             leave.availability(), delete_.availability(), exitInProgress)) {
        // Without a matching case a row adds no name, so a new WorkspaceExitRow needs a case here
        // to reach QML.
        switch (row) {
            case WorkspaceExitRow::leave:
                names.append(QStringLiteral("leave"));
                break;
            case WorkspaceExitRow::delete_:
                names.append(QStringLiteral("delete"));
                break;
            case WorkspaceExitRow::progress:
                names.append(QStringLiteral("progress"));
                break;
        }
    }
    return names;
}

QVariant WorkspaceExitSectionRules::leaveDecision(const WorkspaceLeaveAvailabilityValue& leave,
                                                  l10n::AppLocale locale) {
    // Wrapped under its own value type, because alert recognises a confirmation by that type.
    return QVariant::fromValue(WorkspaceExitConfirmationValue(
        WorkspaceExitSectionLogic::leaveDecision(leave.availability(), locale)));
}

QVariant WorkspaceExitSectionRules::deleteDecision(const WorkspaceDeleteAvailabilityValue& delete_,
                                                   l10n::AppLocale locale) {
    return QVariant::fromValue(WorkspaceExitConfirmationValue(
        WorkspaceExitSectionLogic::deleteDecision(delete_.availability(), locale)));
}

QVariantMap WorkspaceExitSectionRules::alert(const QVariant& confirmation,
                                             const WorkspaceValue& workspace,
                                             l10n::AppLocale locale) {
    // Must come before the value is read: a failed conversion yields a default-constructed
    // WorkspaceExitConfirmationValue, which holds Leave, so an unrelated variant would otherwise
    // produce the leave alert.
    if (!confirmation.canConvert<WorkspaceExitConfirmationValue>()) {
        return {};
    }
    const auto held = confirmation.value<WorkspaceExitConfirmationValue>();
    const WorkspaceExitAlert made =
        WorkspaceExitSectionLogic::alert(held.confirmation(), workspace.workspace(), locale);
    QVariantList buttons;
    // Keeps the logic's button order. For a delete confirmation this gives two entries, the first
    // with destructive true and the second, the cancel button, with false.
    for (const WorkspaceExitAlertButton& button : made.buttons) {
        buttons.append(QVariantMap{
            {QStringLiteral("label"), exitText(button.label)},
            {QStringLiteral("destructive"),
             button.role == WorkspaceExitAlertButtonRole::destructive},
        });
    }
    // The kind doubles as the name of the step to confirm, except that "blocked" is turned into an
    // empty `confirms` below, since no step follows from it.
    const QString kind = held.kind();
    return {
        {QStringLiteral("title"), exitText(made.title)},
        {QStringLiteral("message"), made.message ? QVariant(exitText(*made.message)) : QVariant()},
        {QStringLiteral("buttons"), buttons},
        {QStringLiteral("confirms"), kind == QStringLiteral("blocked") ? QString() : kind},
    };
}

QVariantMap WorkspaceExitSectionRules::texts(l10n::AppLocale locale) {
    return {
        {QStringLiteral("leave"), exitText(l10n::WorkspaceSharing::leaveWorkspaceLabel(locale))},
        {QStringLiteral("delete"), exitText(l10n::WorkspaceSharing::deleteWorkspaceLabel(locale))},
    };
}

}  // namespace quorla::ui
