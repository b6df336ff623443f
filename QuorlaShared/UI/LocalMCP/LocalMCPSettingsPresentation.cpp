/*
 * Gives QML the connection section's texts and identifiers as maps of strings, and builds the
 * set-up lines, the clipboard copy and the guide's URL. The functions are static and the class
 * holds no state, so the caller passes in the endpoint and the locale each time. A change of
 * language therefore shows only after the texts are asked for again with the new locale.
 */
#include "UI/LocalMCP/LocalMCPSettingsPresentation.h"

#include <string>

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>

#include "AppLogic/Config/PublicServiceURLs.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/AppShellLocalMCP/AppShellLocalMCPCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/LocalMCP/LocalMCPSettingsIdentifiers.h"

namespace quorla::ui {

namespace {

QString localMCPText(std::string text) {
    return QString::fromStdString(text);
}

// The length is passed along because a string_view need not end in a null character.
QString localMCPIdentifier(std::string_view identifier) {
    return QString::fromUtf8(identifier.data(), static_cast<qsizetype>(identifier.size()));
}

}  // namespace

QVariantMap LocalMCPSettingsPresentation::identifiers() {
    namespace Ids = LocalMCPSettingsIdentifiers;
    // QML looks these up by key, so a key changed only here is no compile error; the lookup there
    // just finds nothing.
    return {
        {QStringLiteral("status"), localMCPIdentifier(Ids::status)},
        {QStringLiteral("statusValue"), localMCPIdentifier(Ids::statusValue)},
        {QStringLiteral("url"), localMCPIdentifier(Ids::url)},
        {QStringLiteral("urlValue"), localMCPIdentifier(Ids::urlValue)},
        {QStringLiteral("urlCopy"), localMCPIdentifier(Ids::urlCopy)},
        {QStringLiteral("claudeCode"), localMCPIdentifier(Ids::claudeCode)},
        {QStringLiteral("claudeCodeValue"), localMCPIdentifier(Ids::claudeCodeValue)},
        {QStringLiteral("claudeCodeCopy"), localMCPIdentifier(Ids::claudeCodeCopy)},
        {QStringLiteral("codex"), localMCPIdentifier(Ids::codex)},
        {QStringLiteral("codexValue"), localMCPIdentifier(Ids::codexValue)},
        {QStringLiteral("codexCopy"), localMCPIdentifier(Ids::codexCopy)},
        {QStringLiteral("guide"), localMCPIdentifier(AppShellIdentifiers::openAIConnectionGuide)},
    };
}

QString LocalMCPSettingsPresentation::fixedFamily() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QVariantMap LocalMCPSettingsPresentation::texts(l10n::AppLocale locale) {
    namespace Texts = l10n::AppShell::LocalMCP;
    // The header is taken from the settings catalog, not the local MCP one, so it shares its text
    // with that catalog's AI connection row.
    return {
        {QStringLiteral("header"), localMCPText(l10n::AppShell::Settings::rowAIConnection(locale))},
        {QStringLiteral("statusLabel"), localMCPText(Texts::statusLabel(locale))},
        {QStringLiteral("connectionURL"), localMCPText(Texts::connectionURL(locale))},
        {QStringLiteral("copyConnectionURL"), localMCPText(Texts::copyConnectionURL(locale))},
        {QStringLiteral("claudeCodeTitle"), localMCPText(Texts::claudeCodeTitle(locale))},
        {QStringLiteral("copyClaudeCode"), localMCPText(Texts::copyClaudeCode(locale))},
        {QStringLiteral("codexTitle"), localMCPText(Texts::codexTitle(locale))},
        {QStringLiteral("copyCodex"), localMCPText(Texts::copyCodex(locale))},
        {QStringLiteral("howToUse"), localMCPText(Texts::howToUse(locale))},
    };
}

QString LocalMCPSettingsPresentation::statusText(LocalMCPSettingsAvailability availability,
                                                 l10n::AppLocale locale) {
    // Only portConflict is tested, so an enumerator added later would read as listening until it
    // gets its own branch.
    return localMCPText(availability == LocalMCPSettingsAvailability::portConflict
                            ? l10n::AppShell::LocalMCP::portConflict(locale)
                            : l10n::AppShell::LocalMCP::listening(locale));
}

QString LocalMCPSettingsPresentation::claudeCodeCommand(const QString& endpoint) {
    // The endpoint is appended unquoted, so it has to be a single shell word for the command to
    // work when pasted.
    return QStringLiteral("claude mcp add --transport http quorla ") + endpoint;
}

QString LocalMCPSettingsPresentation::codexConfiguration(const QString& endpoint) {
    // The endpoint lands inside a quoted TOML string as it is, so it must hold no quote or
    // backslash.
    return QStringLiteral("[mcp_servers.quorla]\nurl = \"") + endpoint + QLatin1Char('"');
}

void LocalMCPSettingsPresentation::copy(const QString& value) {
    // setText empties the clipboard first, so no other type of what it held stays.
    QGuiApplication::clipboard()->setText(value);
}

QUrl LocalMCPSettingsPresentation::guidePage(l10n::AppLocale locale) {
    // The guide table is keyed by raw locale value: enXA is looked up as "en", any other locale
    // under its own value. The lookup names no fallback, so the table needs an entry for each of
    // those values.
    const std::string key = locale == l10n::AppLocale::enXA
                                ? std::string("en")
                                : std::string(domain::toRawValue(locale));
    return QUrl(QString::fromStdString(app_logic::PublicServiceURLs::aiConnectionGuide().at(key)));
}

}  // namespace quorla::ui
