/*
 * Funnels its triggers into evaluate: a new store or colour scheme source, their signals, changed
 * surroundings and a changed language list. That method works out locale, face and theme, then
 * writes them to this item, its Env and the window's overlay. It returns at once until
 * componentComplete has run, which makes the remaining connections and the first pass. A window
 * entered later is served by itemChange. The last palette and locale are kept, so popups can be
 * painted between evaluations.
 */
#include "UI/Environment/DisplaySettingsScope.h"

#include <string_view>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QString>

#include "Domain/Core/RawValue.h"
#include "UI/Components/DialogNames.h"
#include "UI/Components/EnterKeyActivation.h"
#include "UI/Components/FocusReturn.h"
#include "UI/Components/MenuKeyboardOpening.h"
#include "UI/Environment/Env.h"
#include "UI/Environment/PortalColorSchemeSource.h"
#include "UI/Navigation/NavigationFontFace.h"
#include "UI/QtQuickAttached.h"
#include "UI/Theme/AppTheme.h"
#include "UI/Theme/ThemePalette.h"
#include "UIKitText/DynamicFont.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

// Only light and dark force a scheme; system yields none. Without a default case, a compiler that
// warns of unhandled enum values points here when a mode is added.
std::optional<design_tokens::ThemeColorScheme> forcedScheme(design_tokens::ThemeMode mode) {
    switch (mode) {
        case design_tokens::ThemeMode::light:
            return design_tokens::ThemeColorScheme::light;
        case design_tokens::ThemeMode::dark:
            return design_tokens::ThemeColorScheme::dark;
        case design_tokens::ThemeMode::system:
            break;
    }
    return std::nullopt;
}

// The attached type is looked up by class name and set through its properties, so no private Qt
// header is needed. If the lookup yields null, the item keeps its mirroring.
void setLayoutMirroring(QQuickItem* item, bool mirrored) {
    QObject* mirroring = qtQuickAttachedObject(item, "QQuickLayoutMirroringAttached*");
    if (mirroring != nullptr) {
        mirroring->setProperty("enabled", mirrored);
        mirroring->setProperty("childrenInherit", true);
    }
}

// The item popups are shown in: it lies beside the window's content, not below this scope.
QQuickItem* overlayOf(QQuickItem* item) {
    if (item->window() == nullptr) {
        return nullptr;
    }
    QObject* overlay = qtQuickAttachedObject(item, "QQuickOverlay*");
    return overlay != nullptr ? overlay->property("overlay").value<QQuickItem*>() : nullptr;
}

// Every item of a popup gets the palette as its own: Qt hands a popup's palette on to what it
// shows neither when it changes nor reliably when the popup opens, while what is made later below
// an item with a palette of its own takes that one.
void setPaletteBelow(QQuickItem* item, const QPalette& palette) {
    setItemPalette(item, palette);
    // Qt's own file dialog lays its folder bar on a fixed white, under the palette's button text:
    // unreadable in a dark theme. The bar takes the palette's base, as the list below it does.
    if (item->inherits("QQuickFolderBreadcrumbBar")) {
        if (auto* bar = item->property("background").value<QQuickItem*>()) {
            bar->setProperty("color", palette.color(QPalette::Active, QPalette::Base));
        }
    }
    for (QQuickItem* child : item->childItems()) {
        setPaletteBelow(child, palette);
    }
}

}  // namespace

DisplaySettingsScope::DisplaySettingsScope(QQuickItem* parent)
    : QQuickItem(parent), navigationFontFace_(new NavigationFontFace(this)) {
    // A filter on the application object sees the events of other objects too, which is why
    // eventFilter checks the receiver.
    QCoreApplication::instance()->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    readPreferredLanguages();
                }
            });
}

DisplaySettingsScope::~DisplaySettingsScope() {
    // The overlay lets its popups go after this one has gone.
    disconnect(overlayConnection_);
    Env::disconnectFromOwn(this);
}

void DisplaySettingsScope::setStore(DisplaySettingsStore* store) {
    if (store_ == store) {
        return;
    }
    // The old store's connections go first, or its changes would go on triggering evaluations of
    // the new one. After a null store, evaluate does nothing and the values written last stay.
    for (const QMetaObject::Connection& connection : storeConnections_) {
        disconnect(connection);
    }
    storeConnections_.clear();
    store_ = store;
    if (store_) {
        for (const auto signal : {
                 &DisplaySettingsStore::themeModeChanged,
                 &DisplaySettingsStore::surfacePaletteChanged,
                 &DisplaySettingsStore::localePreferenceChanged,
                 &DisplaySettingsStore::accentPreferenceChanged,
                 &DisplaySettingsStore::selectedFontIDChanged,
                 &DisplaySettingsStore::presentationFontFaceOverrideChanged,
                 &DisplaySettingsStore::fontRevisionChanged,
             }) {
            storeConnections_.append(
                connect(store_, signal, this, &DisplaySettingsScope::evaluate));
        }
    }
    Q_EMIT storeChanged();
    evaluate();
}

SystemColorSchemeSource* DisplaySettingsScope::colorSchemeSource() const {
    // Null, whether never set or because the source was destroyed, means the platform's shared
    // source.
    return colorSchemeSource_ ? colorSchemeSource_.data() : &PortalColorSchemeSource::shared();
}

void DisplaySettingsScope::setColorSchemeSource(SystemColorSchemeSource* source) {
    if (colorSchemeSource_ == source) {
        return;
    }
    colorSchemeSource_ = source;
    disconnect(colorSchemeConnection_);
    // Before completion the connecting is left to componentComplete, which takes whichever source
    // is set by then. Connecting here as well would evaluate twice for each change.
    if (isComplete_) {
        colorSchemeConnection_ =
            connect(colorSchemeSource(), &SystemColorSchemeSource::colorSchemeChanged, this,
                    &DisplaySettingsScope::evaluate);
    }
    Q_EMIT colorSchemeSourceChanged();
    evaluate();
}

PreferredLanguagesSource* DisplaySettingsScope::languagesSource() const {
    return languagesSource_ ? languagesSource_.data() : &SystemPreferredLanguagesSource::shared();
}

void DisplaySettingsScope::setLanguagesSource(PreferredLanguagesSource* source) {
    if (languagesSource_ == source) {
        return;
    }
    languagesSource_ = source;
    Q_EMIT languagesSourceChanged();
    if (isComplete_) {
        readPreferredLanguages();
    }
}

void DisplaySettingsScope::componentComplete() {
    QQuickItem::componentComplete();
    // Has to precede evaluate below, which returns at once while this is false.
    isComplete_ = true;
    // Not before: an attached object made during construction is not the one QML later finds.
    connect(Env::of(this), &Env::surroundingChanged, this, &DisplaySettingsScope::evaluate);
    colorSchemeConnection_ =
        connect(colorSchemeSource(), &SystemColorSchemeSource::colorSchemeChanged, this,
                &DisplaySettingsScope::evaluate);
    // Assigned directly, not through readPreferredLanguages: that one skips the evaluation when
    // the list equals the stored one, as an empty first list would.
    preferredLanguages_ = languagesSource()->preferredLanguages();
    evaluate();
    // An item already in its window by now had its scene change before completion, when itemChange
    // passes over it, so the window's share is done here. It follows evaluate because the font
    // reset uses the locale resolved there.
    if (window() != nullptr) {
        EnterKeyActivation::install(window());
        FocusReturn::install(window());
        MenuKeyboardOpening::install(window());
        DialogNames::install(window());
        resetFontForLocale();
    }
}

void DisplaySettingsScope::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The window is null when the item leaves a scene; there is nothing to set up then.
    if (change == ItemSceneChange && value.window != nullptr && isComplete_) {
        EnterKeyActivation::install(value.window);
        FocusReturn::install(value.window);
        MenuKeyboardOpening::install(value.window);
        DialogNames::install(value.window);
        applyToOverlay(true);
        // A move to another window brings the handlers and the overlay along but does not reset
        // the font again.
        if (!wasShown_) {
            resetFontForLocale();
        }
    }
}

bool DisplaySettingsScope::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        readPreferredLanguages();
    }
    return QQuickItem::eventFilter(watched, event);
}

void DisplaySettingsScope::readPreferredLanguages() {
    std::vector<std::string> languages = languagesSource()->preferredLanguages();
    // The application becomes active often; an unchanged list stops here and saves building the
    // theme again.
    if (languages == preferredLanguages_) {
        return;
    }
    preferredLanguages_ = std::move(languages);
    evaluate();
}

void DisplaySettingsScope::evaluate() {
    if (!isComplete_ || !store_) {
        return;
    }
    // The views borrow from preferredLanguages_, so they must not be kept beyond this call.
    const std::vector<std::string_view> tags(preferredLanguages_.begin(),
                                             preferredLanguages_.end());
    const l10n::AppLocale locale = store_->resolvedLocale(tags);
    const std::optional<uikit_text::FontFaceSelection> face = store_->resolvedFontFace(locale);
    Env* env = Env::of(this);
    const EnvValues surrounding = env->surroundingValues();
    const design_tokens::ThemeColorScheme systemScheme =
        colorSchemeSource()->colorScheme() == design_tokens::ThemeColorScheme::dark
            ? design_tokens::ThemeColorScheme::dark
            : design_tokens::ThemeColorScheme::light;
    const AppTheme theme =
        makeAppTheme(store_->themeMode(), store_->surfacePalette(), systemScheme,
                     surrounding.dynamicTypeSize, store_->accentPreference(), face);

    // Starting from the surrounding values lets those not set below pass through from the parent
    // unchanged.
    EnvValues content = surrounding;
    content.theme = ThemeValue(theme);
    content.themeMode = store_->themeMode();
    content.surfacePalette = store_->surfacePalette();
    content.themeColorScheme = theme.scheme;
    content.appLocale = locale;
    content.platformLocaleName = QString::fromUtf8(domain::toRawValue(locale));
    content.preferredColorScheme = forcedScheme(store_->themeMode());
    content.tint = uikit_text::toQColor(theme.colors.text.accent);
    content.defaultFont = uikit_text::toQFont(theme.typography.body());

    // Compared before the new locale is stored. That locale and palette_ must both be in place
    // before applyToOverlay, which reads them.
    const bool localeChanged = locale != effectiveLocale_;
    effectiveLocale_ = locale;
    palette_ = themePalette(theme);
    setItemPalette(this, *palette_);
    setLayoutMirroring(this, l10n::isRTL(locale));
    applyToOverlay(true);
    uikit_text::DynamicFont* dynamicFont = qobject_cast<uikit_text::DynamicFont*>(
        qmlAttachedPropertiesObject<uikit_text::DynamicFont>(this, true));
    dynamicFont->setFace(uikit_text::FontFaceValue(face));
    env->setValues(content);
    navigationFontFace_->setFace(uikit_text::FontFaceValue(face));
    // Signalled last, so handlers find the new values written. Should the font reset make the
    // store signal a change, the nested evaluate finds the locale already stored and does not
    // reset again.
    if (localeChanged) {
        Q_EMIT effectiveLocaleChanged();
        // Before the scope has entered a window, the reset is left to that entry.
        if (wasShown_) {
            resetFontForLocale();
        }
    }
}

void DisplaySettingsScope::applyToOverlay(bool everyItem) {
    if (!palette_) {
        return;
    }
    QQuickItem* overlay = overlayOf(this);
    if (overlay == nullptr) {
        return;
    }
    // A first or different overlay holds items this scope has not painted, so even a call for new
    // items only is widened to all of them.
    if (overlay != overlay_) {
        disconnect(overlayConnection_);
        overlay_ = overlay;
        everyItem = true;
        // A popup that opens puts its item in the overlay.
        overlayConnection_ =
            connect(overlay, &QQuickItem::childrenChanged, this, [this] { applyToOverlay(false); });
    }
    if (everyItem) {
        setItemPalette(overlay, *palette_);
        setLayoutMirroring(overlay, l10n::isRTL(effectiveLocale_));
    }
    // A popup that closes leaves the overlay: painting every item again then would cost as much
    // as the popup's opening, for nothing.
    QList<QPointer<QQuickItem>> paletted;
    // With A and B painted, opening C paints C alone. Closing A paints nothing but drops A from
    // the list, so A is painted again when it reopens.
    for (QQuickItem* child : overlay->childItems()) {
        if (everyItem || !overlayItems_.contains(child)) {
            setPaletteBelow(child, *palette_);
        }
        paletted.append(child);
    }
    overlayItems_ = std::move(paletted);
}

void DisplaySettingsScope::resetFontForLocale() {
    wasShown_ = true;
    if (!store_) {
        return;
    }
    // A copy, since the store's reset may lead to another evaluation; the signal then still names
    // the locale that was reset.
    const l10n::AppLocale locale = effectiveLocale_;
    store_->resetFontForLocale(locale);
    Q_EMIT fontResetForLocale(locale);
}

}  // namespace quorla::ui
