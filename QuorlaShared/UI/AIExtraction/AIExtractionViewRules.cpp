/*
 * Gathers the source image views' localized texts into one map for QML and passes a time on to the
 * free function that computes the scan line's phase; it keeps no state.
 */
#include "UI/AIExtraction/AIExtractionViewRules.h"

#include <QString>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/AIExtraction/AIExtractionScanLine.h"

namespace quorla::ui {

QVariantMap AIExtractionViewRules::texts(l10n::AppLocale locale) {
    namespace texts = l10n::AppShell::AiExtraction;
    return {
        {QStringLiteral("addImage"), QString::fromStdString(texts::addImage(locale))},
        {QStringLiteral("removeImage"), QString::fromStdString(texts::removeImage(locale))},
        {QStringLiteral("choosePhoto"), QString::fromStdString(texts::choosePhoto(locale))},
        {QStringLiteral("modePhoto"), QString::fromStdString(texts::modePhoto(locale))},
        {QStringLiteral("cancel"), QString::fromStdString(texts::cancel(locale))},
    };
}

double AIExtractionViewRules::scanLinePhase(double secondsSince1970) {
    // Qualified on purpose: the bare name would find this member first and call itself without
    // end.
    return quorla::ui::scanLinePhase(secondsSince1970);
}

}  // namespace quorla::ui
