/*
 * Holds the display preferences in memory, writes the device's own ones through to persistence and
 * merges in the synced user configuration. A setter updates its member, then the store, then calls
 * the sync callback if there is one, and signals last and only on a real change. Synced values run
 * through the same setters under ApplyingSyncedValues, which mutes the callbacks so that they are
 * not sent back. Font selection also depends on the locale and on the connected font runtime.
 */
#include "UI/DisplaySettings/DisplaySettingsStore.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "AppLogic/UserConfig/UserConfigLogic.h"
#include "DesignTokens/Colors/AccentPreset.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "UI/DisplaySettings/AccentPreferenceCoding.h"
#include "UI/DisplaySettings/AccentPreferenceSync.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/DisplaySettings/FontSelectionError.h"
#include "UIKitText/Fonts/DynamicFontCatalog.h"
#include "UIKitText/Fonts/DynamicFontRuntime.h"

namespace quorla::ui {
namespace {

// An absent key, a value held as bytes and an unknown name all give the fallback. The stored value
// is left as it is.
template <class Enum>
Enum storedCase(const DisplaySettingsPersistence& persistence, std::string_view key,
                Enum fallback) {
    const auto text = persistence.string(key);
    return text ? domain::fromRawValue<Enum>(*text).value_or(fallback) : fallback;
}

DisplayLocalePreference storedLocalePreference(const DisplaySettingsPersistence& persistence) {
    const auto text = persistence.string(DisplaySettingsKeys::locale);
    return text ? DisplayLocalePreference::fromStoredValue(*text).value_or(
                      DisplayLocalePreference::system())
                : DisplayLocalePreference::system();
}

// Bytes that do not decode read as the default accent and stay in the store until the next write.
AccentPreference storedAccent(const DisplaySettingsPersistence& persistence) {
    const auto bytes = persistence.data(DisplaySettingsKeys::accent);
    if (!bytes) {
        return AccentPreference::defaultValue();
    }
    return decodeAccentPreference(*bytes).value_or(AccentPreference::defaultValue());
}

// The catalogue is asked per locale, so a font valid in one language may be missing in another.
bool offers(l10n::AppLocale locale, const std::string& fontID) {
    const auto& families = uikit_text::DynamicFontCatalog::fonts(domain::toRawValue(locale));
    return std::ranges::find(families, fontID, &uikit_text::DynamicFontDefinition::id) !=
           families.end();
}

// An identifier that createWorkspaceId() refuses counts as no workspace.
std::optional<domain::WorkspaceId> acceptedWorkspaceId(
    const std::optional<std::string>& workspaceID) {
    if (!workspaceID) {
        return std::nullopt;
    }
    auto accepted = domain::Identifiers::createWorkspaceId(*workspaceID);
    return accepted ? std::optional(std::move(*accepted)) : std::nullopt;
}

}  // namespace

// Holds the callbacks back for as long as it lives, also when a setter throws.
class DisplaySettingsStore::ApplyingSyncedValues {
public:
    explicit ApplyingSyncedValues(DisplaySettingsStore& store) : store_(store) {
        store_.applyingSyncedValue_ = true;
    }
    // Clears the flag instead of restoring its earlier value, so these scopes must not nest: an
    // inner one would end the muting of the outer.
    ~ApplyingSyncedValues() { store_.applyingSyncedValue_ = false; }
    ApplyingSyncedValues(const ApplyingSyncedValues&) = delete;
    ApplyingSyncedValues& operator=(const ApplyingSyncedValues&) = delete;

private:
    DisplaySettingsStore& store_;
};

DisplaySettingsStore::DisplaySettingsStore(std::shared_ptr<DisplaySettingsPersistence> persistence,
                                           PreferredLanguages preferredLanguages, QObject* parent)
    : QObject(parent),
      persistence_(std::move(persistence)),
      preferredLanguages_(std::move(preferredLanguages)) {
    // The members are filled directly, not through the setters, so loading neither writes the
    // values back nor signals.
    selectedFontID_ = persistence_->string(DisplaySettingsKeys::font);
    themeMode_ =
        storedCase(*persistence_, DisplaySettingsKeys::themeMode, design_tokens::ThemeMode::system);
    surfacePalette_ = storedCase(*persistence_, DisplaySettingsKeys::surfacePalette,
                                 design_tokens::SurfacePalette::neutral);
    localePreference_ = storedLocalePreference(*persistence_);
    actionLocalePreference_ = localePreference_;
    storedAccentPreference_ = storedAccent(*persistence_);
    // Comes last because it needs the loaded locale and font. It removes the font key if the
    // language does not offer that font.
    resetFontForLocale(resolvedForSystemLanguages());
}

DisplaySettingsStore::~DisplaySettingsStore() = default;

void DisplaySettingsStore::setThemeMode(design_tokens::ThemeMode mode) {
    const bool changed = mode != themeMode_;
    themeMode_ = mode;
    // Written even when the mode is unchanged, which also replaces an unreadable stored text.
    persistence_->set(std::string(domain::toRawValue(mode)), DisplaySettingsKeys::themeMode);
    if (changed) {
        Q_EMIT themeModeChanged();
    }
}

void DisplaySettingsStore::setSurfacePalette(design_tokens::SurfacePalette palette) {
    const bool changed = palette != surfacePalette_;
    surfacePalette_ = palette;
    const std::string name(domain::toRawValue(palette));
    persistence_->set(name, DisplaySettingsKeys::surfacePalette);
    // Runs for an unchanged palette too. The workspace is passed only while its override is on;
    // otherwise the callback gets none.
    if (!applyingSyncedValue_ && onPaletteChange) {
        onPaletteChange(name, callbackWorkspaceID());
    }
    if (changed) {
        Q_EMIT surfacePaletteChanged();
    }
}

void DisplaySettingsStore::setLocalePreference(DisplayLocalePreference preference) {
    const bool changed = preference != localePreference_;
    localePreference_ = preference;
    {
        // The copy under the mutex serves resolvedActionLocale(), which can thus be called from
        // another thread. The lock ends before the write and the signals, so a handler may ask for
        // the action locale without a deadlock.
        const std::scoped_lock lock(actionLocaleMutex_);
        actionLocalePreference_ = preference;
    }
    persistence_->set(std::string(preference.storedValue()), DisplaySettingsKeys::locale);
    // Must follow the assignment above, because the resolution reads localePreference_.
    resetFontForLocale(resolvedForSystemLanguages());
    if (changed) {
        Q_EMIT localePreferenceChanged();
    }
}

// Replaces an unknown preset name only for the reader. The name itself stays in
// storedAccentPreference_, so writing and syncing do not lose it.
AccentPreference DisplaySettingsStore::accentPreference() const {
    if (const auto* preset = std::get_if<AccentPreference::Preset>(&storedAccentPreference_.value);
        preset && !domain::fromRawValue<design_tokens::AccentPreset>(preset->name)) {
        return AccentPreference::defaultValue();
    }
    return storedAccentPreference_;
}

void DisplaySettingsStore::setAccentPreference(AccentPreference preference) {
    // Compared with the stored accent, not the one accentPreference() reports: going from an
    // unknown preset to "orange" counts as a change.
    const bool changed = preference != storedAccentPreference_;
    storedAccentPreference_ = std::move(preference);
    persistence_->set(encodeAccentPreference(storedAccentPreference_), DisplaySettingsKeys::accent);
    if (!applyingSyncedValue_ && onAccentChange) {
        onAccentChange(toUserConfigAccent(storedAccentPreference_), callbackWorkspaceID());
    }
    if (changed) {
        Q_EMIT accentPreferenceChanged();
    }
}

// Not written to persistence: the value comes from the synced configuration and goes back through
// the callback.
void DisplaySettingsStore::setTaskRowDisplaySettings(firestore::TaskRowDisplayConfig settings) {
    const bool changed = settings != taskRowDisplaySettings_;
    taskRowDisplaySettings_ = std::move(settings);
    if (!applyingSyncedValue_ && onTaskRowDisplayChange) {
        onTaskRowDisplayChange(taskRowDisplaySettings_);
    }
    if (changed) {
        Q_EMIT taskRowDisplaySettingsChanged();
    }
}

void DisplaySettingsStore::setCompletedTaskVisibility(domain::CompletedTaskVisibility visibility) {
    const bool changed = visibility != completedTaskVisibility_;
    completedTaskVisibility_ = visibility;
    if (!applyingSyncedValue_ && onCompletedTaskVisibilityChange) {
        onCompletedTaskVisibilityChange(visibility);
    }
    if (changed) {
        Q_EMIT completedTaskVisibilityChanged();
    }
}

void DisplaySettingsStore::setSelectedWorkspaceID(std::optional<std::string> workspaceID) {
    changingOverride([&] {
        const bool changed = workspaceID != selectedWorkspaceID_;
        selectedWorkspaceID_ = std::move(workspaceID);
        if (changed) {
            Q_EMIT selectedWorkspaceIDChanged();
        }
        // The local override belonged to the workspace just left. Clearing it first lets the
        // synced configuration alone decide for the new one.
        localOverride_ = false;
        applySyncedDisplay();
    });
}

// An entry in the synced configuration wins; the local flag counts only without one. With no
// workspace selected there is nothing to override.
bool DisplaySettingsStore::workspaceDisplayOverride() const {
    if (!selectedWorkspaceID_) {
        return false;
    }
    if (syncedConfig_ && syncedConfig_->workspaceDisplay[*selectedWorkspaceID_]) {
        return true;
    }
    return localOverride_;
}

void DisplaySettingsStore::setWorkspaceDisplayOverride(bool enabled) {
    if (!selectedWorkspaceID_) {
        return;
    }
    changingOverride([&] {
        localOverride_ = enabled;
        // With a callback, storing the change is left to its receiver and the local flag carries
        // the state until a configuration arrives. The return leaves only the lambda, so
        // changingOverride() still compares and signals.
        if (onWorkspaceOverrideChange) {
            onWorkspaceOverrideChange(enabled, *selectedWorkspaceID_);
            return;
        }
        const auto workspace = acceptedWorkspaceId(selectedWorkspaceID_);
        // Without a callback the held configuration is edited here and taken in as if it had been
        // synced, which also clears the local flag again.
        if (syncedConfig_ && workspace) {
            receive(app_logic::UserConfigLogic::settingWorkspaceOverride(enabled, *syncedConfig_,
                                                                         *workspace));
        }
    });
}

// Takes the accent as stored, so a preset name unknown to this device is passed on unchanged.
firestore::UserDisplayConfig DisplaySettingsStore::cachedDisplay() const {
    return {.surfacePalette = std::string(domain::toRawValue(surfacePalette_)),
            .accent = toUserConfigAccent(storedAccentPreference_)};
}

l10n::AppLocale DisplaySettingsStore::resolvedLocale(
    std::span<const std::string_view> preferredLanguages) const {
    return localePreference_.resolve(preferredLanguages);
}

// Reads only the guarded copy and never localePreference_, which has no lock.
l10n::AppLocale DisplaySettingsStore::resolvedActionLocale(
    std::span<const std::string_view> preferredLanguages) const {
    const std::scoped_lock lock(actionLocaleMutex_);
    return actionLocalePreference_.resolve(preferredLanguages);
}

void DisplaySettingsStore::setPresentationFontFaceOverride(
    std::optional<uikit_text::FontFaceSelection> face) {
    if (face == presentationFontFaceOverride_) {
        return;
    }
    presentationFontFaceOverride_ = std::move(face);
    Q_EMIT presentationFontFaceOverrideChanged();
}

void DisplaySettingsStore::connectFonts(std::shared_ptr<uikit_text::DynamicFontRuntime> runtime) {
    // A family that fails to register keeps its folder for a later download to replace; the
    // others are usable, so the connection stands.
    runtime->registerDownloadedFonts();
    fontRuntime_ = std::move(runtime);
    // fontFace() may now find faces it could not before, so users of the revision must ask again.
    increaseFontRevision();
}

// All or nothing: one file without a registered name gives no face at all. selectFont() relies on
// this to tell that a family still has to be downloaded.
std::optional<uikit_text::FontFaceSelection> DisplaySettingsStore::fontFace(
    const std::optional<std::string>& fontID) const {
    if (!fontID || !fontRuntime_) {
        return std::nullopt;
    }
    const uikit_text::DynamicFontDefinition* family =
        uikit_text::DynamicFontCatalog::definition(*fontID);
    if (family == nullptr) {
        return std::nullopt;
    }
    std::map<int, std::string> namesByWeight;
    bool isVariable = false;
    for (const uikit_text::DynamicFontFile& file : family->files) {
        auto name = fontRuntime_->postScriptName(*fontID, file.weight);
        if (!name) {
            return std::nullopt;
        }
        // If two files share a weight, the first name stays. One variable file is enough to make
        // the whole selection variable.
        namesByWeight.emplace(file.weight, std::move(*name));
        isVariable = isVariable || file.isVariable;
    }
    return uikit_text::FontFaceSelection(std::move(namesByWeight), isVariable);
}

// The presentation override applies in any locale, without asking the catalogue.
std::optional<uikit_text::FontFaceSelection> DisplaySettingsStore::resolvedFontFace(
    l10n::AppLocale locale) const {
    if (presentationFontFaceOverride_) {
        return presentationFontFaceOverride_;
    }
    if (selectedFontID_ && offers(locale, *selectedFontID_)) {
        return fontFace(selectedFontID_);
    }
    return std::nullopt;
}

void DisplaySettingsStore::resetFontForLocale(l10n::AppLocale locale) {
    if (selectedFontID_ && !offers(locale, *selectedFontID_)) {
        setSelectedFontID(std::nullopt);
    }
}

// Selects a font, downloading it first if needed. One download runs at a time: a call made
// meanwhile returns without effect, even one that clears the font. An unoffered font or a missing
// runtime throws, and so does a failed download, after the state is tidied up.
QCoro::Task<void> DisplaySettingsStore::selectFont(std::optional<std::string> fontID,
                                                   runtime::CancellationToken cancellation) {
    if (downloadingFontID_) {
        co_return;
    }
    if (!fontID) {
        setSelectedFontID(std::nullopt);
        co_return;
    }
    const std::string id = *fontID;
    if (!isOffered(id) || !fontRuntime_) {
        throw FontSelectionError::unavailable();
    }
    // Every file of the family is already registered, so no download is needed.
    if (fontFace(id)) {
        setSelectedFontID(id);
        co_return;
    }
    // Set before the first suspension, so that the check at the top stops a second call during the
    // wait.
    setDownloadingFontID(id);
    // The runtime lives until the download ends, whatever becomes of the store.
    const std::shared_ptr<uikit_text::DynamicFontRuntime> fontRuntime = fontRuntime_;
    const QPointer<DisplaySettingsStore> self(this);
    uikit_text::DynamicFontProgressAction progress =
        [self, id](const uikit_text::DynamicFontDownloadProgress& report) {
            // From the transfer's thread too: the store is touched on the main thread only.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, id, report] {
                    // A queued report may arrive after its download has ended or the store has
                    // gone; the identifier check drops it.
                    if (self && self->downloadingFontID_ == id) {
                        self->setFontDownloadProgress(report);
                    }
                },
                Qt::QueuedConnection);
        };
    // A named task: g++ 12 destroys temporaries of an awaited call expression twice.
    QCoro::Task<void> download =
        fontRuntime->download(id, std::move(progress), std::move(cancellation));
    // Held back so that the downloading state is cleared before the caller sees the failure.
    std::exception_ptr failure;
    try {
        co_await download;
    } catch (...) {
        failure = std::current_exception();
    }
    // From here on members may be touched only if the store survived the wait.
    if (!self) {
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    if (!failure) {
        increaseFontRevision();
        // Asked again because the language may have changed during the download. The font then
        // stays registered but is not selected.
        if (isOffered(id)) {
            setSelectedFontID(id);
        }
    }
    setDownloadingFontID(std::nullopt);
    setFontDownloadProgress(std::nullopt);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void DisplaySettingsStore::receiveSyncedConfig(std::optional<firestore::UserConfig> config) {
    changingOverride([&] { receive(std::move(config)); });
}

// Drops the callbacks, then the configuration. Row settings and completed-task visibility return
// to their defaults, while palette and accent keep their last values, as applySyncedDisplay() does
// nothing without a configuration.
void DisplaySettingsStore::disconnectUserConfig() {
    onPaletteChange = nullptr;
    onAccentChange = nullptr;
    onWorkspaceOverrideChange = nullptr;
    onTaskRowDisplayChange = nullptr;
    onCompletedTaskVisibilityChange = nullptr;
    receiveSyncedConfig(std::nullopt);
}

std::optional<std::string> DisplaySettingsStore::callbackWorkspaceID() const {
    return workspaceDisplayOverride() ? selectedWorkspaceID_ : std::nullopt;
}

l10n::AppLocale DisplaySettingsStore::resolvedForSystemLanguages() const {
    // Must stay alive as long as tags, whose views point into these strings.
    const std::vector<std::string> languages =
        preferredLanguages_ ? preferredLanguages_() : std::vector<std::string>{};
    const std::vector<std::string_view> tags(languages.begin(), languages.end());
    return resolvedLocale(tags);
}

// Expects to run inside changingOverride(), as both callers arrange; otherwise a changed override
// would go unsignalled.
void DisplaySettingsStore::receive(std::optional<firestore::UserConfig> config) {
    syncedConfig_ = std::move(config);
    localOverride_ = false;
    {
        // The block ends this scope before applySyncedDisplay() opens its own.
        const ApplyingSyncedValues applying(*this);
        setTaskRowDisplaySettings(syncedConfig_ && syncedConfig_->taskRowDisplay
                                      ? *syncedConfig_->taskRowDisplay
                                      : firestore::TaskRowDisplayConfig::defaultValue());
        setCompletedTaskVisibility(syncedConfig_ ? syncedConfig_->completedTaskVisibility
                                                 : domain::defaultCompletedTaskVisibility);
    }
    applySyncedDisplay();
}

void DisplaySettingsStore::applySyncedDisplay() {
    if (!syncedConfig_) {
        return;
    }
    const auto display = app_logic::UserConfigLogic::display(
        *syncedConfig_, acceptedWorkspaceId(selectedWorkspaceID_));
    // The setters below still write to persistence, so the synced palette and accent remain on the
    // device for the next start.
    const ApplyingSyncedValues applying(*this);
    setSurfacePalette(domain::fromRawValue<design_tokens::SurfacePalette>(display.surfacePalette)
                          .value_or(design_tokens::SurfacePalette::neutral));
    setAccentPreference(toAccentPreference(display.accent));
}

void DisplaySettingsStore::setSelectedFontID(std::optional<std::string> fontID) {
    const bool changed = fontID != selectedFontID_;
    selectedFontID_ = std::move(fontID);
    persistence_->set(
        selectedFontID_ ? std::optional<DisplaySettingsValue>(*selectedFontID_) : std::nullopt,
        DisplaySettingsKeys::font);
    if (changed) {
        Q_EMIT selectedFontIDChanged();
    }
}

void DisplaySettingsStore::setDownloadingFontID(std::optional<std::string> fontID) {
    if (fontID != downloadingFontID_) {
        downloadingFontID_ = std::move(fontID);
        Q_EMIT downloadingFontIDChanged();
    }
}

void DisplaySettingsStore::setFontDownloadProgress(
    std::optional<uikit_text::DynamicFontDownloadProgress> progress) {
    if (progress != fontDownloadProgress_) {
        fontDownloadProgress_ = std::move(progress);
        Q_EMIT fontDownloadProgressChanged();
    }
}

void DisplaySettingsStore::increaseFontRevision() {
    ++fontRevision_;
    Q_EMIT fontRevisionChanged();
}

bool DisplaySettingsStore::isOffered(const std::string& fontID) const {
    return offers(resolvedForSystemLanguages(), fontID);
}

// Signals once if the effective override differs after the change, whichever of its inputs moved.
// A local flag replaced by a synced entry for the same workspace is true before and after, so
// nothing is emitted. If the change throws, there is no signal.
template <class Change>
void DisplaySettingsStore::changingOverride(Change&& change) {
    const bool before = workspaceDisplayOverride();
    std::forward<Change>(change)();
    if (workspaceDisplayOverride() != before) {
        Q_EMIT workspaceDisplayOverrideChanged();
    }
}

}  // namespace quorla::ui
