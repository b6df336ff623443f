/*
 * Presents the stored theme mode, palette, workspace switch and accent as option lists, names and
 * colours for QML, and writes the user's choices back. Raw values are the key in both directions:
 * the lists hand them out and the select methods parse them again. Selections are read from the
 * store at each call, while locale, scheme and palette are set from outside and only shape names
 * and colours. The select methods emit nothing; the store's signals, forwarded by the constructor,
 * bring the change back to the screen.
 */
#include "UI/Settings/SettingsThemeModel.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "DesignTokens/Colors/AccentPreset.h"
#include "DesignTokens/Colors/ThemePalettes.h"
#include "DesignTokens/ThemeMode.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Theme/AppTheme.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

using design_tokens::AccentPreset;
using design_tokens::SurfacePalette;
using design_tokens::ThemeMode;

QString themeScreenText(const std::string& text) {
    return QString::fromStdString(text);
}

// The length is passed along because a string_view need not end in a null character.
QString themeScreenRaw(std::string_view raw) {
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

std::string themeModeName(ThemeMode mode, l10n::AppLocale locale) {
    namespace names = l10n::Shared::Theme;
    switch (mode) {
        case ThemeMode::light:
            return names::light(locale);
        case ThemeMode::dark:
            return names::dark(locale);
        case ThemeMode::system:
            return names::system(locale);
    }
    // Only a value outside the enumerators gets here, and it reads as the system mode.
    return names::system(locale);
}

std::string paletteName(SurfacePalette palette, l10n::AppLocale locale) {
    namespace names = l10n::Shared::Palette;
    switch (palette) {
        case SurfacePalette::neutral:
            return names::neutral(locale);
        case SurfacePalette::warm:
            return names::warm(locale);
        case SurfacePalette::brown:
            return names::brown(locale);
        case SurfacePalette::cool:
            return names::cool(locale);
        case SurfacePalette::rose:
            return names::rose(locale);
        case SurfacePalette::lavender:
            return names::lavender(locale);
        case SurfacePalette::sage:
            return names::sage(locale);
    }
    // As with the modes, a value outside the enumerators still gets a name, here the neutral one.
    return names::neutral(locale);
}

// Ink and Orange have catalog names; the others read as their capitalised raw value everywhere.
std::string presetName(AccentPreset preset, l10n::AppLocale locale) {
    if (preset == AccentPreset::ink) {
        return l10n::AppShell::Settings::inkLabel(locale);
    }
    if (preset == AccentPreset::orange) {
        return l10n::AppShell::Settings::orangeLabel(locale);
    }
    std::string name(domain::toRawValue(preset));
    // ASCII arithmetic: 'b' - 'a' + 'A' is 98 - 97 + 65 = 66, 'B'. It relies on the raw value
    // being non-empty and starting with a lower-case letter, which a new preset must keep to.
    name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return name;
}

// Ink is an alternative of its own in the preference, so it is written as such and not as a preset
// with a name. presetSelected has to match what is built here.
AccentPreference presetAccent(AccentPreset preset) {
    return preset == AccentPreset::ink
               ? AccentPreference::ink()
               : AccentPreference::preset(std::string(domain::toRawValue(preset)));
}

bool presetSelected(AccentPreset preset, const AccentPreference& accent) {
    // An ink accent carries no name to compare, so it is recognised by its type.
    if (preset == AccentPreset::ink &&
        std::holds_alternative<AccentPreference::Ink>(accent.value)) {
        return true;
    }
    // Compares by name, so an ink stored as a named preset is recognised as well. A custom colour
    // is neither alternative and leaves every preset unselected.
    const auto* named = std::get_if<AccentPreference::Preset>(&accent.value);
    return named != nullptr && named->name == domain::toRawValue(preset);
}

}  // namespace

SettingsThemeModel::SettingsThemeModel(DisplaySettingsStore* display, QObject* parent)
    : QObject(parent), display_(display) {
    // The model works without a store: reads give defaults or empty values and writes are dropped,
    // so there is nothing to connect.
    if (display == nullptr) {
        return;
    }
    connect(display, &DisplaySettingsStore::themeModeChanged, this,
            &SettingsThemeModel::themeModeChanged);
    connect(display, &DisplaySettingsStore::surfacePaletteChanged, this,
            &SettingsThemeModel::surfacePaletteChanged);
    // Both signals lead to workspaceChanged, because selecting another workspace can alter whether
    // the switch is shown as well as its state.
    connect(display, &DisplaySettingsStore::selectedWorkspaceIDChanged, this,
            &SettingsThemeModel::workspaceChanged);
    connect(display, &DisplaySettingsStore::workspaceDisplayOverrideChanged, this,
            &SettingsThemeModel::workspaceChanged);
    connect(display, &DisplaySettingsStore::accentPreferenceChanged, this,
            &SettingsThemeModel::accentChanged);
}

void SettingsThemeModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    // Stored before the signals go out, since directly connected bindings read the properties
    // again during the emit. The further signals cover the names held by properties that do not
    // notify through localeChanged; a new localised property needs its signal here.
    locale_ = locale;
    Q_EMIT localeChanged();
    Q_EMIT themeModeChanged();
    Q_EMIT surfacePaletteChanged();
    Q_EMIT paletteOptionsChanged();
    Q_EMIT accentChanged();
}

void SettingsThemeModel::setScheme(design_tokens::ThemeColorScheme scheme) {
    if (scheme == scheme_) {
        return;
    }
    scheme_ = scheme;
    Q_EMIT lookChanged();
    // The icon colours of the palette options and the colours of the accent swatches are worked
    // out for the scheme, so both lists go stale with it.
    Q_EMIT paletteOptionsChanged();
    Q_EMIT accentChanged();
}

void SettingsThemeModel::setPalette(design_tokens::SurfacePalette palette) {
    if (palette == palette_) {
        return;
    }
    palette_ = palette;
    Q_EMIT lookChanged();
    // The swatches and the picker's fallback colour depend on the palette in force. The palette
    // options do not, as each is coloured from its own palette.
    Q_EMIT accentChanged();
}

QVariantMap SettingsThemeModel::texts() const {
    namespace shell = l10n::AppShell::Settings;
    return {
        {QStringLiteral("title"), themeScreenText(shell::customizeThemeLabel(locale_))},
        {QStringLiteral("appearance"), themeScreenText(shell::themeLabel(locale_))},
        {QStringLiteral("palette"), themeScreenText(shell::paletteLabel(locale_))},
        {QStringLiteral("workspaceOverride"),
         themeScreenText(l10n::Shared::Settings::workspaceDisplayOverrideLabel(locale_))},
        {QStringLiteral("accent"),
         themeScreenText(l10n::Shared::Settings::syncedAccentLabel(locale_))},
        {QStringLiteral("preview"), themeScreenText(shell::TaskRowDisplay::previewLabel(locale_))},
    };
}

QVariantList SettingsThemeModel::themeOptions() const {
    QVariantList options;
    for (const ThemeMode mode : domain::allCases<ThemeMode>()) {
        options.push_back(QVariantMap{
            {QStringLiteral("value"), themeScreenRaw(domain::toRawValue(mode))},
            {QStringLiteral("text"), themeScreenText(themeModeName(mode, locale_))},
            {QStringLiteral("identifier"),
             themeScreenText(AppShellIdentifiers::settingsTheme(mode))},
        });
    }
    return options;
}

QString SettingsThemeModel::themeSelection() const {
    // Without a store there is no selection, and the text is empty.
    return display_ ? themeScreenRaw(domain::toRawValue(display_->themeMode())) : QString();
}

QString SettingsThemeModel::themeSelectionName() const {
    return display_ ? themeScreenText(themeModeName(display_->themeMode(), locale_)) : QString();
}

QVariantList SettingsThemeModel::paletteOptions() const {
    QVariantList options;
    for (const SurfacePalette each : domain::allCases<SurfacePalette>()) {
        // The icon shows the muted surface colour of the option's own palette in the current
        // scheme, not that of the palette in force.
        options.push_back(QVariantMap{
            {QStringLiteral("value"), themeScreenRaw(domain::toRawValue(each))},
            {QStringLiteral("text"), themeScreenText(paletteName(each, locale_))},
            {QStringLiteral("identifier"),
             themeScreenText(AppShellIdentifiers::settingsPalette(each))},
            {QStringLiteral("iconColor"),
             uikit_text::toQColor(design_tokens::colors(scheme_, each).surface.muted)},
        });
    }
    return options;
}

QString SettingsThemeModel::paletteSelection() const {
    return display_ ? themeScreenRaw(domain::toRawValue(display_->surfacePalette())) : QString();
}

QString SettingsThemeModel::paletteSelectionName() const {
    return display_ ? themeScreenText(paletteName(display_->surfacePalette(), locale_)) : QString();
}

bool SettingsThemeModel::workspaceSwitchShown() const {
    return display_ && display_->selectedWorkspaceID().has_value();
}

bool SettingsThemeModel::workspaceOverride() const {
    return display_ && display_->workspaceDisplayOverride();
}

QVariantList SettingsThemeModel::presets() const {
    // Without a store the default accent decides which swatch is marked.
    const AccentPreference accent =
        display_ ? display_->accentPreference() : AccentPreference::defaultValue();
    QVariantList presets;
    for (const AccentPreset preset : domain::allCases<AccentPreset>()) {
        const std::string_view raw = domain::toRawValue(preset);
        // A theme is built for each preset, so that the swatch has the accent colour the theme
        // derives for this palette and scheme instead of a raw token. The palette and scheme are
        // those set on the model, not the stored ones.
        const AppTheme theme = makeAppTheme(ThemeMode::system, palette_, scheme_,
                                            DynamicTypeSize::large, presetAccent(preset), {});
        presets.push_back(QVariantMap{
            {QStringLiteral("raw"), themeScreenRaw(raw)},
            {QStringLiteral("identifier"),
             themeScreenText(AppShellIdentifiers::settingsAccentPreset(raw))},
            {QStringLiteral("name"), themeScreenText(presetName(preset, locale_))},
            {QStringLiteral("color"), uikit_text::toQColor(theme.accentColor())},
            {QStringLiteral("selected"), presetSelected(preset, accent)},
        });
    }
    return presets;
}

bool SettingsThemeModel::customSelected() const {
    return display_ &&
           std::holds_alternative<AccentPreference::SRGB>(display_->accentPreference().value);
}

QColor SettingsThemeModel::customColor() const {
    if (!display_) {
        return {};
    }
    // The local copy has to outlive the pointer taken into it on the next line.
    const AccentPreference accent = display_->accentPreference();
    const auto* custom = std::get_if<AccentPreference::SRGB>(&accent.value);
    if (custom == nullptr) {
        return {};
    }
    // No alpha is passed, so the colour is opaque.
    return QColor::fromRgbF(static_cast<float>(custom->color.red()),
                            static_cast<float>(custom->color.green()),
                            static_cast<float>(custom->color.blue()));
}

// Tries the custom colour first, then the chosen preset's own colour, and ends at the primary text
// colour, so that the dialog has a starting colour even without a store.
QColor SettingsThemeModel::pickerColor() const {
    if (customSelected()) {
        return customColor();
    }
    const QColor primary =
        uikit_text::toQColor(design_tokens::colors(scheme_, palette_).text.primary);
    if (!display_) {
        return primary;
    }
    const AccentPreference accent = display_->accentPreference();
    const auto* named = std::get_if<AccentPreference::Preset>(&accent.value);
    if (named == nullptr) {
        return primary;
    }
    // The stored name may match no known preset, and a preset may have no colour of its own; both
    // cases end at the primary text colour.
    const std::optional<AccentPreset> preset = domain::fromRawValue<AccentPreset>(named->name);
    const std::optional<design_tokens::RGBAColor> own =
        preset ? design_tokens::color(*preset, scheme_) : std::nullopt;
    return own ? uikit_text::toQColor(*own) : primary;
}

// The same text as the "accent" entry of texts().
QString SettingsThemeModel::customName() const {
    return themeScreenText(l10n::Shared::Settings::syncedAccentLabel(locale_));
}

void SettingsThemeModel::selectThemeMode(const QString& raw) {
    const std::optional<ThemeMode> mode = domain::fromRawValue<ThemeMode>(raw.toStdString());
    if (mode && display_) {
        display_->setThemeMode(*mode);
    }
}

void SettingsThemeModel::selectPalette(const QString& raw) {
    const std::optional<SurfacePalette> palette =
        domain::fromRawValue<SurfacePalette>(raw.toStdString());
    if (palette && display_) {
        display_->setSurfacePalette(*palette);
    }
}

// Writes whatever state it is given without checking that a workspace is selected;
// workspaceSwitchShown tells the screen when to offer the switch.
void SettingsThemeModel::setWorkspaceOverride(bool enabled) {
    if (display_) {
        display_->setWorkspaceDisplayOverride(enabled);
    }
}

void SettingsThemeModel::selectPreset(const QString& raw) {
    const std::optional<AccentPreset> preset =
        domain::fromRawValue<AccentPreset>(raw.toStdString());
    // An unknown name leaves the accent as it was. A known one is written even over a custom
    // colour, which is thereby replaced.
    if (preset && display_) {
        display_->setAccentPreference(presetAccent(*preset));
    }
}

void SettingsThemeModel::pickCustomColor(const QColor& colour) {
    if (!colour.isValid() || !display_) {
        return;
    }
    // toRgb would clamp an extended colour, so that one is read directly. A red of 1.2 then
    // reaches make as 1.2 and is refused, leaving the accent unchanged, where a clamped 1.0 would
    // be stored as a colour nobody picked. Other specs, such as HSV, are converted first.
    const QColor read = colour.spec() == QColor::ExtendedRgb ? colour : colour.toRgb();
    const std::optional<SRGBAccentColor> custom =
        SRGBAccentColor::make(read.redF(), read.greenF(), read.blueF());
    if (custom) {
        display_->setAccentPreference(AccentPreference::srgb(*custom));
    }
}

}  // namespace quorla::ui
