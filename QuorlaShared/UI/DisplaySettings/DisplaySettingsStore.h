// One process's display choices: kept in the display preferences, merged with the synced user
// configuration and the selected workspace, and reported back through five callbacks.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>
#include <QObject>

#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeMode.h"
#include "Domain/Task/CompletedTaskVisibility.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "FirestoreContract/UserConfig/UserConfig.h"
#include "FirestoreContract/UserConfig/UserConfigAccent.h"
#include "FirestoreContract/UserConfig/UserDisplayConfig.h"
#include "L10n/Runtime/AppLocale.h"
#include "Runtime/Cancellation.h"
#include "UI/DisplaySettings/AccentPreference.h"
#include "UI/DisplaySettings/DisplayLocalePreference.h"
#include "UI/DisplaySettings/DisplaySettingsPersistence.h"
#include "UIKitText/FontFaceSelection.h"
#include "UIKitText/FontFaceValue.h"
#include "UIKitText/Fonts/DynamicFontDownloadProgress.h"

namespace quorla::uikit_text {
class DynamicFontRuntime;
}

namespace quorla::ui {

// The system's preferred interface languages, most preferred first.
using PreferredLanguages = std::function<std::vector<std::string>()>;

// Main thread only, except resolvedActionLocale. Every setter writes through and runs its step
// also when the value did not change; the change signal fires only for a real change. Synced
// values are applied through the same setters with the callbacks held back, so they are written
// too. Built by the composition root, never from QML.
class DisplaySettingsStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(quorla::design_tokens::ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY
                   themeModeChanged)
    Q_PROPERTY(quorla::design_tokens::SurfacePalette surfacePalette READ surfacePalette WRITE
                   setSurfacePalette NOTIFY surfacePaletteChanged)
    Q_PROPERTY(quorla::ui::DisplayLocalePreference localePreference READ localePreference WRITE
                   setLocalePreference NOTIFY localePreferenceChanged)
    Q_PROPERTY(quorla::ui::AccentPreference accentPreference READ accentPreference WRITE
                   setAccentPreference NOTIFY accentPreferenceChanged)
    Q_PROPERTY(
        quorla::firestore::TaskRowDisplayConfig taskRowDisplaySettings READ taskRowDisplaySettings
            WRITE setTaskRowDisplaySettings NOTIFY taskRowDisplaySettingsChanged)
    Q_PROPERTY(
        quorla::domain::CompletedTaskVisibility completedTaskVisibility READ completedTaskVisibility
            WRITE setCompletedTaskVisibility NOTIFY completedTaskVisibilityChanged)
    Q_PROPERTY(std::optional<std::string> selectedWorkspaceID READ selectedWorkspaceID WRITE
                   setSelectedWorkspaceID NOTIFY selectedWorkspaceIDChanged)
    Q_PROPERTY(bool workspaceDisplayOverride READ workspaceDisplayOverride WRITE
                   setWorkspaceDisplayOverride NOTIFY workspaceDisplayOverrideChanged)
    Q_PROPERTY(
        std::optional<std::string> selectedFontID READ selectedFontID NOTIFY selectedFontIDChanged)
    Q_PROPERTY(quorla::uikit_text::FontFaceValue presentationFontFaceOverride READ
                   presentationFontFaceOverrideValue WRITE setPresentationFontFaceOverrideValue
                       NOTIFY presentationFontFaceOverrideChanged)
    Q_PROPERTY(std::optional<std::string> downloadingFontID READ downloadingFontID NOTIFY
                   downloadingFontIDChanged)
    Q_PROPERTY(std::optional<quorla::uikit_text::DynamicFontDownloadProgress> fontDownloadProgress
                   READ fontDownloadProgress NOTIFY fontDownloadProgressChanged)
    // Increased whenever the registered fonts may have changed, so faces are asked for again.
    Q_PROPERTY(int fontRevision READ fontRevision NOTIFY fontRevisionChanged)

public:
    // Loads every stored value (unreadable ones give their defaults) and resolves the language
    // against `preferredLanguages`; writes nothing else and calls no callback.
    DisplaySettingsStore(std::shared_ptr<DisplaySettingsPersistence> persistence,
                         PreferredLanguages preferredLanguages, QObject* parent = nullptr);
    ~DisplaySettingsStore() override;

    [[nodiscard]] design_tokens::ThemeMode themeMode() const { return themeMode_; }
    void setThemeMode(design_tokens::ThemeMode mode);

    [[nodiscard]] design_tokens::SurfacePalette surfacePalette() const { return surfacePalette_; }
    void setSurfacePalette(design_tokens::SurfacePalette palette);

    [[nodiscard]] DisplayLocalePreference localePreference() const { return localePreference_; }
    void setLocalePreference(DisplayLocalePreference preference);

    // The stored accent, except that a preset naming none of the twelve presets reads as "orange".
    [[nodiscard]] AccentPreference accentPreference() const;
    // Stores exactly the value given.
    void setAccentPreference(AccentPreference preference);

    [[nodiscard]] const firestore::TaskRowDisplayConfig& taskRowDisplaySettings() const {
        return taskRowDisplaySettings_;
    }
    void setTaskRowDisplaySettings(firestore::TaskRowDisplayConfig settings);

    [[nodiscard]] domain::CompletedTaskVisibility completedTaskVisibility() const {
        return completedTaskVisibility_;
    }
    void setCompletedTaskVisibility(domain::CompletedTaskVisibility visibility);

    // The identifier text as given, unchecked.
    [[nodiscard]] const std::optional<std::string>& selectedWorkspaceID() const {
        return selectedWorkspaceID_;
    }
    // Clears the local per-workspace flag and applies the synced display again, also for the same
    // workspace.
    void setSelectedWorkspaceID(std::optional<std::string> workspaceID);

    // False without a selected workspace; true when the synced configuration has an entry for it,
    // whatever the entry holds; the local flag otherwise.
    [[nodiscard]] bool workspaceDisplayOverride() const;
    // Nothing without a selected workspace. Otherwise sets the local flag, then either reports it
    // through onWorkspaceOverrideChange or, without that callback, edits the held configuration.
    void setWorkspaceDisplayOverride(bool enabled);

    // The chosen font definition's identifier as stored; none when no font is chosen. Assigned
    // only by the font operations below, written through like every other value.
    [[nodiscard]] const std::optional<std::string>& selectedFontID() const {
        return selectedFontID_;
    }

    // A face that wins over the chosen font for every locale (previews); none by default.
    [[nodiscard]] const std::optional<uikit_text::FontFaceSelection>& presentationFontFaceOverride()
        const {
        return presentationFontFaceOverride_;
    }
    void setPresentationFontFaceOverride(std::optional<uikit_text::FontFaceSelection> face);
    [[nodiscard]] uikit_text::FontFaceValue presentationFontFaceOverrideValue() const {
        return uikit_text::FontFaceValue(presentationFontFaceOverride_);
    }
    void setPresentationFontFaceOverrideValue(const uikit_text::FontFaceValue& face) {
        setPresentationFontFaceOverride(face.face());
    }

    // The font whose download runs, and its latest report (none until the first arrives).
    [[nodiscard]] const std::optional<std::string>& downloadingFontID() const {
        return downloadingFontID_;
    }
    [[nodiscard]] const std::optional<uikit_text::DynamicFontDownloadProgress>&
    fontDownloadProgress() const {
        return fontDownloadProgress_;
    }
    [[nodiscard]] int fontRevision() const { return fontRevision_; }

    // Registers the families already downloaded (one that fails is skipped, as the runtime
    // reports it) and keeps the runtime, which lives as long as its last holder.
    void connectFonts(std::shared_ptr<uikit_text::DynamicFontRuntime> runtime);
    // The face of a registered family: none without an identifier, a catalogue family or a
    // runtime, or when any of its files has no registered name.
    [[nodiscard]] std::optional<uikit_text::FontFaceSelection> fontFace(
        const std::optional<std::string>& fontID) const;
    // The override, else the chosen font when `locale` offers it, else none.
    [[nodiscard]] std::optional<uikit_text::FontFaceSelection> resolvedFontFace(
        l10n::AppLocale locale) const;
    // Chooses a family (none: the system font). Returns at once while a download runs. Throws
    // FontSelectionError `unavailable` for a family the resolved locale does not offer or without
    // a runtime; a family not yet registered is downloaded first, and the download's
    // DynamicFontError or runtime::CancellationError leave the choice as it was. A family that
    // the locale no longer offers when its download ends is registered but not chosen.
    [[nodiscard]] QCoro::Task<void> selectFont(std::optional<std::string> fontID,
                                               runtime::CancellationToken cancellation = {});

    // The current palette's name and the synced form of the accent as stored (a preset name that
    // names no preset included).
    [[nodiscard]] firestore::UserDisplayConfig cachedDisplay() const;

    // The chosen locale, or for the system's choice the match of `preferredLanguages`.
    [[nodiscard]] l10n::AppLocale resolvedLocale(
        std::span<const std::string_view> preferredLanguages) const;
    // The same over the copy of the language kept behind a mutex; callable from any thread.
    [[nodiscard]] l10n::AppLocale resolvedActionLocale(
        std::span<const std::string_view> preferredLanguages) const;

    // Drops the chosen font, and its stored key, when `locale` does not offer it.
    void resetFontForLocale(l10n::AppLocale locale);

    // Takes task rows and completed-task visibility from `config` (the defaults without one),
    // clears the local per-workspace flag, then applies the synced display; no callback is called.
    void receiveSyncedConfig(std::optional<firestore::UserConfig> config);
    // Clears the five callbacks, then receives no configuration.
    void disconnectUserConfig();

    // Called synchronously inside the assignment that causes them, never while synced values are
    // applied. The workspace is given when the change addresses the selected workspace's own
    // display, none for the user-wide one.
    std::function<void(const std::string& palette, const std::optional<std::string>& workspaceID)>
        onPaletteChange;
    std::function<void(const firestore::UserConfigAccent& accent,
                       const std::optional<std::string>& workspaceID)>
        onAccentChange;
    std::function<void(bool enabled, const std::string& workspaceID)> onWorkspaceOverrideChange;
    std::function<void(const firestore::TaskRowDisplayConfig& settings)> onTaskRowDisplayChange;
    std::function<void(domain::CompletedTaskVisibility visibility)> onCompletedTaskVisibilityChange;

Q_SIGNALS:
    void themeModeChanged();
    void surfacePaletteChanged();
    void localePreferenceChanged();
    void accentPreferenceChanged();
    void taskRowDisplaySettingsChanged();
    void completedTaskVisibilityChanged();
    void selectedWorkspaceIDChanged();
    void workspaceDisplayOverrideChanged();
    void selectedFontIDChanged();
    void presentationFontFaceOverrideChanged();
    void downloadingFontIDChanged();
    void fontDownloadProgressChanged();
    void fontRevisionChanged();

private:
    class ApplyingSyncedValues;

    // The selected workspace when its own display is shown, none otherwise.
    [[nodiscard]] std::optional<std::string> callbackWorkspaceID() const;
    [[nodiscard]] l10n::AppLocale resolvedForSystemLanguages() const;
    // receiveSyncedConfig without the per-workspace signal, which its callers send.
    void receive(std::optional<firestore::UserConfig> config);
    void applySyncedDisplay();
    void setSelectedFontID(std::optional<std::string> fontID);
    void setDownloadingFontID(std::optional<std::string> fontID);
    void setFontDownloadProgress(std::optional<uikit_text::DynamicFontDownloadProgress> progress);
    void increaseFontRevision();
    // Whether the locale resolved against the system's languages now offers `fontID`.
    [[nodiscard]] bool isOffered(const std::string& fontID) const;
    // Runs `change`, then signals when the per-workspace reading changed through it.
    template <class Change>
    void changingOverride(Change&& change);

    std::shared_ptr<DisplaySettingsPersistence> persistence_;
    PreferredLanguages preferredLanguages_;
    design_tokens::ThemeMode themeMode_ = design_tokens::ThemeMode::system;
    design_tokens::SurfacePalette surfacePalette_ = design_tokens::SurfacePalette::neutral;
    DisplayLocalePreference localePreference_ = DisplayLocalePreference::system();
    AccentPreference storedAccentPreference_ = AccentPreference::defaultValue();
    firestore::TaskRowDisplayConfig taskRowDisplaySettings_ =
        firestore::TaskRowDisplayConfig::defaultValue();
    domain::CompletedTaskVisibility completedTaskVisibility_ =
        domain::defaultCompletedTaskVisibility;
    std::optional<std::string> selectedWorkspaceID_;
    std::optional<firestore::UserConfig> syncedConfig_;
    bool localOverride_ = false;
    bool applyingSyncedValue_ = false;
    std::optional<std::string> selectedFontID_;
    std::optional<uikit_text::FontFaceSelection> presentationFontFaceOverride_;
    std::optional<std::string> downloadingFontID_;
    std::optional<uikit_text::DynamicFontDownloadProgress> fontDownloadProgress_;
    std::shared_ptr<uikit_text::DynamicFontRuntime> fontRuntime_;
    int fontRevision_ = 0;

    mutable std::mutex actionLocaleMutex_;
    DisplayLocalePreference actionLocalePreference_ = DisplayLocalePreference::system();
};

}  // namespace quorla::ui
