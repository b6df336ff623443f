// Applies a display settings store to everything below it: theme, locale, mirroring and fonts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QPalette>
#include <QPointer>
#include <QQuickItem>

#include "L10n/Runtime/AppLocale.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Environment/SystemColorSchemeSource.h"
#include "UI/Environment/SystemPreferredLanguages.h"

namespace quorla::ui {

// Placed once at the root of each window's content. Each evaluation resolves the effective
// locale from the store and the preferred languages, the store's font face for it, and a theme
// over the system's colour scheme (light unless it is dark) and the surrounding type size, and
// writes all of it at once on its own `Env` (theme, mode, palette, scheme, locale, platform
// locale, preferred scheme, type size, tint, default font), `DynamicFont.face`, `LayoutMirroring`
// (right to left only for "ar", inherited by the children) and the controls' `palette` (the
// theme's colours, see themePalette). Popups, sheets and menus are shown in the window's overlay,
// beside the content: the overlay gets the same mirroring and palette. What it reads of
// its surroundings comes from its parent, never from what it writes. It evaluates again on every
// change of the store's display values and fonts, of the colour scheme and of the values above.
// The preferred languages are read once when it is created, again on the platform locale's
// change (`QEvent::LocaleChange` to the application) and whenever the application becomes
// active. The store's `resetFontForLocale` runs once when the scope first enters a window and
// once per change of the effective locale. Its navigation font face shows the window's title in
// the chosen face. Without a store it writes nothing. In its window Return and Enter activate the
// focused button as Space does (EnterKeyActivation), a modal popup holds the focus and a closing
// popup gives it back (FocusReturn), a menu opened by a key starts on its first item
// (MenuKeyboardOpening), and a dialog is named by its title (DialogNames).
class NavigationFontFace;

class DisplaySettingsScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        quorla::ui::DisplaySettingsStore* store READ store WRITE setStore NOTIFY storeChanged)
    // The desktop's colour scheme and the preferred languages; the platform's when none is given.
    Q_PROPERTY(quorla::ui::SystemColorSchemeSource* colorSchemeSource READ colorSchemeSource WRITE
                   setColorSchemeSource NOTIFY colorSchemeSourceChanged)
    Q_PROPERTY(quorla::ui::PreferredLanguagesSource* languagesSource READ languagesSource WRITE
                   setLanguagesSource NOTIFY languagesSourceChanged)
    Q_PROPERTY(
        quorla::l10n::AppLocale effectiveLocale READ effectiveLocale NOTIFY effectiveLocaleChanged)

public:
    explicit DisplaySettingsScope(QQuickItem* parent = nullptr);
    ~DisplaySettingsScope() override;

    [[nodiscard]] DisplaySettingsStore* store() const { return store_; }
    void setStore(DisplaySettingsStore* store);

    [[nodiscard]] SystemColorSchemeSource* colorSchemeSource() const;
    void setColorSchemeSource(SystemColorSchemeSource* source);

    [[nodiscard]] PreferredLanguagesSource* languagesSource() const;
    void setLanguagesSource(PreferredLanguagesSource* source);

    // The locale of the last evaluation; the fallback before the first.
    [[nodiscard]] l10n::AppLocale effectiveLocale() const { return effectiveLocale_; }

Q_SIGNALS:
    void storeChanged();
    void colorSchemeSourceChanged();
    void languagesSourceChanged();
    void effectiveLocaleChanged();
    // Right after each call of the store's `resetFontForLocale`, with its locale.
    void fontResetForLocale(quorla::l10n::AppLocale locale);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void evaluate();
    // The palette and mirroring on the overlay's items: on every one, or only on those that
    // came since the last call (each one that stayed has them already).
    void applyToOverlay(bool everyItem);
    void readPreferredLanguages();
    void resetFontForLocale();

    // The window title in the chosen face.
    NavigationFontFace* navigationFontFace_;
    QPointer<DisplaySettingsStore> store_;
    QPointer<SystemColorSchemeSource> colorSchemeSource_;
    QPointer<PreferredLanguagesSource> languagesSource_;
    QList<QMetaObject::Connection> storeConnections_;
    QMetaObject::Connection colorSchemeConnection_;
    std::vector<std::string> preferredLanguages_;
    l10n::AppLocale effectiveLocale_ = l10n::fallback;
    // The controls' palette of the last evaluation; none before the first.
    std::optional<QPalette> palette_;
    QPointer<QQuickItem> overlay_;
    QMetaObject::Connection overlayConnection_;
    // The overlay's items when its palette was last applied; one that has gone reads as null.
    QList<QPointer<QQuickItem>> overlayItems_;
    bool isComplete_ = false;
    bool wasShown_ = false;
};

}  // namespace quorla::ui
