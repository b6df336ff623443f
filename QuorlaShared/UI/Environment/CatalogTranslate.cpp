/*
 * Binds the app shell's catalog lookup to one locale and turns its error into a text.
 */
#include "UI/Environment/CatalogTranslate.h"

#include <QLoggingCategory>

#include "L10n/Catalogs/AppShell/AppShellTranslate.h"

namespace quorla::ui {
namespace {

Q_LOGGING_CATEGORY(catalogTranslateLog, "quorla.l10n")

}  // namespace

app_logic::TranslateFunction catalogTranslateFunction(l10n::AppLocale locale) {
    // The locale is captured by value: another locale needs a new function.
    return [locale](std::string_view key, const std::map<std::string, std::string>& placeholders) {
        auto text = l10n::AppShell::translate(locale, key, placeholders);
        if (text) {
            return std::move(*text);
        }
        // Every other reason is logged as a missing count, so a new one needs its own wording
        // here.
        const bool unknown =
            text.error().reason == l10n::AppShell::TranslateError::Reason::unknownKey;
        qCWarning(catalogTranslateLog, "%s: \"%s\"",
                  unknown ? "no catalog holds the key" : "the counted key has no decimal count",
                  text.error().key.c_str());
        return text.error().key;
    };
}

}  // namespace quorla::ui
