/*
 * Maps the kind of start-up screen to a variant name and to its catalogue title and message. The
 * functions keep no state: the result depends on the arguments, so a binding gets new texts by
 * passing a new locale. Each falls back to the error set for a value outside the enumerators.
 */
#include "UI/Startup/BootstrapTexts.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {

// These names are identifiers rather than display text, so they take no locale and must match what
// their readers compare with.
QString BootstrapTexts::variant(BootstrapScreenCopy copy) const {
    switch (copy) {
        case BootstrapScreenCopy::loading:
            return QStringLiteral("loading");
        case BootstrapScreenCopy::offline:
            return QStringLiteral("offline");
        case BootstrapScreenCopy::error:
            return QStringLiteral("error");
        case BootstrapScreenCopy::updateRequired:
            return QStringLiteral("updateRequired");
    }
    // Reached only by a value cast from outside the enum. The switch has no default, which lets
    // compiler warnings point out a newly added enumerator.
    return QStringLiteral("error");
}

QString BootstrapTexts::title(BootstrapScreenCopy copy, l10n::AppLocale locale) const {
    namespace Bootstrap = l10n::AppShell::Bootstrap;
    switch (copy) {
        case BootstrapScreenCopy::loading:
            return QString::fromStdString(Bootstrap::title(locale));
        case BootstrapScreenCopy::offline:
            return QString::fromStdString(Bootstrap::Offline::title(locale));
        case BootstrapScreenCopy::error:
            return QString::fromStdString(Bootstrap::Error::title(locale));
        case BootstrapScreenCopy::updateRequired:
            return QString::fromStdString(Bootstrap::Update::title(locale));
    }
    return QString::fromStdString(Bootstrap::Error::title(locale));
}

// Keep the cases in step with `title`, or a screen would pair one kind's title with another's
// message.
QString BootstrapTexts::message(BootstrapScreenCopy copy, l10n::AppLocale locale) const {
    namespace Bootstrap = l10n::AppShell::Bootstrap;
    switch (copy) {
        case BootstrapScreenCopy::loading:
            return QString::fromStdString(Bootstrap::message(locale));
        case BootstrapScreenCopy::offline:
            return QString::fromStdString(Bootstrap::Offline::message(locale));
        case BootstrapScreenCopy::error:
            return QString::fromStdString(Bootstrap::Error::message(locale));
        case BootstrapScreenCopy::updateRequired:
            return QString::fromStdString(Bootstrap::Update::message(locale));
    }
    return QString::fromStdString(Bootstrap::Error::message(locale));
}

}  // namespace quorla::ui
