// What the theme screen shows of the display settings and writes into them: the appearance and
// palette choices, the workspace's own display switch and the accent swatches.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeColorScheme.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"

namespace quorla::ui {

// Made by the host over the application's store, which it outlives; the screen binds `locale`,
// `scheme` and `palette` to the environment's (the theme in force, which follows the store once
// the root applies it). Keeps nothing of its own.
class SettingsThemeModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the settings")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(quorla::design_tokens::ThemeColorScheme scheme READ scheme WRITE setScheme NOTIFY
                   lookChanged)
    Q_PROPERTY(quorla::design_tokens::SurfacePalette palette READ palette WRITE setPalette NOTIFY
                   lookChanged)
    // By name: title, appearance, palette, workspaceOverride, accent, preview.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY localeChanged)
    // {value (raw), text, identifier}, in declaration order; the palettes' also "iconColor".
    Q_PROPERTY(QVariantList themeOptions READ themeOptions NOTIFY localeChanged)
    Q_PROPERTY(QString themeSelection READ themeSelection NOTIFY themeModeChanged)
    Q_PROPERTY(QString themeSelectionName READ themeSelectionName NOTIFY themeModeChanged)
    Q_PROPERTY(QVariantList paletteOptions READ paletteOptions NOTIFY paletteOptionsChanged)
    // In Arabic the palette names keep one line.
    Q_PROPERTY(bool paletteNamesOnOneLine READ paletteNamesOnOneLine NOTIFY localeChanged)
    Q_PROPERTY(QString paletteSelection READ paletteSelection NOTIFY surfacePaletteChanged)
    Q_PROPERTY(QString paletteSelectionName READ paletteSelectionName NOTIFY surfacePaletteChanged)
    // Whether a workspace is selected, so that it may have display settings of its own.
    Q_PROPERTY(bool workspaceSwitchShown READ workspaceSwitchShown NOTIFY workspaceChanged)
    Q_PROPERTY(bool workspaceOverride READ workspaceOverride NOTIFY workspaceChanged)
    // One per preset in declaration order: {raw, identifier, name, color, selected}.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY accentChanged)
    Q_PROPERTY(bool customSelected READ customSelected NOTIFY accentChanged)
    // The custom accent while it is chosen, else an invalid colour.
    Q_PROPERTY(QColor customColor READ customColor NOTIFY accentChanged)
    // What the colour dialog opens on: the custom colour, the chosen preset's own colour in the
    // scheme, or the palette's primary text for ink.
    Q_PROPERTY(QColor pickerColor READ pickerColor NOTIFY accentChanged)
    Q_PROPERTY(QString customName READ customName NOTIFY localeChanged)

public:
    explicit SettingsThemeModel(DisplaySettingsStore* display, QObject* parent = nullptr);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] design_tokens::ThemeColorScheme scheme() const { return scheme_; }
    void setScheme(design_tokens::ThemeColorScheme scheme);
    [[nodiscard]] design_tokens::SurfacePalette palette() const { return palette_; }
    void setPalette(design_tokens::SurfacePalette palette);

    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QVariantList themeOptions() const;
    [[nodiscard]] QString themeSelection() const;
    [[nodiscard]] QString themeSelectionName() const;
    [[nodiscard]] QVariantList paletteOptions() const;
    [[nodiscard]] bool paletteNamesOnOneLine() const { return locale_ == l10n::AppLocale::ar; }
    [[nodiscard]] QString paletteSelection() const;
    [[nodiscard]] QString paletteSelectionName() const;
    [[nodiscard]] bool workspaceSwitchShown() const;
    [[nodiscard]] bool workspaceOverride() const;
    [[nodiscard]] QVariantList presets() const;
    [[nodiscard]] bool customSelected() const;
    [[nodiscard]] QColor customColor() const;
    [[nodiscard]] QColor pickerColor() const;
    [[nodiscard]] QString customName() const;

    // Each writes its one value; a raw text that names no case is ignored.
    Q_INVOKABLE void selectThemeMode(const QString& raw);
    Q_INVOKABLE void selectPalette(const QString& raw);
    Q_INVOKABLE void setWorkspaceOverride(bool enabled);
    // Ink for "ink", the preset otherwise, also when it is already the accent.
    Q_INVOKABLE void selectPreset(const QString& raw);
    // The colour's red, green and blue as they are (an extended colour unclamped, any other read
    // as RGB), its alpha dropped; refused unless each is finite and within 0...1.
    Q_INVOKABLE void pickCustomColor(const QColor& colour);

Q_SIGNALS:
    void localeChanged();
    void lookChanged();
    void themeModeChanged();
    void surfacePaletteChanged();
    void paletteOptionsChanged();
    void workspaceChanged();
    void accentChanged();

private:
    QPointer<DisplaySettingsStore> display_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    design_tokens::ThemeColorScheme scheme_ = design_tokens::ThemeColorScheme::light;
    design_tokens::SurfacePalette palette_ = design_tokens::SurfacePalette::neutral;
};

}  // namespace quorla::ui
