// What the local MCP settings section shows and does besides its store: its texts, the set-up
// lines for two AI clients, the copy and the guide page, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/LocalMCP/LocalMCPSettingsStore.h"

namespace quorla::ui {

class LocalMCPSettingsPresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // {status, statusValue, url, urlValue, urlCopy, claudeCode, …, codexCopy, guide}.
    Q_PROPERTY(QVariantMap identifiers READ identifiers CONSTANT)
    // The system's fixed-pitch family, which the set-up lines are shown in.
    Q_PROPERTY(QString fixedFamily READ fixedFamily CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantMap identifiers();
    [[nodiscard]] static QString fixedFamily();

    // {header, statusLabel, connectionURL, copyConnectionURL,
    // claudeCodeTitle, copyClaudeCode, codexTitle, copyCodex, howToUse}.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);
    // The status row's value: "localMCP.portConflict" for a taken port, else "localMCP.listening".
    Q_INVOKABLE static QString statusText(
        quorla::ui::LocalMCPSettingsStore::LocalMCPSettingsAvailability availability,
        quorla::l10n::AppLocale locale);
    // "claude mcp add --transport http quorla <endpoint>".
    Q_INVOKABLE static QString claudeCodeCommand(const QString& endpoint);
    // "[mcp_servers.quorla]", a line feed, then url = "<endpoint>"; no final line feed.
    Q_INVOKABLE static QString codexConfiguration(const QString& endpoint);
    // Replaces whatever the clipboard holds, of every type, with `value` as plain text.
    Q_INVOKABLE static void copy(const QString& value);
    // The connection guide in the locale's language; the pseudo-locale's is the English one.
    Q_INVOKABLE static QUrl guidePage(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
