/*
 * Turns the display store's language preference and the shown locale into texts and maps for QML.
 * Two locales are in play: `locale_`, in which the labels are written, and the preference in the
 * store, which the picker shows and changes. The getters compute their result on each call, so
 * bindings learn of a new locale or preference only through the signals. A pick goes the other
 * way: `selectLocale` parses a stored value and hands it to the store, whose own signal then
 * refreshes the selection.
 */
#include "UI/Settings/SettingsDisplayModel.h"

#include <optional>
#include <string>

#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UIKitText/Fonts/DynamicFontCatalog.h"

namespace quorla::ui {
namespace {

QString displayText(const std::string& text) {
    return QString::fromStdString(text);
}

// The shared "locale.<tag>" name of `choice` in `shownIn`.
std::string localeName(const DisplayLocalePreference& choice, l10n::AppLocale shownIn) {
    namespace names = l10n::Shared::Locale;
    // A null result means the choice is not an app locale and takes the system name. Otherwise the
    // chosen language is named in the shown one: a choice of ja shown in en gives names::ja(en).
    const auto* app = std::get_if<DisplayLocalePreference::App>(&choice.value);
    if (app == nullptr) {
        return names::system(shownIn);
    }
    switch (app->locale) {
        case l10n::AppLocale::ja:
            return names::ja(shownIn);
        case l10n::AppLocale::en:
            return names::en(shownIn);
        case l10n::AppLocale::zhHans:
            return names::zhHans(shownIn);
        case l10n::AppLocale::hi:
            return names::hi(shownIn);
        case l10n::AppLocale::es:
            return names::es(shownIn);
        case l10n::AppLocale::ar:
            return names::ar(shownIn);
        case l10n::AppLocale::it:
            return names::it(shownIn);
        case l10n::AppLocale::zhHant:
            return names::zhHant(shownIn);
        case l10n::AppLocale::fr:
            return names::fr(shownIn);
        case l10n::AppLocale::ptBR:
            return names::ptBR(shownIn);
        case l10n::AppLocale::id:
            return names::id(shownIn);
        case l10n::AppLocale::de:
            return names::de(shownIn);
        case l10n::AppLocale::vi:
            return names::vi(shownIn);
        case l10n::AppLocale::tr:
            return names::tr(shownIn);
        case l10n::AppLocale::ko:
            return names::ko(shownIn);
        case l10n::AppLocale::th:
            return names::th(shownIn);
        case l10n::AppLocale::enXA:
            return names::enXA(shownIn);
    }
    // Reached only by an enum value without a case above; flowing off the end here would be
    // undefined behavior. The switch has no default, so compilers that check enum switches can
    // report a locale that was added without a case.
    return names::system(shownIn);
}

QVariantMap localeOption(const DisplayLocalePreference& choice, l10n::AppLocale shownIn) {
    // A string_view need not end in a null character, so its size is passed on together with the
    // pointer.
    const std::string_view stored = choice.storedValue();
    return {
        {QStringLiteral("value"),
         QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()))},
        {QStringLiteral("text"), displayText(localeName(choice, shownIn))},
        {QStringLiteral("identifier"), displayText(AppShellIdentifiers::settingsLocale(choice))},
    };
}

}  // namespace

SettingsDisplayModel::SettingsDisplayModel(DisplaySettingsStore* display, QObject* parent)
    : QObject(parent), display_(display) {
    // A null store is accepted: the signal stays unlinked, the selection getters return empty
    // strings and `selectLocale` does nothing. `display_` is a QPointer, so a store destroyed
    // later leads to the same results.
    if (display != nullptr) {
        connect(display, &DisplaySettingsStore::localePreferenceChanged, this,
                &SettingsDisplayModel::localeSelectionChanged);
    }
}

void SettingsDisplayModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    // The selected choice stays the same, but its name is written in `locale_`, so
    // `localeSelectionName` has to be read again as well.
    Q_EMIT localeSelectionChanged();
}

QVariantMap SettingsDisplayModel::texts() const {
    namespace shell = l10n::AppShell::Settings;
    return {
        {QStringLiteral("header"), displayText(shell::Section::display(locale_))},
        {QStringLiteral("theme"), displayText(shell::customizeThemeLabel(locale_))},
        {QStringLiteral("font"), displayText(shell::fontLabel(locale_))},
        {QStringLiteral("taskRowDisplay"), displayText(shell::taskRowDisplayLabel(locale_))},
        {QStringLiteral("advanced"), displayText(shell::advancedLabel(locale_))},
        {QStringLiteral("language"), displayText(shell::localeLabel(locale_))},
    };
}

bool SettingsDisplayModel::fontRowShown() const {
    // `SettingsFontModel::rows` asks the catalog with the same raw value, so this is false exactly
    // when the font screen would list the default row alone.
    return !uikit_text::DynamicFontCatalog::fonts(domain::toRawValue(locale_)).empty();
}

QVariantList SettingsDisplayModel::localeOptions() const {
    // The system choice goes in before the loop, so n locales give n + 1 entries.
    QVariantList options{localeOption(DisplayLocalePreference::system(), locale_)};
    for (const l10n::AppLocale each : l10n::allCases) {
        options.push_back(localeOption(DisplayLocalePreference::app(each), locale_));
    }
    return options;
}

QString SettingsDisplayModel::localeSelection() const {
    if (!display_) {
        return {};
    }
    const std::string_view stored = display_->localePreference().storedValue();
    return QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
}

QString SettingsDisplayModel::localeSelectionName() const {
    return display_ ? displayText(localeName(display_->localePreference(), locale_)) : QString();
}

void SettingsDisplayModel::selectLocale(const QString& storedValue) {
    const std::optional<DisplayLocalePreference> choice =
        DisplayLocalePreference::fromStoredValue(storedValue.toStdString());
    if (choice && display_) {
        // No signal is emitted here and `locale_` is left alone: the selection refreshes when the
        // store reports the change, the labels when `setLocale` is called.
        display_->setLocalePreference(*choice);
    }
}

}  // namespace quorla::ui
