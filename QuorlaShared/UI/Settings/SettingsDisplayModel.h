// What the settings' "Customize" section shows of the display settings: its rows' texts, whether
// the font row shows, and the language picker's choices and current one.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"

namespace quorla::ui {

// Made by the host over the application's store, which it outlives; the section binds `locale` to
// the environment's. Keeps nothing of its own: every value is read from the store and the locale.
class SettingsDisplayModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the settings")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    // The header and the rows' labels by name: header, theme, font, taskRowDisplay, advanced,
    // language.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY localeChanged)
    // Whether the environment's language has downloadable fonts.
    Q_PROPERTY(bool fontRowShown READ fontRowShown NOTIFY localeChanged)
    // The system choice, then every locale in declaration order: {value (the stored value), text
    // (its name in `locale`), identifier}.
    Q_PROPERTY(QVariantList localeOptions READ localeOptions NOTIFY localeChanged)
    // The stored value of the store's choice, and its name.
    Q_PROPERTY(QString localeSelection READ localeSelection NOTIFY localeSelectionChanged)
    Q_PROPERTY(QString localeSelectionName READ localeSelectionName NOTIFY localeSelectionChanged)

public:
    explicit SettingsDisplayModel(DisplaySettingsStore* display, QObject* parent = nullptr);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] bool fontRowShown() const;
    [[nodiscard]] QVariantList localeOptions() const;
    [[nodiscard]] QString localeSelection() const;
    [[nodiscard]] QString localeSelectionName() const;

    // Writes the choice of `storedValue` into the store's language and nothing else; a text that
    // names no choice is ignored.
    Q_INVOKABLE void selectLocale(const QString& storedValue);

Q_SIGNALS:
    void localeChanged();
    void localeSelectionChanged();

private:
    QPointer<DisplaySettingsStore> display_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
};

}  // namespace quorla::ui
