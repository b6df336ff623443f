/*
 * Builds the picker's title and options afresh from the localized catalog on each call and keeps
 * no state, so a caller asks again after the locale changes.
 */
#include "UI/ShareTaskScreen/ShareModePickerRules.h"

#include <string_view>

#include <QVariantMap>

#include "AppLogic/ShareExtraction/ShareTaskMode.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/ShareTaskIdentifiers.h"

namespace quorla::ui {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString shareModeText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariantMap shareModeOption(app_logic::ShareTaskMode mode, const std::string& text,
                            std::string_view identifier) {
    return {{QStringLiteral("value"), shareModeText(domain::toRawValue(mode))},
            {QStringLiteral("text"), shareModeText(text)},
            {QStringLiteral("identifier"), shareModeText(identifier)}};
}

}  // namespace

QString ShareModePickerRules::title(l10n::AppLocale locale) {
    return shareModeText(l10n::AppShell::ShareTask::title(locale));
}

// The task option takes its text from the same catalog entry as title(), so a change to that entry
// alters both.
QVariantList ShareModePickerRules::options(l10n::AppLocale locale) {
    return {
        shareModeOption(app_logic::ShareTaskMode::task, l10n::AppShell::ShareTask::title(locale),
                        ShareTaskIdentifiers::modeTask),
        shareModeOption(app_logic::ShareTaskMode::ai, l10n::AppShell::AiExtraction::title(locale),
                        ShareTaskIdentifiers::modeAI)};
}

}  // namespace quorla::ui
