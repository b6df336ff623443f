// A display settings store over recording in-memory preferences, with its callbacks recorded in
// the order they are called and user configurations to feed it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/RawValue.h"
#include "FirestoreContract/UserConfig/UserConfig.h"
#include "FirestoreContract/UserConfig/WorkspaceDisplayConfig.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/testing/RecordingDisplaySettings.h"

namespace quorla::ui::testing {

// Meant as a base class, since everything in it is protected. The stores it makes and the
// callbacks it sets hold `this`, so a store must not outlive its fixture.
class DisplaySettingsFixture {
protected:
    // The store gets a function and not a list: a test can change `languages` later and the
    // store's next read sees it, with `languageReads` telling how often it asked.
    [[nodiscard]] std::unique_ptr<DisplaySettingsStore> makeStore() {
        return std::make_unique<DisplaySettingsStore>(settings, [this] {
            ++languageReads;
            return languages;
        });
    }

    // Sets the five callbacks to append to `calls`, e.g. "palette rose w1" or "accent ink -".
    void recordCallbacks(DisplaySettingsStore& store) {
        // Writes an absent workspace id as "-". The callbacks below capture it by copy, because
        // they stay in the store after this method has returned.
        const auto workspace = [](const std::optional<std::string>& id) {
            return id ? *id : std::string("-");
        };
        store.onPaletteChange = [this, workspace](const std::string& palette,
                                                  const std::optional<std::string>& id) {
            calls.push_back("palette " + palette + " " + workspace(id));
        };
        store.onAccentChange = [this, workspace](const firestore::UserConfigAccent& accent,
                                                 const std::optional<std::string>& id) {
            calls.push_back("accent " + describe(accent) + " " + workspace(id));
        };
        // Turning the override on for workspace "w1" is recorded as "override on w1".
        store.onWorkspaceOverrideChange = [this](bool enabled, const std::string& id) {
            calls.push_back(std::string("override ") + (enabled ? "on " : "off ") + id);
        };
        // The parameter hides the fixture's `settings` member here. Only the number of hidden
        // items is kept, so two different sets of two items both read "rows 2 hidden".
        store.onTaskRowDisplayChange = [this](const firestore::TaskRowDisplayConfig& settings) {
            calls.push_back("rows " + std::to_string(settings.hiddenItems().size()) + " hidden");
        };
        store.onCompletedTaskVisibilityChange = [this](domain::CompletedTaskVisibility visibility) {
            calls.push_back("completed " + std::string(domain::toRawValue(visibility)));
        };
    }

    // Gives a preset's name or a colour's hex text; whatever is neither reads "ink". A preset that
    // is itself named "ink" could not be told apart in `calls`.
    [[nodiscard]] static std::string describe(const firestore::UserConfigAccent& accent) {
        if (const auto* preset = std::get_if<firestore::UserConfigAccent::Preset>(&accent.value)) {
            return preset->name;
        }
        if (const auto* color = std::get_if<firestore::UserConfigAccent::SRGB>(&accent.value)) {
            return color->hex;
        }
        return "ink";
    }

    // A configuration of user "u" with the given user-wide display.
    [[nodiscard]] static firestore::UserConfig configWith(
        std::string palette,
        firestore::UserConfigAccent accent = firestore::UserConfigAccent::ink()) {
        // Fields other than the user id and the display keep their defaults.
        firestore::UserConfig config;
        config.userId = {"u"};
        config.display = {.surfacePalette = std::move(palette), .accent = std::move(accent)};
        return config;
    }

    // Shared with each store from `makeStore`, so a test can look at the preferences while a store
    // uses them, and a second store meets what the first one left there.
    std::shared_ptr<RecordingDisplaySettings> settings =
        std::make_shared<RecordingDisplaySettings>();
    std::vector<std::string> languages;
    int languageReads = 0;
    // One list for all five callbacks, so it also shows their order relative to each other.
    // Nothing here clears it between steps of a test.
    std::vector<std::string> calls;
};

}  // namespace quorla::ui::testing
