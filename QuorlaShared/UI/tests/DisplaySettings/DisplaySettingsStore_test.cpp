/*
 * Checks how the display settings store loads, assigns and synchronises its values, with a
 * recording persistence in place of real storage. Tests put raw values into that persistence or
 * hand the store a configuration, assign through the setters, and compare the getters with the
 * counted writes, the callback texts in calls and the Qt signals. Order matters: loading sees only
 * what was stored before makeStore, and recordCallbacks and writesBefore come after setup steps
 * that must not count.
 */
#include "UI/DisplaySettings/DisplaySettingsStore.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QMetaObject>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

#include "UI/DisplaySettings/AccentPreferenceCoding.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/testing/DisplaySettingsFixture.h"

namespace quorla::ui {
namespace {

namespace keys = DisplaySettingsKeys;
using design_tokens::SurfacePalette;
using design_tokens::ThemeMode;
using domain::CompletedTaskVisibility;
using firestore::TaskRowDisplayConfig;
using firestore::TaskRowDisplayItem;
using firestore::UserConfigAccent;
using firestore::WorkspaceDisplayConfig;

std::vector<std::byte> bytesOfText(std::string_view text) {
    std::vector<std::byte> bytes;
    for (const char each : text) {
        bytes.push_back(static_cast<std::byte>(each));
    }
    return bytes;
}

// Keeps the default order and hides its first item, so that order must not be empty. Separate
// calls build equal values, which lets a second assignment count as no change.
TaskRowDisplayConfig rowsHidingOneItem() {
    const auto defaults = TaskRowDisplayConfig::defaultValue();
    const std::vector<TaskRowDisplayItem> hidden = {defaults.order().front()};
    return TaskRowDisplayConfig(defaults.order(), hidden);
}

// Kept without counting as a write of the store.
void storeText(testing::RecordingDisplaySettings& settings, std::string_view key,
               std::string text) {
    settings.values.insert_or_assign(std::string(key), std::move(text));
}

// Bypasses the write count as storeText does, but holds bytes. The kind matters: an accent is read
// from bytes and a palette from text, and either one held in the other kind reads as its default.
void storeBytes(testing::RecordingDisplaySettings& settings, std::string_view key,
                std::string_view json) {
    settings.values.insert_or_assign(std::string(key), bytesOfText(json));
}

// TEST_F derives a class from this one, so protected inheritance keeps settings, calls and
// languageReads reachable in the test bodies. GoogleTest builds a new object for each test.
class DisplaySettingsStoreTest : public ::testing::Test, protected testing::DisplaySettingsFixture {
protected:
    [[nodiscard]] std::optional<std::string> storedText(std::string_view key) const {
        return settings->string(key);
    }
};

// Absent keys are answered with defaults but not filled in, so the write count stays at zero. The
// font and the workspace have no default and stay nullopt.
TEST_F(DisplaySettingsStoreTest, AnEmptyPersistenceGivesTheDefaultsAndWritesNothing) {
    const auto store = makeStore();

    EXPECT_EQ(store->themeMode(), ThemeMode::system);
    EXPECT_EQ(store->surfacePalette(), SurfacePalette::neutral);
    EXPECT_EQ(store->localePreference(), DisplayLocalePreference::system());
    EXPECT_EQ(store->accentPreference(), AccentPreference::preset("orange"));
    EXPECT_EQ(store->selectedFontID(), std::nullopt);
    EXPECT_EQ(store->taskRowDisplaySettings(), TaskRowDisplayConfig::defaultValue());
    EXPECT_EQ(store->completedTaskVisibility(), CompletedTaskVisibility::day3);
    EXPECT_EQ(store->selectedWorkspaceID(), std::nullopt);
    EXPECT_FALSE(store->workspaceDisplayOverride());
    EXPECT_EQ(settings->allWrites(), 0U);
    // The language is resolved once while loading.
    EXPECT_EQ(languageReads, 1);
}

// Matching is exact: "Light" and "EN" give system because of their capitals. "orange" is an accent
// preset and no palette, so the palette falls back to neutral.
TEST_F(DisplaySettingsStoreTest, StoredTextsThatNameNothingReadAsTheDefaults) {
    storeText(*settings, keys::themeMode, "Light");
    storeText(*settings, keys::surfacePalette, "orange");
    storeText(*settings, keys::locale, "EN");
    // The object names both ink and a preset, and such JSON is dropped as a whole: taking its
    // first key would give ink instead of the expected orange.
    storeBytes(*settings, keys::accent, R"({"ink":{},"preset":{"_0":"x"}})");
    // A family the resolved locale offers, so construction keeps it.
    storeText(*settings, keys::font, "Fredoka");

    const auto store = makeStore();

    EXPECT_EQ(store->themeMode(), ThemeMode::system);
    EXPECT_EQ(store->surfacePalette(), SurfacePalette::neutral);
    EXPECT_EQ(store->localePreference(), DisplayLocalePreference::system());
    EXPECT_EQ(store->accentPreference(), AccentPreference::preset("orange"));
    EXPECT_EQ(store->selectedFontID(), "Fredoka");
    EXPECT_EQ(settings->allWrites(), 0U);
}

// Each case pairs a function that fills the persistence with a predicate on the store loaded from
// it. A wrong kind or unreadable JSON expects the default: a palette as bytes gives neutral, an
// accent as text gives the orange preset.
TEST_F(DisplaySettingsStoreTest, ReadsEveryStoredForm) {
    struct Case {
        std::string name;
        std::function<void(testing::RecordingDisplaySettings&)> store;
        std::function<bool(const DisplaySettingsStore&)> holds;
    };
    const std::vector<Case> cases = {
        {"dark mode", [](auto& t) { storeText(t, keys::themeMode, "dark"); },
         [](const auto& s) { return s.themeMode() == ThemeMode::dark; }},
        {"palette sage", [](auto& t) { storeText(t, keys::surfacePalette, "sage"); },
         [](const auto& s) { return s.surfacePalette() == SurfacePalette::sage; }},
        {"palette as bytes", [](auto& t) { storeBytes(t, keys::surfacePalette, "sage"); },
         [](const auto& s) { return s.surfacePalette() == SurfacePalette::neutral; }},
        {"language pt-BR", [](auto& t) { storeText(t, keys::locale, "pt-BR"); },
         [](const auto& s) {
             return s.localePreference() == DisplayLocalePreference::app(l10n::AppLocale::ptBR);
         }},
        {"language system", [](auto& t) { storeText(t, keys::locale, "system"); },
         [](const auto& s) { return s.localePreference() == DisplayLocalePreference::system(); }},
        {"accent ink", [](auto& t) { storeBytes(t, keys::accent, R"({"ink":{}})"); },
         [](const auto& s) { return s.accentPreference() == AccentPreference::ink(); }},
        {"accent preset ink",
         [](auto& t) { storeBytes(t, keys::accent, R"({"preset":{"_0":"ink"}})"); },
         [](const auto& s) { return s.accentPreference() == AccentPreference::preset("ink"); }},
        {"accent not JSON", [](auto& t) { storeBytes(t, keys::accent, "rose"); },
         [](const auto& s) { return s.accentPreference() == AccentPreference::preset("orange"); }},
        {"accent as text", [](auto& t) { storeText(t, keys::accent, R"({"ink":{}})"); },
         [](const auto& s) { return s.accentPreference() == AccentPreference::preset("orange"); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // All cases share one persistence, so an entry left by an earlier case would otherwise be
        // loaded along with the new one.
        settings->values.clear();
        each.store(*settings);
        // The temporary store lives until the end of the full expression, long enough for the
        // predicate that takes it by reference.
        EXPECT_TRUE(each.holds(*makeStore()));
    }
}

// Two views of one value are kept apart: accentPreference gives a preset that can be shown, while
// cachedDisplay passes on the name plum2 as stored. Loading must not replace the stored bytes with
// the fallback.
TEST_F(DisplaySettingsStoreTest, AnUnknownPresetReadsAsOrangeButStaysStored) {
    storeBytes(*settings, keys::accent, R"({"preset":{"_0":"plum2"}})");
    const auto stored = settings->values.at(std::string(keys::accent));

    const auto store = makeStore();

    EXPECT_EQ(store->accentPreference(), AccentPreference::preset("orange"));
    EXPECT_EQ(store->cachedDisplay().accent, UserConfigAccent::preset("plum2"));
    EXPECT_EQ(store->cachedDisplay().surfacePalette, "neutral");
    EXPECT_EQ(settings->values.at(std::string(keys::accent)), stored);
    EXPECT_EQ(settings->allWrites(), 0U);
}

TEST_F(DisplaySettingsStoreTest, EveryAssignmentWritesButOnlyAChangeSignals) {
    const auto store = makeStore();
    QSignalSpy modeChanges(store.get(), &DisplaySettingsStore::themeModeChanged);
    QSignalSpy localeChanges(store.get(), &DisplaySettingsStore::localePreferenceChanged);
    QSignalSpy accentChanges(store.get(), &DisplaySettingsStore::accentPreferenceChanged);

    // Round 1 changes all three values and round 2 repeats them. The writes under each key
    // therefore go 1, 2 and languageReads goes 2, 3, while each spy stays at one signal.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        store->setThemeMode(ThemeMode::dark);
        store->setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::ja));
        store->setAccentPreference(AccentPreference::srgb(*SRGBAccentColor::make(0.2, 0.4, 0.8)));

        EXPECT_EQ(settings->writesUnder(keys::themeMode), static_cast<std::size_t>(round));
        EXPECT_EQ(settings->writesUnder(keys::locale), static_cast<std::size_t>(round));
        EXPECT_EQ(settings->writesUnder(keys::accent), static_cast<std::size_t>(round));
        // Loading and each language assignment resolve the language.
        EXPECT_EQ(languageReads, 1 + round);
    }
    EXPECT_EQ(modeChanges.count(), 1);
    EXPECT_EQ(localeChanges.count(), 1);
    EXPECT_EQ(accentChanges.count(), 1);
    EXPECT_EQ(storedText(keys::themeMode), "dark");
    EXPECT_EQ(storedText(keys::locale), "ja");
    const auto bytes = settings->data(keys::accent);
    ASSERT_TRUE(bytes);
    // The colour is read back twice, by decoding the stored bytes and by loading a second store on
    // the same persistence. Both must equal the value held, so the encoding has to keep 0.2, 0.4
    // and 0.8 intact.
    EXPECT_EQ(decodeAccentPreference(*bytes), store->accentPreference());
    EXPECT_EQ(makeStore()->accentPreference(), store->accentPreference());
}

// Looks the members up by name in Qt's meta-object, so a renamed or dropped property fails here
// even if the C++ callers still compile. A write through setProperty must have the same effects as
// the setter: stored text and one signal.
TEST_F(DisplaySettingsStoreTest, EveryObservedMemberIsAPropertyThatWritesThrough) {
    const auto store = makeStore();
    const QMetaObject& meta = *store->metaObject();
    for (const char* name : {"themeMode", "surfacePalette", "localePreference", "accentPreference",
                             "taskRowDisplaySettings", "completedTaskVisibility",
                             "selectedWorkspaceID", "workspaceDisplayOverride"}) {
        SCOPED_TRACE(name);
        // For an unknown name indexOfProperty returns -1 and property gives an invalid object,
        // which the assertion catches before the flags are read.
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        ASSERT_TRUE(property.isValid());
        EXPECT_TRUE(property.isReadable());
        EXPECT_TRUE(property.isWritable());
        EXPECT_TRUE(property.hasNotifySignal());
    }
    QSignalSpy changes(store.get(), &DisplaySettingsStore::surfacePaletteChanged);

    EXPECT_TRUE(store->setProperty("surfacePalette", QVariant::fromValue(SurfacePalette::cool)));

    EXPECT_EQ(store->property("surfacePalette").value<SurfacePalette>(), SurfacePalette::cool);
    EXPECT_EQ(storedText(keys::surfacePalette), "cool");
    EXPECT_EQ(changes.count(), 1);
}

// The callback and the write repeat for an equal palette, the signal does not. A recorded text
// holds the setting, its new value and the workspace addressed, with a dash when the change is
// user-wide.
TEST_F(DisplaySettingsStoreTest, AssigningTheCurrentPaletteWritesAndReportsItAgain) {
    const auto store = makeStore();
    recordCallbacks(*store);
    QSignalSpy changes(store.get(), &DisplaySettingsStore::surfacePaletteChanged);

    store->setSurfacePalette(SurfacePalette::rose);
    store->setSurfacePalette(SurfacePalette::rose);

    EXPECT_EQ(settings->writesUnder(keys::surfacePalette), 2U);
    EXPECT_EQ(storedText(keys::surfacePalette), "rose");
    EXPECT_EQ(calls, (std::vector<std::string>{"palette rose -", "palette rose -"}));
    EXPECT_EQ(changes.count(), 1);
}

// Unlike the palette and the accent, these two settings leave no local write when assigned, so
// allWrites stays at zero. Their callbacks also fire again for an equal value.
TEST_F(DisplaySettingsStoreTest, TaskRowsAndCompletedVisibilityGoOutThroughTheCallbacksOnly) {
    const auto store = makeStore();
    recordCallbacks(*store);
    QSignalSpy rowChanges(store.get(), &DisplaySettingsStore::taskRowDisplaySettingsChanged);
    QSignalSpy visibilityChanges(store.get(),
                                 &DisplaySettingsStore::completedTaskVisibilityChanged);

    store->setTaskRowDisplaySettings(rowsHidingOneItem());
    store->setTaskRowDisplaySettings(rowsHidingOneItem());
    store->setCompletedTaskVisibility(CompletedTaskVisibility::never);
    store->setCompletedTaskVisibility(CompletedTaskVisibility::never);

    EXPECT_EQ(calls, (std::vector<std::string>{"rows 1 hidden", "rows 1 hidden", "completed never",
                                               "completed never"}));
    EXPECT_EQ(rowChanges.count(), 1);
    EXPECT_EQ(visibilityChanges.count(), 1);
    EXPECT_EQ(settings->allWrites(), 0U);
}

// The presence of an entry for the selected workspace decides the address, not its content: the
// entry for w1 is empty and still counts. w2 has no entry, so the same kind of change goes out
// user-wide.
TEST_F(DisplaySettingsStoreTest, ChangesAddressTheSelectedWorkspaceOnlyWhenItShowsItsOwnDisplay) {
    auto config = configWith("warm");
    config.workspaceDisplay.set("w1", WorkspaceDisplayConfig{});
    const auto store = makeStore();
    store->receiveSyncedConfig(config);
    recordCallbacks(*store);

    store->setSelectedWorkspaceID("w1");
    store->setSurfacePalette(SurfacePalette::rose);
    store->setAccentPreference(AccentPreference::ink());
    store->setSelectedWorkspaceID("w2");
    store->setSurfacePalette(SurfacePalette::rose);
    store->setAccentPreference(AccentPreference::preset("teal"));

    EXPECT_EQ(calls, (std::vector<std::string>{"palette rose w1", "accent ink w1", "palette rose -",
                                               "accent teal -"}));
}

// Covers the time between the switch and a configuration that carries it. The flag alone is enough
// to address palette changes to w1. The next configuration has the last word: it has no entry for
// w1, so the flag falls and the same palette goes out user-wide.
TEST_F(DisplaySettingsStoreTest, TheLocalFlagAddressesTheWorkspaceUntilTheNextConfiguration) {
    const auto config = configWith("warm");
    const auto store = makeStore();
    store->receiveSyncedConfig(config);
    store->setSelectedWorkspaceID("w1");
    recordCallbacks(*store);
    QSignalSpy overrideChanges(store.get(), &DisplaySettingsStore::workspaceDisplayOverrideChanged);
    const std::size_t writesBefore = settings->allWrites();

    store->setWorkspaceDisplayOverride(true);
    EXPECT_TRUE(store->workspaceDisplayOverride());
    store->setSurfacePalette(SurfacePalette::cool);
    // The configuration does not carry the switch yet: it clears the flag.
    store->receiveSyncedConfig(config);
    EXPECT_FALSE(store->workspaceDisplayOverride());
    store->setSurfacePalette(SurfacePalette::cool);

    EXPECT_EQ(calls,
              (std::vector<std::string>{"override on w1", "palette cool w1", "palette cool -"}));
    EXPECT_EQ(overrideChanges.count(), 2);
    // The switch itself wrote nothing; the palettes and the configuration's look did.
    EXPECT_EQ(settings->allWrites(), writesBefore + 4);
}

// An override belongs to a workspace, so with none selected the setter leaves everything as it
// was: no flag, callback, signal or write.
TEST_F(DisplaySettingsStoreTest, SwitchingTheWorkspaceDisplayWithoutAWorkspaceDoesNothing) {
    const auto store = makeStore();
    store->receiveSyncedConfig(configWith("warm"));
    recordCallbacks(*store);
    QSignalSpy overrideChanges(store.get(), &DisplaySettingsStore::workspaceDisplayOverrideChanged);
    const std::size_t writesBefore = settings->allWrites();

    store->setWorkspaceDisplayOverride(true);

    EXPECT_FALSE(store->workspaceDisplayOverride());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(overrideChanges.count(), 0);
    EXPECT_EQ(settings->allWrites(), writesBefore);
}

// recordCallbacks is left out on purpose: with no callback to take the switch over, the store
// changes the configuration it holds. Selecting w1 again and still getting true shows that the
// entry was kept.
TEST_F(DisplaySettingsStoreTest, WithoutItsCallbackTheSwitchEditsTheHeldConfiguration) {
    auto config = configWith("warm");
    const auto store = makeStore();
    store->receiveSyncedConfig(config);
    store->setSelectedWorkspaceID("w1");

    store->setWorkspaceDisplayOverride(true);
    // The entry was added to the held configuration, so another configuration is needed to
    // switch it off; the flag alone no longer answers.
    EXPECT_TRUE(store->workspaceDisplayOverride());
    store->setSelectedWorkspaceID("w1");
    EXPECT_TRUE(store->workspaceDisplayOverride());

    store->setWorkspaceDisplayOverride(false);
    EXPECT_FALSE(store->workspaceDisplayOverride());
    // The entry goes to the workspace selected at the time of the switch. Turning it on for w2
    // must leave w1, which was switched off just before, without an override.
    store->setSelectedWorkspaceID("w2");
    store->setWorkspaceDisplayOverride(true);
    store->setSelectedWorkspaceID("w1");
    EXPECT_FALSE(store->workspaceDisplayOverride());
}

// The fallback works per field, not per entry. w1 names only a palette and shows lavender with the
// user-wide teal, w2 replaces both with sage and ink, and no selection shows warm with teal.
TEST_F(DisplaySettingsStoreTest, AWorkspaceEntryWithAPaletteOnlyKeepsTheUserWideAccent) {
    auto config = configWith("warm", UserConfigAccent::preset("teal"));
    config.workspaceDisplay.set("w1", WorkspaceDisplayConfig{.surfacePalette = "lavender"});
    config.workspaceDisplay.set(
        "w2", WorkspaceDisplayConfig{.surfacePalette = "sage", .accent = UserConfigAccent::ink()});
    const auto store = makeStore();
    store->receiveSyncedConfig(config);

    store->setSelectedWorkspaceID("w1");
    EXPECT_EQ(store->surfacePalette(), SurfacePalette::lavender);
    EXPECT_EQ(store->accentPreference(), AccentPreference::preset("teal"));
    store->setSelectedWorkspaceID("w2");
    EXPECT_EQ(store->surfacePalette(), SurfacePalette::sage);
    EXPECT_EQ(store->accentPreference(), AccentPreference::ink());
    store->setSelectedWorkspaceID(std::nullopt);
    EXPECT_EQ(store->surfacePalette(), SurfacePalette::warm);
    EXPECT_EQ(store->accentPreference(), AccentPreference::preset("teal"));
}

// Assigning the selection applies the synced look even if the workspace is unchanged. The local
// cool did not enter the held configuration, so warm replaces it in the getter and in persistence,
// with no selection signal.
TEST_F(DisplaySettingsStoreTest, SelectingTheSameWorkspaceAgainPutsTheSyncedLookBack) {
    const auto store = makeStore();
    store->receiveSyncedConfig(configWith("warm"));
    store->setSelectedWorkspaceID("w1");
    store->setSurfacePalette(SurfacePalette::cool);
    QSignalSpy selections(store.get(), &DisplaySettingsStore::selectedWorkspaceIDChanged);

    store->setSelectedWorkspaceID("w1");

    EXPECT_EQ(store->surfacePalette(), SurfacePalette::warm);
    EXPECT_EQ(storedText(keys::surfacePalette), "warm");
    EXPECT_EQ(selections.count(), 0);
}

// Callbacks carry local assignments outwards. If they fired here too, a received configuration
// would go straight back out as if it had been chosen on this side.
TEST_F(DisplaySettingsStoreTest, ASyncedConfigurationIsAppliedAndWrittenWithoutCallbacks) {
    auto config = configWith("sage", UserConfigAccent::srgb("#3366CC"));
    config.taskRowDisplay = rowsHidingOneItem();
    config.completedTaskVisibility = CompletedTaskVisibility::day7;
    const auto store = makeStore();
    recordCallbacks(*store);

    store->receiveSyncedConfig(config);

    EXPECT_EQ(store->surfacePalette(), SurfacePalette::sage);
    // "#3366CC" holds 51, 102 and 204 out of 255, which is 0.2, 0.4 and 0.8.
    EXPECT_EQ(store->accentPreference(),
              AccentPreference::srgb(*SRGBAccentColor::make(0.2, 0.4, 0.8)));
    EXPECT_EQ(store->taskRowDisplaySettings(), rowsHidingOneItem());
    EXPECT_EQ(store->completedTaskVisibility(), CompletedTaskVisibility::day7);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(storedText(keys::surfacePalette), "sage");
    EXPECT_EQ(makeStore()->accentPreference(), store->accentPreference());
    // One write is the palette and one the accent. The rows and the visibility add none, nor does
    // loading the second store above.
    EXPECT_EQ(settings->allWrites(), 2U);

    // The callbacks are held back only while the configuration is applied.
    store->setSurfacePalette(SurfacePalette::rose);
    EXPECT_EQ(calls, std::vector<std::string>{"palette rose -"});
}

// Neither name is usable: "orange" is no palette and G is no hexadecimal digit, so the defaults
// stand in. The first call sets rows that differ from the default; without it the second could not
// show that absent rows are reset.
TEST_F(DisplaySettingsStoreTest, ASyncedConfigurationFallsBackForWhatItLacksOrCannotName) {
    auto config = configWith("orange", UserConfigAccent::srgb("#GG0000"));
    config.taskRowDisplay = rowsHidingOneItem();
    const auto store = makeStore();
    store->receiveSyncedConfig(config);
    config.taskRowDisplay = std::nullopt;

    store->receiveSyncedConfig(config);

    EXPECT_EQ(store->surfacePalette(), SurfacePalette::neutral);
    EXPECT_EQ(store->accentPreference(), AccentPreference::preset("orange"));
    EXPECT_EQ(store->taskRowDisplaySettings(), TaskRowDisplayConfig::defaultValue());
}

// The settings part ways when the configuration is gone. Rows and visibility return to their
// defaults, while the palette and the accent, which persistence also holds, stay as last shown and
// are not written again.
TEST_F(DisplaySettingsStoreTest, NoConfigurationResetsRowsAndVisibilityAndKeepsTheLook) {
    auto config = configWith("sage", UserConfigAccent::ink());
    config.taskRowDisplay = rowsHidingOneItem();
    config.completedTaskVisibility = CompletedTaskVisibility::never;
    const auto store = makeStore();
    store->receiveSyncedConfig(config);
    recordCallbacks(*store);
    const std::size_t writesBefore = settings->allWrites();

    store->receiveSyncedConfig(std::nullopt);

    EXPECT_EQ(store->completedTaskVisibility(), CompletedTaskVisibility::day3);
    EXPECT_EQ(store->taskRowDisplaySettings(), TaskRowDisplayConfig::defaultValue());
    EXPECT_EQ(store->surfacePalette(), SurfacePalette::sage);
    EXPECT_EQ(store->accentPreference(), AccentPreference::ink());
    EXPECT_EQ(settings->allWrites(), writesBefore);
    EXPECT_TRUE(calls.empty());
}

// The entry for w1 is there so that a palette change would have been reported for w1 if a callback
// had been left. Disconnecting also takes back the visibility that came from the configuration,
// while the palette setter goes on writing locally.
TEST_F(DisplaySettingsStoreTest, AfterDisconnectingAssignmentsAreWrittenAndReportedToNoOne) {
    auto config = configWith("sage");
    config.workspaceDisplay.set("w1", WorkspaceDisplayConfig{});
    config.completedTaskVisibility = CompletedTaskVisibility::never;
    const auto store = makeStore();
    store->setSelectedWorkspaceID("w1");
    store->receiveSyncedConfig(config);
    recordCallbacks(*store);

    store->disconnectUserConfig();
    store->setSurfacePalette(SurfacePalette::rose);
    store->setWorkspaceDisplayOverride(true);

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(storedText(keys::surfacePalette), "rose");
    EXPECT_EQ(store->completedTaskVisibility(), CompletedTaskVisibility::day3);
    EXPECT_FALSE(store->onPaletteChange);
    EXPECT_FALSE(store->onCompletedTaskVisibilityChange);
}

// While the choice is system the given list decides, and "de-AT" matches German without its
// region. Once Korean is chosen, the same list no longer has a say.
TEST_F(DisplaySettingsStoreTest, ResolvesTheLocaleFromTheChoiceOrTheGivenLanguages) {
    const auto store = makeStore();
    const std::vector<std::string_view> german = {"de-AT", "ja"};

    EXPECT_EQ(store->resolvedLocale(german), l10n::AppLocale::de);
    EXPECT_EQ(store->resolvedActionLocale(german), l10n::AppLocale::de);
    store->setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::ko));
    EXPECT_EQ(store->resolvedLocale(german), l10n::AppLocale::ko);
    EXPECT_EQ(store->resolvedActionLocale(german), l10n::AppLocale::ko);
}

// The choice is Japanese before the reader starts and only flips between Japanese and English
// during its life, so another locale in seen would mean that a read caught an assignment halfway.
TEST_F(DisplaySettingsStoreTest, TheActionLocaleReadElsewhereIsAlwaysTheOldOrTheNewOne) {
    const auto store = makeStore();
    store->setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::ja));
    std::atomic<bool> started = false;
    std::atomic<bool> done = false;
    // Needs no lock: only the reader appends, and this thread looks at it after join, which orders
    // the accesses.
    std::vector<l10n::AppLocale> seen;

    std::thread reader([&] {
        const std::vector<std::string_view> languages = {"fr"};
        while (!done.load()) {
            seen.push_back(store->resolvedActionLocale(languages));
            started.store(true);
        }
    });
    // Waits for one finished read, so the reader is known to be running before the flips begin and
    // seen cannot end up empty.
    while (!started.load()) {
        std::this_thread::yield();
    }
    // Even flips assign English and odd ones Japanese. Starting from Japanese, each of the 2000
    // assignments is thus a real change.
    for (int flip = 0; flip < 2000; ++flip) {
        store->setLocalePreference(DisplayLocalePreference::app(
            flip % 2 == 0 ? l10n::AppLocale::en : l10n::AppLocale::ja));
    }
    done.store(true);
    reader.join();

    ASSERT_FALSE(seen.empty());
    for (const auto locale : seen) {
        ASSERT_TRUE(locale == l10n::AppLocale::ja || locale == l10n::AppLocale::en);
    }
}

}  // namespace
}  // namespace quorla::ui
