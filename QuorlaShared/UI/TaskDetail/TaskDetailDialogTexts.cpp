/*
 * Gathers the header menu's and both confirmation dialogs' labels into one map, so QML makes a
 * single call per locale and reads the texts by key.
 */
#include "UI/TaskDetail/TaskDetailDialogTexts.h"

#include <string>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

TaskDetailDialogTexts::TaskDetailDialogTexts(QObject* parent) : QObject(parent) {}

QVariantMap TaskDetailDialogTexts::texts(l10n::AppLocale locale) const {
    namespace texts = l10n::AppShell::TaskDetail;
    // Takes the catalog function itself, so each entry below names its text once and all share the
    // same locale.
    const auto text = [locale](std::string (*catalog)(l10n::AppLocale)) {
        return QString::fromStdString(catalog(locale));
    };
    // The keys are the contract with QML, where a misspelt one reads as undefined. Those starting
    // with "delete" are the task's; those starting with "attachment" belong to the attachment's
    // dialog.
    return {{QStringLiteral("more"), text(&texts::moreMenuLabel)},
            {QStringLiteral("delete"), text(&texts::deleteLabel)},
            {QStringLiteral("moveToList"), text(&texts::moveToListLabel)},
            {QStringLiteral("deleteTitle"), text(&texts::deleteDialogTitle)},
            {QStringLiteral("deleteMessage"), text(&texts::deleteDialogMessage)},
            {QStringLiteral("deleteCancel"), text(&texts::deleteCancelLabel)},
            {QStringLiteral("deleteConfirm"), text(&texts::deleteConfirmLabel)},
            {QStringLiteral("attachmentTitle"), text(&texts::attachmentDeleteDialogTitle)},
            {QStringLiteral("attachmentMessage"), text(&texts::attachmentDeleteDialogMessage)},
            {QStringLiteral("attachmentCancel"), text(&texts::attachmentDeleteCancelLabel)},
            {QStringLiteral("attachmentConfirm"), text(&texts::attachmentDeleteConfirmLabel)}};
}

}  // namespace quorla::ui
