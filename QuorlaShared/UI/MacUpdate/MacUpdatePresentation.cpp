/*
 * Supplies the update sheet's wording and identifiers to QML, while MacUpdateStore supplies the
 * changing state. Texts without a value come in one map per locale; the version line has its own
 * call because it needs the release's version. Nothing is kept between calls, so a new locale
 * means calling again.
 */
#include "UI/MacUpdate/MacUpdatePresentation.h"

#include <string>
#include <string_view>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/MacUpdate/MacUpdateIdentifiers.h"

namespace quorla::ui {

namespace {

// Copies by length, since a view carries no promise of a final null character.
QString macUpdateIdentifier(std::string_view identifier) {
    return QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size()));
}

}  // namespace

QVariantMap MacUpdatePresentation::identifiers() {
    namespace Ids = MacUpdateIdentifiers;
    // The keys repeat the constants' names and are what QML asks for, so the two sides have to
    // change together.
    return {
        {QStringLiteral("sheet"), macUpdateIdentifier(Ids::sheet)},
        {QStringLiteral("title"), macUpdateIdentifier(Ids::title)},
        {QStringLiteral("message"), macUpdateIdentifier(Ids::message)},
        {QStringLiteral("size"), macUpdateIdentifier(Ids::size)},
        {QStringLiteral("informationOnly"), macUpdateIdentifier(Ids::informationOnly)},
        {QStringLiteral("progressBar"), macUpdateIdentifier(Ids::progressBar)},
        {QStringLiteral("progressIndicator"), macUpdateIdentifier(Ids::progressIndicator)},
        {QStringLiteral("failure"), macUpdateIdentifier(Ids::failure)},
        {QStringLiteral("cancel"), macUpdateIdentifier(Ids::cancel)},
        {QStringLiteral("later"), macUpdateIdentifier(Ids::later)},
        {QStringLiteral("install"), macUpdateIdentifier(Ids::install)},
        {QStringLiteral("close"), macUpdateIdentifier(Ids::close)},
        {QStringLiteral("check"), macUpdateIdentifier(Ids::check)},
    };
}

QVariantMap MacUpdatePresentation::texts(l10n::AppLocale locale) {
    namespace Texts = l10n::AppShell::MacUpdate;
    const auto text = [](std::string value) { return QString::fromStdString(value); };
    // These keys are not the store's phase names: "idle", "available" and "extracting" have no
    // entry, so phaseKind cannot serve as a direct index into this map.
    return {
        {QStringLiteral("title"), text(Texts::title(locale))},
        {QStringLiteral("check"), text(Texts::check(locale))},
        {QStringLiteral("checking"), text(Texts::checking(locale))},
        {QStringLiteral("informationOnly"), text(Texts::informationOnly(locale))},
        {QStringLiteral("downloading"), text(Texts::downloading(locale))},
        {QStringLiteral("preparing"), text(Texts::preparing(locale))},
        {QStringLiteral("installing"), text(Texts::installing(locale))},
        {QStringLiteral("finished"), text(Texts::finished(locale))},
        {QStringLiteral("noUpdate"), text(Texts::noUpdate(locale))},
        {QStringLiteral("failed"), text(Texts::failed(locale))},
        {QStringLiteral("install"), text(Texts::install(locale))},
        {QStringLiteral("later"), text(Texts::later(locale))},
        {QStringLiteral("cancel"), text(Texts::cancel(locale))},
        {QStringLiteral("close"), text(Texts::close(locale))},
    };
}

// The version passes through UTF-8 in both directions, so characters outside ASCII come through
// unchanged. Its place in the sentence is left to the catalog.
QString MacUpdatePresentation::available(const QString& version, l10n::AppLocale locale) {
    return QString::fromStdString(
        l10n::AppShell::MacUpdate::available(locale, version.toStdString()));
}

}  // namespace quorla::ui
