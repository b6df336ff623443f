// What the advanced settings screen shows: the completed-task visibility's choices, the stored
// one and the footer that explains it.
#pragma once

#include <string>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Domain/Task/CompletedTaskVisibility.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"

namespace quorla::ui {

// Made by the host over the application's store, which it outlives; the screen binds `locale` to
// the environment's. Keeps nothing of its own.
class SettingsAdvancedModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the settings")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    // By name: title, picker.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY localeChanged)
    // In declaration order: {value (stored name), text, identifier}.
    Q_PROPERTY(QVariantList options READ options NOTIFY localeChanged)
    Q_PROPERTY(QString selection READ selection NOTIFY visibilityChanged)
    Q_PROPERTY(QString selectionName READ selectionName NOTIFY visibilityChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY visibilityChanged)

public:
    explicit SettingsAdvancedModel(DisplaySettingsStore* display, QObject* parent = nullptr);

    // Immediately, a day and never have texts of their own; the other windows say their days in
    // the locale's plural form.
    [[nodiscard]] static std::string footer(domain::CompletedTaskVisibility visibility,
                                            l10n::AppLocale locale);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QVariantList options() const;
    [[nodiscard]] QString selection() const;
    [[nodiscard]] QString selectionName() const;
    [[nodiscard]] QString footerText() const;

    // Writes the visibility of that stored name and nothing else; another text is ignored.
    Q_INVOKABLE void select(const QString& storedName);

Q_SIGNALS:
    void localeChanged();
    void visibilityChanged();

private:
    [[nodiscard]] domain::CompletedTaskVisibility visibility() const;

    QPointer<DisplaySettingsStore> display_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
};

}  // namespace quorla::ui
